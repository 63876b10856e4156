// VelkaraCProjectileSoPain: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileSoPain.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileSoPain::VelkaraCProjectileSoPain() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileSoPain");
}

void VelkaraCProjectileSoPain::ApplyToTargets(const std::vector<LONG>& aIds)
{
    // Narrows the list to the ids that SelectByHitPoints takes within the budget, then leaves the
    // applying to the base. The order of aIds matters, since the budget is spent in that order.
    // The base's name must be written out: a plain call would come back to this override and
    // recurse without end.
    VelkaraCProjectileArea::ApplyToTargets(
        SelectByHitPoints(aIds, VELKARACPROJECTILEAREACLASSES_SOPAIN_BUDGET, 0x7FFFFFFF));
}
