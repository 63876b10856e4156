// CProjectileBurstHit.h — the unseen projectile a burst sends each object it hits: it flies
// with a budget of ticks from its start distance and hands over the copied effects, or
// vanishes undelivered when the budget runs out.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileBurstHit : public CProjectileBAM {
public:
    CProjectileBurstHit();
};
