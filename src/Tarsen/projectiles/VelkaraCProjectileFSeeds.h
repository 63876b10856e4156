// VelkaraCProjectileFSeeds.h — The area of fire seeds: a small stone flies to the point and bursts in
// a small circle.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileFSeeds : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileFSeeds();
};
