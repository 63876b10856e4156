// VelkaraCProjectileEnchanNotGeneral4: its settings come from the area classes' table; its own choice
// of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileEnchanNotGeneral4.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileEnchanNotGeneral4::VelkaraCProjectileEnchanNotGeneral4()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    // The table row comes last, so its settings override what the base constructor set up from the
    // shared radius.
    ApplyAreaClassRow(*this, "VelkaraCProjectileEnchanNotGeneral4");
}

void VelkaraCProjectileEnchanNotGeneral4::ApplyToTargets(const std::vector<LONG>& aIds)
{
    // The NotGeneral4 rule is applied to the whole list first, and the base class receives just
    // the ids it returns, so a change to who is chosen belongs in SelectEnchanTargets.
    VelkaraCProjectileArea::ApplyToTargets(SelectEnchanTargets(aIds, EnchanRule::NotGeneral4));
}
