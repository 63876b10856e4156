// VelkaraCProjectileEnchanLevelBudget.h — An enchantment over a budget of 2d4 levels: creatures of
// level 4 or less while it lasts.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileEnchanLevelBudget : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileEnchanLevelBudget();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
