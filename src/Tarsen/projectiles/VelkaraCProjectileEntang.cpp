// VelkaraCProjectileEntang: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileEntang.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileEntang::VelkaraCProjectileEntang() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileEntang");
}
