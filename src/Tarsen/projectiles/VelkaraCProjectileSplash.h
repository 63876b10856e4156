// VelkaraCProjectileSplash.h — a missile that splashes: on arrival every
// creature within 70 pixels takes a burst of damage from its caster (its
// strength from the carried effects), then the target takes the carried
// effects. A target immune to the missile takes only the plain arrival. Update
// thread only.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "Tarsen/projectiles/VelkaraCTargetSelector.h"

constexpr LONG VELKARACPROJECTILESPLASH_RADIUS = 70;
constexpr LONG VELKARACPROJECTILESPLASH_DEFAULT_AMOUNT = 7;

class VelkaraCProjectileSplash : public VelkaraCProjectileBAM {
public:
    VelkaraCProjectileSplash();

    void OnArrival() override;

    VelkaraCTargetSelector itsSelector;
};
