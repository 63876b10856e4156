/*
 * Writes param2 over the statistic and leaves m_done unset.
 */
#include "Tarsen/effects/CGameEffectSetStatistic107.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectSetStatistic107::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_derivedStats.m_nStat107 = m_param2;
    return 1;
}
