// VelkaraCProjectileIStorm.h — The area of an ice storm that hails over the circle for a while.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileIStorm : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileIStorm();
};
