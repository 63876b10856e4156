// VelkaraCProjectileICloud: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileICloud.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

// Runs in two stages: until the burst flag is set each tick goes to FlyOrPlace, and after that the
// cloud counts ticks, hits its range at every full period and wears down its duration.
VelkaraCProjectileICloud::VelkaraCProjectileICloud() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileICloud");
}

void VelkaraCProjectileICloud::AIUpdate()
{
    if (itsBurstFlag == 0) {
        FlyOrPlace();
        return;
    }
    // The count is read before it is raised, and 0 is left out: with a period of 100 the first hit
    // comes on the 101st tick after the burst.
    const LONG nTick = itsTicks++;
    if (nTick != 0 && nTick % VELKARACPROJECTILEAREACLASSES_ICLOUD_PERIOD == 0) {
        PlaySound(CResRef("ARE_M05a"), FALSE, TRUE);
        std::vector<LONG> aIds;
        QueryRange(itsTargetType, itsRadius, TRUE, aIds);
        for (LONG nId : aIds)
            ApplyToTarget(nId);
    }
    // Counted down after the hit, so the last tick can still strike: a duration of 101 gives one
    // hit, 100 gives none.
    if (--itsDuration <= 0)
        RemoveSelf();
}
