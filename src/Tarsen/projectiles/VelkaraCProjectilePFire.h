// VelkaraCProjectilePFire.h — The area of a small pillar of fire that burns in place for a while.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectilePFire : public VelkaraCProjectileArea {
public:
    VelkaraCProjectilePFire();
};
