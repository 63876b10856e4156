// VelkaraCProjectileFirstOpposingMask10.h — As the first-opposing strike, among the creatures whose
// class mask has the bit 0x10 only.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileFirstOpposing.h"

class VelkaraCProjectileFirstOpposingMask10 : public VelkaraCProjectileFirstOpposing {
public:
    VelkaraCProjectileFirstOpposingMask10();

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
