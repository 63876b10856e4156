// VelkaraCProjectileIStorm: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileIStorm.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileIStorm::VelkaraCProjectileIStorm() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileIStorm");
}
