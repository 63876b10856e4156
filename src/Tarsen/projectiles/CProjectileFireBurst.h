// CProjectileFireBurst.h — a fire burst that homes on its target creature with a flame trail
// and bursts where it reaches it; a target that dies or leaves the area takes it away unburst.
#pragma once
#include "Tarsen/projectiles/CProjectileFireball.h"

class CProjectileFireBurst : public CProjectileFireball {
public:
    CProjectileFireBurst();

    void AIUpdate() override;
    // Seven fixed letters 'C'.
    void OnBurstVisual() override;
};
