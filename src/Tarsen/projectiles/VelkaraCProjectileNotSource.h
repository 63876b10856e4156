// VelkaraCProjectileNotSource.h — An area that hits everything in range but its own caster; its radius
// and burst come with its type.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileNotSource : public VelkaraCProjectileArea {
public:
    explicit VelkaraCProjectileNotSource(WORD nRadius);

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
