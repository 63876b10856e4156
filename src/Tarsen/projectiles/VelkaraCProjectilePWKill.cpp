// VelkaraCProjectilePWKill: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectilePWKill.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

// Narrows the list by hit points, with one limit for the single creature and one budget for them
// all, then lets the base class strike those that remain.
VelkaraCProjectilePWKill::VelkaraCProjectilePWKill() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectilePWKill");
}

void VelkaraCProjectilePWKill::ApplyToTargets(const std::vector<LONG>& aIds)
{
    // The base class is named because a virtual call would come back here for ever. The budget
    // goes in before the limit per creature: one of 120 hit points is over the limit of 100,
    // however much of the 200 is left.
    VelkaraCProjectileArea::ApplyToTargets(SelectByHitPoints(aIds, VELKARACPROJECTILEAREACLASSES_PWKILL_BUDGET,
                                                             VELKARACPROJECTILEAREACLASSES_PWKILL_MAX_HP));
}
