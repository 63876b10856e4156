// VelkaraCProjectileCloudK: its settings come from the area classes' table.
#include "Tarsen/projectiles/VelkaraCProjectileCloudK.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileCloudK::VelkaraCProjectileCloudK() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileCloudK");
}
