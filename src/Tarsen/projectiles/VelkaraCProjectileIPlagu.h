// VelkaraCProjectileIPlagu.h — The area of an insect plague that swarms over a wide circle for a long while.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileIPlagu : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileIPlagu();
};
