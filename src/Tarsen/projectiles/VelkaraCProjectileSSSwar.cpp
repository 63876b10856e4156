// VelkaraCProjectileSSSwar: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileSSSwar.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileSSSwar::VelkaraCProjectileSSSwar() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileSSSwar");
}
