// VelkaraCProjectilePFire: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectilePFire.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectilePFire::VelkaraCProjectilePFire() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectilePFire");
}
