// VelkaraCProjectileFirstTarget.h — A strike at the first object in range; with nothing there the
// caster bleeds and is told so.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileFirstTarget : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileFirstTarget();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
