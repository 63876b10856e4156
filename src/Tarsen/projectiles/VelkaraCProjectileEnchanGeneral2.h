// VelkaraCProjectileEnchanGeneral2.h — An enchantment over a random count k of 1-4: every creature in
// range is taken until k of kind 2 are among them.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileEnchanGeneral2 : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileEnchanGeneral2();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
