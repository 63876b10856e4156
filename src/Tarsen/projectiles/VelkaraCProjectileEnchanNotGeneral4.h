// VelkaraCProjectileEnchanNotGeneral4.h — An enchantment over a random count k of 1-4: k creatures not
// of kind 4 are taken.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileEnchanNotGeneral4 : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileEnchanNotGeneral4();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
