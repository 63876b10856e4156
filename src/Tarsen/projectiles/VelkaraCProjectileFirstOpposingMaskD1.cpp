// VelkaraCProjectileFirstOpposingMaskD1: its settings come from the area classes' table; its own
// choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileFirstOpposingMaskD1.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileFirstOpposingMaskD1::VelkaraCProjectileFirstOpposingMaskD1() : VelkaraCProjectileFirstOpposing()
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFirstOpposingMaskD1");
}

void VelkaraCProjectileFirstOpposingMaskD1::ApplyToTargets(const std::vector<LONG>& aIds)
{
    ApplyToClassMask(aIds, 0xD1);
}
