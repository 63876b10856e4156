// VelkaraCProjectilePWKill.h — Power word kill: creatures of at most 100 hit points, while 200 points
// of budget last.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectilePWKill : public VelkaraCProjectileArea {
public:
    VelkaraCProjectilePWKill();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
