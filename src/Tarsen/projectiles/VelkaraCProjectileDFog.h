// VelkaraCProjectileDFog.h — The death fog: it hits only creatures, and every creature it meets, the caster and the dead too.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileDFog : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileDFog();

    // Creatures only; unlike the base, no test of the excluded ids, the scripted bit or death.
    void ApplyToTarget(LONG nId) override;
};
