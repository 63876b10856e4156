// VelkaraCProjectileEnchanGeneral1: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileEnchanGeneral1.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileEnchanGeneral1::VelkaraCProjectileEnchanGeneral1()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    // The row is applied once the base is built with the shared radius, so a setting from the row
    // replaces the one the base constructor made.
    ApplyAreaClassRow(*this, "VelkaraCProjectileEnchanGeneral1");
}

void VelkaraCProjectileEnchanGeneral1::ApplyToTargets(const std::vector<LONG>& aIds)
{
    // SelectEnchanTargets narrows the ids by the General1 rule, and the base class then works on
    // that selection in place of the full list.
    VelkaraCProjectileArea::ApplyToTargets(SelectEnchanTargets(aIds, EnchanRule::General1));
}
