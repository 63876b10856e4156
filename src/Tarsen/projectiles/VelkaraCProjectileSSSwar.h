// VelkaraCProjectileSSSwar.h — The area of a swarm of stars that flies to the point and bursts there.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileSSSwar : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileSSSwar();
};
