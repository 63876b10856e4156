// VelkaraCProjectileSCloud.h — The area of a stinking cloud that stays and hits whoever walks in.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileSCloud : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileSCloud();
};
