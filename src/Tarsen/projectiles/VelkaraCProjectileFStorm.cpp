// VelkaraCProjectileFStorm: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileFStorm.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileFStorm::VelkaraCProjectileFStorm() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFStorm");
}
