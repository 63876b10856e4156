// VelkaraCProjectileNotSource: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileNotSource.h"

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

// Takes the caster's id out of the list and leaves the rest to the base class, which does the
// hitting.
VelkaraCProjectileNotSource::VelkaraCProjectileNotSource(WORD nRadius) : VelkaraCProjectileArea(nRadius)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileNotSource");
    // Comes after the row so that the caller's radius has the last word.
    itsRadius = nRadius;
}

void VelkaraCProjectileNotSource::ApplyToTargets(const std::vector<LONG>& aIds)
{
    std::vector<LONG> aLeft(aIds);
    const auto it = std::find(aLeft.begin(), aLeft.end(), m_sourceId);
    // Erasing at end() is undefined, so a caster who is not in the list needs this test. With
    // source 7, the ids 3, 7, 9 become 3, 9.
    if (it != aLeft.end())
        aLeft.erase(it);
    VelkaraCProjectileArea::ApplyToTargets(aLeft);
}
