// VelkaraCProjectileAStorm.h — The area of an acid storm: acid falls over the circle, hitting on every
// tenth tick while it lasts.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileAStorm : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileAStorm();
};
