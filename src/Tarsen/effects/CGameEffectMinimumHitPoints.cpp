/*
 * Writes param1 into statistic 83 while that is zero or less; a positive value already there ends
 * this effect instead.
 */
#include "Tarsen/effects/CGameEffectMinimumHitPoints.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr int STAT_MINIMUM_HIT_POINTS = 83;

} // namespace

LONG CGameEffectMinimumHitPoints::ApplyEffect(CGameSprite* pSprite)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    if (stats.GetStat(STAT_MINIMUM_HIT_POINTS) <= 0)
        stats.SetStat(STAT_MINIMUM_HIT_POINTS, m_param1);
    else
        m_done = TRUE; // one guard at a time
    return 1;
}
