/*
 * Zeroes intoxication in the saved base stats and the derived ones, then removes opcode 94 and
 * icon 5.
 */
#include "Tarsen/effects/CGameEffectRemoveIntoxication.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRemoveIntoxication::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::INTOXICATION, 0);
    pSprite->m_derivedStats.m_nStat31 = 0;
    Remove(pSprite, 94);
    Remove(pSprite, 142, 5);
    m_done = TRUE;
    return 1;
}
