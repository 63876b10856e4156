// VelkaraCProjectileFSeeds: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileFSeeds.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileFSeeds::VelkaraCProjectileFSeeds() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFSeeds");
}
