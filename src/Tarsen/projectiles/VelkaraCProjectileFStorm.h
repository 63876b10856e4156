// VelkaraCProjectileFStorm.h — The area of a fire storm that burns over the circle for seven seconds.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileFStorm : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileFStorm();
};
