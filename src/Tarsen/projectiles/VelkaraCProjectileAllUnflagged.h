// VelkaraCProjectileAllUnflagged.h — An area that hits every creature in range without the state bit 0x8000.
#pragma once
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileAllUnflagged : public VelkaraCProjectileArea {
public:
    explicit VelkaraCProjectileAllUnflagged(WORD nRadius);

    void ApplyToTargets(const std::vector<LONG>& aIds) override;
};
