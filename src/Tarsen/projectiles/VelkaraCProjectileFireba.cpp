// VelkaraCProjectileFireba: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileFireba.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileFireba::VelkaraCProjectileFireba() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFireba");
}
