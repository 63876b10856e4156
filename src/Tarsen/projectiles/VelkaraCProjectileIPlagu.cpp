// VelkaraCProjectileIPlagu: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileIPlagu.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileIPlagu::VelkaraCProjectileIPlagu() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileIPlagu");
}
