// VelkaraCProjectileEnchanLevelBudget: its settings come from the area classes' table; its own choice
// of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileEnchanLevelBudget.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileEnchanLevelBudget::VelkaraCProjectileEnchanLevelBudget()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileEnchanLevelBudget");
}

void VelkaraCProjectileEnchanLevelBudget::ApplyToTargets(const std::vector<LONG>& aIds)
{
    // Two separate rolls are added, which gives a budget from 2 to 8 with low and high totals
    // rarer than the middle ones.
    LONG nBudget = RollD4();
    nBudget += RollD4();
    std::vector<LONG> aChosen;
    for (LONG nId : aIds) {
        AreaClassHold target(nId);
        CGameSprite* pSprite = target.Sprite();
        // An id that cannot be held as a creature costs nothing from the budget.
        if (pSprite == nullptr)
            continue;
        const LONG nLevel = pSprite->m_derivedStats.GetCharacterLevel();
        // Both limits must hold, and a creature that fails either is passed over while the search
        // goes on. With a budget of 7 and levels 4, 4 and 3, the first leaves 3, the second is too
        // dear and the third uses up the rest.
        if (nLevel <= VELKARACPROJECTILEAREACLASSES_LEVEL_BUDGET_MAX && nLevel <= nBudget) {
            aChosen.push_back(nId);
            nBudget -= nLevel;
        }
    }
    VelkaraCProjectileArea::ApplyToTargets(aChosen);
}
