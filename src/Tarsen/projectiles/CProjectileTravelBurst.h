// CProjectileTravelBurst.h — a spell's travelling burst whose picture is a spell hit of its
// trail colour at the point.
#pragma once
#include "Tarsen/projectiles/CProjectileAreaBurst.h"

constexpr LONG CPROJECTILETRAVELBURST_HIT_HEIGHT = 30;

class CProjectileTravelBurst : public CProjectileAreaBurst {
public:
    explicit CProjectileTravelBurst(const CResRef& animation);

    // The spell hit of the trail colour; a colour without one makes nothing.
    void OnBurstVisual() override;
    // The spell-hit number of a trail colour, 0 for none.
    static WORD SpellHitFor(WORD nTrailColor);
};
