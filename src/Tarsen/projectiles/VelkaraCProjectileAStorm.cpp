// VelkaraCProjectileAStorm: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileAStorm.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileAStorm::VelkaraCProjectileAStorm() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileAStorm");
}
