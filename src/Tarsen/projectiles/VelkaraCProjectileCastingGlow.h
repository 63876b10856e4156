// VelkaraCProjectileCastingGlow.h — a school's glow at the caster's hand while
// a spell is cast: the cell's sequence 0 while frames are left over, then
// sequence 1 for the rest of them, then sequence 2 once, after which it arrives
// and goes. It delivers its effects as it starts. Fire and AIUpdate on the
// update thread, Render on the main thread.
#pragma once
#include "Tarsen/animations/CRenderFlags.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "sarnic/video/CVidCell.h"

constexpr BYTE VELKARACPROJECTILECASTINGGLOW_FRAMES = 50;
constexpr WORD VELKARACPROJECTILECASTINGGLOW_LAST_SEQUENCE = 2;

class VelkaraCProjectileCastingGlow : public CProjectile {
public:
    VelkaraCProjectileCastingGlow(const CResRef& animation, const CResRef& sound, BYTE nFrames, BYTE nDelay,
                                  const CRenderFlags& renderFlags);

    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // Only what is still carried: the glow delivered at its start.
    void DeliverEffects() override;

    CVidCell itsVidCell;
    CRenderFlags itsRenderFlags;
    BYTE itsFramesLeft = 0;
    BYTE itsDelay = 0;
};
