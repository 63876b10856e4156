// VelkaraCProjectileSStone: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileSStone.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileSStone::VelkaraCProjectileSStone() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileSStone");
}
