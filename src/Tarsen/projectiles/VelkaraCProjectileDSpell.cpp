// VelkaraCProjectileDSpell: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileDSpell.h"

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

VelkaraCProjectileDSpell::VelkaraCProjectileDSpell() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileDSpell");
}

// Rolls a budget of levels, spends it on the creatures in list order and hands only those it could
// pay for to the base class. The order of aIds therefore decides who is taken when the budget is
// short.
void VelkaraCProjectileDSpell::ApplyToTargets(const std::vector<LONG>& aIds)
{
    // A source that cannot be had, or is no creature, rolls as a non-creature: 11 dice.
    int nDice = VELKARACPROJECTILEAREACLASSES_DSPELL_DICE;
    {
        // The inner block ends the hold on the source before the loop below takes its holds on the
        // targets.
        AreaClassHold source(m_sourceId);
        if (source.Sprite() != nullptr)
            nDice = std::max(
                source.Sprite()->m_derivedStats.GetClassMaskLevel(VELKARACPROJECTILEAREACLASSES_DSPELL_CLASSES), 1);
    }
    LONG nBudget = 0;
    for (int n = 0; n < nDice; ++n)
        nBudget += RollD4();
    std::vector<LONG> aChosen;
    for (LONG nId : aIds) {
        // A spent budget ends the search, so the remaining ids are not even held.
        if (nBudget <= 0)
            break;
        AreaClassHold target(nId);
        CGameSprite* pSprite = target.Sprite();
        if (pSprite == nullptr)
            continue;
        const LONG nLevel = pSprite->m_derivedStats.GetCharacterLevel();
        // A creature that costs too much is passed over and does not end the search. With a budget
        // of 10 and levels 6, 5 and 4, all within the level cap, the first leaves 4, the second is
        // skipped and the third brings the budget to 0.
        if (nLevel <= nBudget && nLevel <= VELKARACPROJECTILEAREACLASSES_DSPELL_MAX_LEVEL) {
            aChosen.push_back(nId);
            nBudget -= nLevel;
        }
    }
    VelkaraCProjectileArea::ApplyToTargets(aChosen);
}
