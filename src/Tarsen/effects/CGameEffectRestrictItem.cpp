/*
 * Adds the resource with its text to a restriction list: the first for param2 0, the second for
 * any other value.
 */
#include "Tarsen/effects/CGameEffectRestrictItem.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRestrictItem::ApplyEffect(CGameSprite* pSprite)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    (m_param2 == 0 ? stats.m_cItemResRefRestrictions : stats.m_cItemResRefRestrictions2)
        .AddTail(m_resource, m_param1, nullptr);
    return 1;
}
