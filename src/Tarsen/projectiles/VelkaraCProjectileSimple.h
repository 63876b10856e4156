// VelkaraCProjectileSimple.h — a school's travel bolt: the game's projectile
// base with the school's cell, blended, at twice the base speed; it flies to
// its target and delivers there.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"

class VelkaraCProjectileSimple : public VelkaraCProjectileBAM {
public:
    explicit VelkaraCProjectileSimple(const CResRef& travel);
};
