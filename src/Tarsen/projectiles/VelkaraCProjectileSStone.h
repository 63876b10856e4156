// VelkaraCProjectileSStone.h — The area of a field of stones that lingers and hits whoever walks in.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileSStone : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileSStone();
};
