// CProjectileBAM.h — the projectile that is seen to fly: a travel animation that leaves the
// source's launch point and height, steps a fixed distance an update toward its target in
// ground space (rows count 4/3), follows a target that moves, sinks or rises to the middle of a
// target creature and arrives in its cell or within a step of it. Update thread, except Render
// (main thread, under the area's list lock and the table's share).
#pragma once
#include <memory>

#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

constexpr WORD CPROJECTILEBAM_TICKS_LEFT = 32767; // flight budget without the limit
constexpr SHORT CPROJECTILEBAM_SPEED = 20;
constexpr DWORD CPROJECTILEBAM_RENDER_FLAGS = 0x20000;
constexpr DWORD CPROJECTILEBAM_FX_SHADOW = 0x4;
constexpr DWORD CPROJECTILEBAM_FX_TINT = 0x10000;

class CProjectileBAM : public CProjectile {
public:
    explicit CProjectileBAM(const CResRef& animation);
    ~CProjectileBAM() override;

    // A new travel cell over the animation.
    void SetAnimation(const CResRef& animation);
    // The travel cell takes the projectile's palette, whose range gets the colour of the
    // game's colour-range bitmap.
    void SetColorRange(BYTE nRange, BYTE nColor);
    // A missile shot or thrown whole: tinted, flying level without a shadow or a travel sound,
    // in sixteen directions at nTimes/nParts of the speed it had.
    void FlyAsMissile(int nTimes, int nParts = 1);
    // Draws with that bitmap's colours; an empty name changes nothing.
    void SetPaletteBitmap(const CString& sResRef);
    // The cell's sequence for the facing (null: the travel cell); a facing above 15 is
    // reported and changes nothing.
    void SetDirectionSequence(CVidCell* pCell);
    // The drawing rectangle (origin 0, 0) and its reference point; null: the travel cell.
    void GetBoundingRect(RECT& rect, POINT& ptReference, CVidCell* pCell);
    // The same with pUnder drawn beneath the cell (the shadow's layout); null: none.
    void GetBoundingRect(RECT& rect, POINT& ptReference, CVidCell* pCell, CVidCell* pUnder);
    virtual DWORD GetRenderFlags() { return m_dwRenderFlags; }
    // One step toward the point.
    virtual void MoveTowards(LONG x, LONG y);
    // After each step of flight of AIUpdate (the flame trails); nothing in the base.
    virtual void OnFlightStep() {}

    // Enters the table and the area at the source's launch point, or is deleted when the
    // source or target cannot be had or the table is full. nHeight and nReserved are not read:
    // the launch height is the source's.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    std::unique_ptr<CVidCell> m_pTravelCell;
    std::unique_ptr<CVidCell> m_pShadowCell;
    CVidPalette m_palette{CVidPalette::TYPE_RANGE};
    BOOL m_bTint = FALSE;
    BOOL m_bGroundHeight = FALSE;
    BOOL m_bBlend = FALSE;
    LONG m_nBlendMarginX = 0;
    LONG m_nBlendMarginY = 0;
    BOOL m_bShadow = FALSE;
    WORD m_nDirectionCount = 1;
    WORD m_nAppliedFacing = 0;
    WORD m_nFacing = 0;
    BOOL m_bVisible = TRUE;
    CVidBitmap m_paletteBitmap;
    BYTE m_bUseBitmapPalette = 0;
    BYTE m_bFlightTimeLimit = 0;
    WORD m_nTicksLeft = CPROJECTILEBAM_TICKS_LEFT;
    // Whom the bursts hit and the strike series strike next; the factory fits its allegiance to
    // the source. The other classes do not read it.
    CAIObjectType m_targetSelector;

protected:
    // Draws the cell (pUnder first, beneath it) at the position through the area's effect
    // surface by the travel cell's rules: seen tiles only, never over closed ground, mirrored
    // by facing, clipped to the view. bLifted draws it raised by the height from the ground
    // point. Main thread, under the area's list lock.
    void RenderCell(CGameArea* pArea, CVidCell* pCell, CVidCell* pUnder, DWORD dwFlags, BOOL bLifted);
    // GetRenderFlags with the blend, the tint and, with bUnder, the cell under it drawn as a
    // shadow.
    DWORD CellRenderFlags(BOOL bUnder);
};
