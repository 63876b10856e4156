/*
 * Clears one opcode from the equipped list and then the timed list, and ends in the same pass.
 */
#include "Tarsen/effects/VelkaraCGameEffectRemoveOpcode.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr DWORD REMOVEOPCODE_POISON = 25;
constexpr DWORD REMOVEOPCODE_PORTRAIT_ICON = 142;
constexpr LONG REMOVEOPCODE_POISON_ICON = 6;

} // namespace

LONG VelkaraCGameEffectRemoveOpcode::ApplyEffect(CGameSprite* pSprite)
{
    for (CGameEffectList* pList : {&pSprite->m_equippedEffects, &pSprite->m_aEffects}) {
        pList->RemoveAllOfType(pSprite, m_param2, nullptr, -1);
        // Only portrait icons with number 6 go along with poison; those of other conditions stay.
        if (m_param2 == REMOVEOPCODE_POISON)
            pList->RemoveAllOfType(pSprite, REMOVEOPCODE_PORTRAIT_ICON, nullptr, REMOVEOPCODE_POISON_ICON);
    }
    m_done = TRUE;
    m_statsChanged = TRUE;
    return 1;
}
