// VelkaraCProjectileDFog.h — The death fog: it hits only creatures, and only while its caster can be reached.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileDFog : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileDFog();

    // Creatures only, with the source in reach; the excluded and the dead are spared.
    void ApplyToTarget(LONG nId) override;
};
