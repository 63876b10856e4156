/*
 * Sets the creature's disabled flags for the selected spell types, then refreshes the action bar
 * if that creature leads the group.
 */
#include "Tarsen/effects/CGameEffectDisableSpellType.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"

namespace {

// The spell-type flags each selector sets, bit n flag n.
const BYTE SPELL_TYPE_SELECTORS[] = {0x7, 0x3, 0x1, 0x2, 0x4};

} // namespace

LONG CGameEffectDisableSpellType::ApplyEffect(CGameSprite* pSprite)
{
    // Selector 1 gives 0x3, which disables types 0 and 1; a selector of 5 or more disables none.
    const BYTE nFlags = m_param2 < sizeof(SPELL_TYPE_SELECTORS) ? SPELL_TYPE_SELECTORS[m_param2] : 0;
    for (int n = 0; n < 3; ++n)
        if ((nFlags >> n & 1) != 0)
            pSprite->m_derivedStats.m_aDisabledSpellTypes[n] = 1;
    COrvGame* pGame = Game();
    if (pGame != nullptr && pGame->GetGroup()->GetLeader() == pSprite->GetId())
        pGame->m_cButtonArray.RefreshState();
    return 1;
}
