// VelkaraCProjectileEnchanGeneral2: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileEnchanGeneral2.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileEnchanGeneral2::VelkaraCProjectileEnchanGeneral2()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    // The class is named to the table by a string that the compiler does not check, so a rename of
    // the class must keep the two in step.
    ApplyAreaClassRow(*this, "VelkaraCProjectileEnchanGeneral2");
}

void VelkaraCProjectileEnchanGeneral2::ApplyToTargets(const std::vector<LONG>& aIds)
{
    // Only the choice is special here: the ids that pass the General2 rule go on to the base
    // class, which treats them as it would any list.
    VelkaraCProjectileArea::ApplyToTargets(SelectEnchanTargets(aIds, EnchanRule::General2));
}
