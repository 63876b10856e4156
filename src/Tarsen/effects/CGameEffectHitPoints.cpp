// Maximum and current hit points are computed in 64 bits and held to their fields, so a large
// amount never wraps a maximum to a negative value.
#include "Tarsen/effects/CGameEffectHitPoints.h"

#include <algorithm>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectHeal.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Together 0xFC0; one of these bits in the snapshot state is enough to end the effect.
constexpr DWORD HITPOINTS_DEAD_STATES = 0xF00 | 0xC0;

SHORT HoldShort(int64_t nValue)
{
    return (SHORT)std::clamp<int64_t>(nValue, -32768, 32767);
}

// The base maximum is read back as a signed 16-bit value: it holds at 32767.
WORD HoldMaximum(int64_t nValue)
{
    return (WORD)std::clamp<int64_t>(nValue, 0, 32767);
}

} // namespace

LONG CGameEffectHitPoints::ApplyEffect(CGameSprite* pSprite)
{
    if (pSprite->m_nHitPoints <= 0 || (pSprite->m_derivedStatsSnapshot.m_generalState & HITPOINTS_DEAD_STATES) != 0) {
        m_done = TRUE;
        return 1;
    }
    // Rolled before the switch because the modes read param1; with the dice spent, later passes
    // reuse the same amount.
    CGameEffectHeal::RollDiceInto(*this, (SHORT)pSprite->m_derivedStatsSnapshot.GetStat(32));

    const BOOL bPermanent = GetTimingMode() == CGAMEEFFECT_TIMING_PERMANENT;
    CCreatureFileBaseStats& base = pSprite->m_baseStats;
    CDerivedStats& derived = pSprite->m_derivedStats;
    const int64_t nBaseMax = base.U16(CCreatureFileBaseStats::MAX_HIT_POINTS);
    const int64_t nSnapshotMax = (SHORT)pSprite->m_derivedStatsSnapshot.GetStat(1);
    const DWORD dwMode = m_param2;
    switch (dwMode) {
    case 0:
    case 3: {
        // Mode 3 moves only the maximum. In mode 0 a timed +10 on 30 of 40 gives 40 of 50 at
        // first; later passes raise the derived maximum again but leave the current hit points
        // alone.
        const BOOL bCurrent = dwMode == 0 && (bPermanent || m_firstApplication);
        if (bPermanent)
            base.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, HoldMaximum(nBaseMax + m_param1));
        derived.m_nMaxHitPoints = HoldShort((int64_t)derived.m_nMaxHitPoints + m_param1);
        if (bCurrent)
            pSprite->m_nHitPoints = HoldShort((int64_t)pSprite->m_nHitPoints + m_param1);
        break;
    }
    case 1:
    case 4:
        if (bPermanent)
            base.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, (BYTE)m_param1);
        else
            derived.m_nMaxHitPoints = (BYTE)m_param1;
        break;
    case 2:
    case 5: {
        // The percentage is of the base maximum, rounded down and at least 1: base 45 at 150 gives
        // 67, base 1 at 50 gives 1 instead of 0.
        const int64_t nMax = std::max<int64_t>(nBaseMax * (SHORT)m_param1 / 100, 1);
        if (bPermanent)
            base.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, HoldMaximum(nMax));
        else
            derived.m_nMaxHitPoints = HoldShort(nMax);
        // Only a rise over the snapshot maximum is passed on: from 45 to 67 adds 22, while a lower
        // maximum takes nothing away here.
        if (dwMode == 2 && nMax > nSnapshotMax)
            pSprite->m_nHitPoints = HoldShort((int64_t)pSprite->m_nHitPoints + nMax - nSnapshotMax);
        break;
    }
    default:
        SnReport(__LINE__, __FILE__, "a hit-point effect names no mode of its own; it changes nothing");
        return 1;
    }
    // A permanent change ends after this pass, so the base is not changed twice; a timed one stays
    // to be applied again.
    m_done = bPermanent;
    m_statsChanged = bPermanent;
    return 1;
}
