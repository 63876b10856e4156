// VelkaraCProjectileDFogLarge: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileDFogLarge.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileDFogLarge::VelkaraCProjectileDFogLarge()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileDFogLarge");
}
