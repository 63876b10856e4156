// VelkaraCProjectileFirstOpposingMaskD1.h — As the first-opposing strike, among the creatures whose
// class mask has any of the bits 0xD1 only.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileFirstOpposing.h"

class VelkaraCProjectileFirstOpposingMaskD1 : public VelkaraCProjectileFirstOpposing {
public:
    VelkaraCProjectileFirstOpposingMaskD1();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
