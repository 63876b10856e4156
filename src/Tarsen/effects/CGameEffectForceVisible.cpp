/*
 * With state 0x400000 the creature keeps its 0x10 state and gains the low targetable bit;
 * otherwise 0x10 is cleared. Remove runs for 20 in both cases.
 */
#include "Tarsen/effects/CGameEffectForceVisible.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectForceVisible::ApplyEffect(CGameSprite* pSprite)
{
    if (((pSprite->m_baseStats.GetStateFlags() | pSprite->m_derivedStats.m_generalState) & 0x400000) != 0)
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::TARGETABLE,
                                   (BYTE)(pSprite->m_baseStats.U8(CCreatureFileBaseStats::TARGETABLE) | 1));
    else
        ClearState(pSprite, 0x10);
    Remove(pSprite, 20, 0);
    Remove(pSprite, 20, 2);
    m_done = TRUE;
    return 1;
}
