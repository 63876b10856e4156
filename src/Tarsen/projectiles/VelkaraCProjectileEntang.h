// VelkaraCProjectileEntang.h — The area of entangling plants that grow over the circle and hold
// whoever walks in.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileEntang : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileEntang();
};
