// VelkaraCProjectileSCloud: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileSCloud.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileSCloud::VelkaraCProjectileSCloud() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileSCloud");
}
