// VelkaraCProjectileEnchanGeneral4.h — An enchantment over a random count k of 1-4: every creature in
// range is taken until k of kind 4 are among them.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileEnchanGeneral4 : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileEnchanGeneral4();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
