// VelkaraCProjectileWeb: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileWeb.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileWeb::VelkaraCProjectileWeb() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileWeb");
}
