// VelkaraCProjectileFirebaTrap: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileFirebaTrap.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileFirebaTrap::VelkaraCProjectileFirebaTrap()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFirebaTrap");
}

// Goes through three stages: the base update until landing, its own waiting loop while armed, and
// the base update again once triggered.
void VelkaraCProjectileFirebaTrap::AIUpdate()
{
    if (itsBurstFlag == 0 || itsTriggeredFlag != 0) {
        VelkaraCProjectileArea::AIUpdate();
        return;
    }
    // The base update does not run while the trap waits, so the animation is advanced here.
    if (itsVidCell != nullptr)
        itsVidCell->FrameAdvance();
    if (++itsTicks < VELKARACPROJECTILEAREACLASSES_TRAP_PERIOD)
        return;
    // Reset before the search, so a search that finds nobody is followed by another full period of
    // waiting.
    itsTicks = 0;
    std::vector<LONG> aIds;
    const DWORD bUnscripted = itsAffectUnscriptedFlag;
    // The flag is cleared for this search alone and put back before the early return and before
    // Burst, so the burst works with the trap's own setting.
    itsAffectUnscriptedFlag = 0;
    QueryRange(CAIObjectType::ANYONE, VELKARACPROJECTILEAREACLASSES_TRAP_RANGE, TRUE, aIds);
    itsAffectUnscriptedFlag = bUnscripted;
    // Its own entry in the front list is no intruder.
    aIds.erase(std::remove(aIds.begin(), aIds.end(), m_id), aIds.end());
    if (aIds.empty())
        return;
    // Set before the burst so that the next update takes the base path; otherwise the trap would
    // go on searching and could burst again.
    itsTriggeredFlag = 1;
    Burst();
}
