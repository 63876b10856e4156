// VelkaraCProjectileGrease.h — The area of a patch of grease that lasts and hits whoever walks in.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileGrease : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileGrease();
};
