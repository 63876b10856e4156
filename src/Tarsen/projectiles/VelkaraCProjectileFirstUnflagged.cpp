// VelkaraCProjectileFirstUnflagged: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileFirstUnflagged.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

// Hits one creature: the first in list order whose state bits lack the tested flag. Objects that
// are not creatures are passed over, and if nobody qualifies nothing is hit.
VelkaraCProjectileFirstUnflagged::VelkaraCProjectileFirstUnflagged(WORD nRadius) : VelkaraCProjectileArea(nRadius)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFirstUnflagged");
    // Set after the row, so the radius given to the constructor holds whatever the row says.
    itsRadius = nRadius;
}

void VelkaraCProjectileFirstUnflagged::ApplyToTargets(const std::vector<LONG>& aIds)
{
    for (LONG nId : aIds) {
        AreaClassHold target(nId);
        // Ends the search at once, even if a later id would qualify.
        if (!target.Ok())
            return;
        CGameSprite* pSprite = target.Sprite();
        if (pSprite != nullptr &&
            (pSprite->m_derivedStats.m_dwStateBits & VELKARACPROJECTILEAREACLASSES_FIRST_UNFLAGGED) == 0) {
            // The hold is given up before the strike; from here on the id alone is used.
            target.Release();
            ApplyToTarget(nId);
            return;
        }
    }
}
