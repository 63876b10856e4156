/*
 * Adds the pair of item type and refusal text to the derived stats on each application, without
 * setting m_done.
 */
#include "Tarsen/effects/CGameEffectRestrictItemType.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRestrictItemType::ApplyEffect(CGameSprite* pSprite)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    (m_param2 == 0 ? stats.m_cItemTypeRestrictions : stats.m_cItemTypeRestrictions2)
        .AddTail(m_param2, m_param1, nullptr);
    return 1;
}
