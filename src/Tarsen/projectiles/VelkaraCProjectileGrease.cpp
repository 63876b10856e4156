// VelkaraCProjectileGrease: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileGrease.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileGrease::VelkaraCProjectileGrease() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileGrease");
}
