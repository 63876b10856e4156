// CProjectileColumn.h — a column of animation stacked from the target's feet up toward the top
// of the area (a bolt or a pillar of fire from the sky) for a fixed lifetime; it hands over its
// effects and tells its caller as it is fired. Update thread, except Render (main thread,
// under the area's list lock).
#pragma once
#include "Tarsen/projectiles/CProjectile.h"
#include "platform/CString.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

constexpr BYTE CPROJECTILECOLUMN_NO_COLOUR = 255;
constexpr LONG CPROJECTILECOLUMN_FOOT = 13; // the column stands this far below its target
constexpr DWORD CPROJECTILECOLUMN_BLEND_FLAGS = 0x20280;
constexpr DWORD CPROJECTILECOLUMN_PLAIN_FLAGS = 0x20101;

class CProjectileColumn : public CProjectile {
public:
    CProjectileColumn(const CString& sAnimation, const CString& sTravelSound, BYTE nColour, BOOL bBlend,
                      BOOL bRandomFrame, SHORT nLifetime);
    ~CProjectileColumn() override;

    // Delivers at once and enters the table; stands at the target (or the point) 13 lower and
    // tells its caller. A full table, or a target that cannot be reached, deletes it with a
    // report (its effects were handed over already).
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;
    // Sequence 0 at the foot, each further sequence stacked above the one before, until the
    // area's top or an unseen tile.
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    CVidCell m_cell;
    CVidPalette m_palette{CVidPalette::TYPE_RANGE};
    BOOL m_bBlend = FALSE;
    BOOL m_bRandomFrame = FALSE;
    SHORT m_nLifetime = 0;
    // The sequences the last Render placed, for the tests.
    int m_nSequencesPlaced = 0;
};
