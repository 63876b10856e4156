// VelkaraCProjectileDFogLarge.h — The area of the wide death fog that lingers longer than the small one.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileDFogLarge : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileDFogLarge();
};
