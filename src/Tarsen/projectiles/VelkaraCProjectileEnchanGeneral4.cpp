// VelkaraCProjectileEnchanGeneral4: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileEnchanGeneral4.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileEnchanGeneral4::VelkaraCProjectileEnchanGeneral4()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    // The settings are written over those of the base constructor, which has already run with the
    // radius shared by the area classes.
    ApplyAreaClassRow(*this, "VelkaraCProjectileEnchanGeneral4");
}

void VelkaraCProjectileEnchanGeneral4::ApplyToTargets(const std::vector<LONG>& aIds)
{
    // The selection is made before the base class sees any id, so creatures left out by the
    // General4 rule are never passed to its ApplyToTargets.
    VelkaraCProjectileArea::ApplyToTargets(SelectEnchanTargets(aIds, EnchanRule::General4));
}
