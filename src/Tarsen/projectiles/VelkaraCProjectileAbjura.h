// VelkaraCProjectileAbjura.h — An abjuration that strips effects of opcode 450 from each creature it
// hits, then hits it.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileAbjura : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileAbjura();

    void ApplyToTarget(LONG nId) override;
};
