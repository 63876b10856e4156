// VelkaraCProjectileFirstOpposingMask10: its settings come from the area classes' table; its own
// choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileFirstOpposingMask10.h"

#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileFirstOpposingMask10::VelkaraCProjectileFirstOpposingMask10() : VelkaraCProjectileFirstOpposing()
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFirstOpposingMask10");
}

void VelkaraCProjectileFirstOpposingMask10::ApplyToTargets(const std::vector<LONG>& aIds)
{
    ApplyToClassMask(aIds, 0x10);
}
