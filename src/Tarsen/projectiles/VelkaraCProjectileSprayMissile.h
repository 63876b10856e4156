// VelkaraCProjectileSprayMissile.h — one of a cone's visible missiles: a plain flight of the
// game's projectile base to its aim point, carrying nothing.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"

class VelkaraCProjectileSprayMissile : public VelkaraCProjectileBAM {
public:
    explicit VelkaraCProjectileSprayMissile(const CResRef& missile) : VelkaraCProjectileBAM(missile) {}
};
