// VelkaraCProjectileOutdoorFirstTarget.h — A strike at the first object in range that works only
// outdoors; indoors the caster is only told.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileOutdoorFirstTarget : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileOutdoorFirstTarget();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
