// VelkaraCProjectileAllUnflagged: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileAllUnflagged.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

// Narrows the area's hits to creatures whose derived state lacks one bit. The radius is the
// creator's: it is set again after the row, so no table value can replace it.
VelkaraCProjectileAllUnflagged::VelkaraCProjectileAllUnflagged(WORD nRadius) : VelkaraCProjectileArea(nRadius)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileAllUnflagged");
    itsRadius = nRadius;
}

// The state bits are read under a hold that ends with the inner scope, before ApplyToTarget takes
// its own. Refused objects and non-creatures leave bHit false.
void VelkaraCProjectileAllUnflagged::ApplyToTargets(const std::vector<LONG>& aIds)
{
    for (LONG nId : aIds) {
        BOOL bHit = FALSE;
        {
            AreaClassHold target(nId);
            CGameSprite* pSprite = target.Sprite();
            bHit = pSprite != nullptr &&
                   (pSprite->m_derivedStats.m_dwStateBits & VELKARACPROJECTILEAREACLASSES_ALL_UNFLAGGED) == 0;
        }
        if (bHit)
            ApplyToTarget(nId);
    }
}
