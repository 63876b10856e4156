// VelkaraCProjectileFirstUnflagged.h — An area that hits the first creature in range without the state
// bit 0x4000.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileFirstUnflagged : public VelkaraCProjectileArea {
public:
    explicit VelkaraCProjectileFirstUnflagged(WORD nRadius);

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
