// VelkaraCProjectileICloud.h — The icy cloud: it puffs between two clouds and hits everything in range
// every 100 ticks.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileICloud : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileICloud();

    void AIUpdate() override;

    LONG itsTicks = 0;
};
