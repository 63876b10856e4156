// VelkaraCProjectileBAM.h — the base of the game's own projectiles: a travel cell that leaves
// the source's launch point and height, flies in 10-bit fixed point toward its target in ground
// space (rows count 4/3), homes on a target object, sinks or rises to the middle of a target
// creature and arrives in its cell or within a step of it. Fire and AIUpdate on the update
// thread; Render on the main thread under the area's list lock and the table's share.
#pragma once
#include <memory>

#include "Tarsen/animations/CRenderFlags.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

constexpr SHORT VELKARACPROJECTILEBAM_SPEED = 20;
constexpr WORD VELKARACPROJECTILEBAM_LIFETIME = 32767;
constexpr DWORD VELKARACPROJECTILEBAM_BLIT_FLAGS = 0x20000;
constexpr DWORD VELKARACPROJECTILEBAM_FX_SHADOW = 0x4;
constexpr DWORD VELKARACPROJECTILEBAM_FX_MIRROR = 0x10;
constexpr DWORD VELKARACPROJECTILEBAM_FX_PREP = 0x80;

class VelkaraCProjectileBAM : public CProjectile {
public:
    // No travel cell: a subclass or the factory gives one.
    VelkaraCProjectileBAM();
    explicit VelkaraCProjectileBAM(const CResRef& travel);
    ~VelkaraCProjectileBAM() override;

    // Enters the table and the area at the source's launch point, or is deleted when the source
    // or target cannot be had or the table is full. nHeight and nReserved are not read here.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;
    // The area's draw of its objects, through the area view's effect surface.
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    virtual DWORD GetBlitFlags() { return m_dwRenderFlags; }
    // One straight step toward the world point; a speed of 0 counts as 1.
    virtual void MoveStep(LONG x, LONG y);

    // The travel cell's sequence for itsDirection (null: the travel cell); a direction count
    // outside 1, 2, 8 and 16 counts as 1, a direction above 15 is reported and changes nothing.
    void SetSequenceFromDirection(CVidCell* pCell);
    // The drawing rectangle (origin 0, 0) and its centre; null: the travel cell. FALSE without
    // a frame to draw.
    BOOL GetFrameRect(RECT& rect, POINT& ptCentre, CVidCell* pCell);
    // The speed the flight uses: never below 1, so that no step divides by 0.
    SHORT FlightSpeed() const { return m_nSpeed > 0 ? m_nSpeed : 1; }
    // The direction count the drawing uses.
    WORD DirectionCount() const;
    // The search-map cell of an area point: 16 x 12 pixels.
    static POINT WallCellOf(LONG x, LONG y) { return POINT{x / 16, y / 12}; }
    // A wall cell: impassable, or (with bCode) of the wall's terrain code.
    BOOL IsWallCell(CGameArea* pArea, LONG cx, LONG cy, BOOL bCode) const;
    // One step of the fixed-point flight (10 bits, y stretched by 4/3); FALSE once the point
    // has left the area (the caller removes the projectile).
    BOOL StepFixed(const CGameArea& area);
    // Turns the flight back from the wall cell it stepped into: along the larger component
    // when the cell behind it is open, else along the other; when the point still stands in
    // a wall, along both. bCodeX and bCodeY: whether that last test counts the wall code,
    // after a turn on the larger x or the larger y.
    void ReflectOffWall(CGameArea* pArea, BOOL bCodeX, BOOL bCodeY);

    std::unique_ptr<CVidCell> itsVidCell;
    std::unique_ptr<CVidCell> itsShadowVidCell;
    CVidPalette itsPalette{CVidPalette::TYPE_RANGE};
    DWORD itsShadowFlag = 0;
    DWORD itsFollowTerrainFlag = 1;
    WORD itsNumDirections = 0;
    WORD itsCurrentDirection = 0;
    WORD itsDirection = 0;
    DWORD itsVisibleFlag = 1;
    CVidBitmap itsPaletteBitmap;
    BYTE itsPaletteBitmapFlag = 0;
    BYTE itsLifetimeFromDistanceFlag = 0;
    WORD itsLifetime = VELKARACPROJECTILEBAM_LIFETIME;
    BYTE itsMirrorUpperFlag = 1;
    BYTE itsMirrorFlag = 1;
    CRenderFlags itsRenderFlags;

private:
    // The companion visual named by m_sCompanionName, started at the launch point toward the
    // target and told to the peers; none when the name is no visual effect.
    void StartCompanion(CGameArea* pArea, const POINT& ptLaunch, const POINT& ptTarget, LONG nHeight);

    BOOL m_bMissingCellReported = FALSE;
};
