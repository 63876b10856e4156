// CProjectileSpellHit.h — a spell's hit: one run of an animation at the target, its effects
// handed over as it is fired; it arrives (and goes) when its sequence ends. Update thread,
// except Render (main thread, under the area's list lock).
#pragma once
#include "Tarsen/projectiles/CProjectile.h"
#include "platform/CString.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidCell.h"

constexpr int CPROJECTILESPELLHIT_SOUND_CHANNEL = 14;
constexpr DWORD CPROJECTILESPELLHIT_CLIP = 0x80;

class CProjectileSpellHit : public CProjectile {
public:
    CProjectileSpellHit(const CString& sAnimation, const CString& sSound, const CString& sPaletteBitmap,
                        LONG nRenderFlags, BYTE nTranslucency);
    ~CProjectileSpellHit() override;

    // Delivers at once, enters the table and stands at the target's launch point (or the
    // point) one pixel lower. A full table deletes it with a report.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    // The cell's current frame drawn with its centre at ptDraw through the area's effect
    // surface, clipped to the view. FALSE when the frame is empty or nothing of it is in the
    // view. Main thread.
    static BOOL DrawCellAt(CGameArea* pArea, CVidCell* pCell, const POINT& ptDraw, DWORD dwFlags, int nTranslucency,
                           CVidBitmap* pPaletteBitmap = nullptr);

    CVidCell m_cell;
    CVidBitmap m_paletteBitmap;
    LONG m_nRenderFlags = 0;
    BYTE m_bUseBitmapPalette = 0;
    BYTE m_nTranslucency = 0;

protected:
    // Delivers, then enters the table: FALSE (and deleted) when the table is full.
    BOOL Enter(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y);
};
