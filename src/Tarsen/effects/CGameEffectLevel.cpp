/*
 * Computes a new level for one class from param1 and writes it to the base stats when permanent,
 * otherwise to the derived stats. The change is first limited against the creature's total, then
 * the class level itself is clamped to 0-30.
 */
#include "Tarsen/effects/CGameEffectLevel.h"

#include <algorithm>

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr LONG LEVEL_MAX_TOTAL = 30;
std::atomic<BOOL> s_bLevelClassReported{FALSE};
std::atomic<BOOL> s_bLevelModeReported{FALSE};

// The change d limited so that the total T + d stays within 0-30.
LONG LevelLimitChange(LONG nTotal, LONG nChange)
{
    // With a total of 28 a change of 5 becomes 2; with a total of 3 a change of -5 becomes -3.
    return std::clamp<LONG>(nChange, -nTotal, LEVEL_MAX_TOTAL - nTotal);
}

} // namespace

LONG CGameEffectLevel::ApplyEffect(CGameSprite* pSprite)
{
    if (m_special < 1 || m_special > CDERIVEDSTATS_CLASSES) {
        ReportOnce(s_bLevelClassReported, "level: a class outside 1-11 changes nothing");
        m_done = IsPermanent();
        return 1;
    }
    const BYTE nClass = (BYTE)m_special;
    const BOOL bPermanent = IsPermanent();
    const CDerivedStats& derived = pSprite->m_derivedStats;
    LONG nLevel = 0;
    switch (m_param2) {
    case 0: {
        const LONG nTotal = pSprite->m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM);
        nLevel = pSprite->GetBaseClassLevel(nClass) + LevelLimitChange(nTotal, m_param1);
        break;
    }
    case 1: {
        const LONG nTotal = bPermanent ? pSprite->m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM) : derived.m_nLevel;
        const LONG nOwn = bPermanent ? pSprite->GetBaseClassLevel(nClass) : derived.GetClassLevel(nClass);
        // A set replaces the class's own levels, so only the other classes count against the
        // limit: others at 25 leave at most 5.
        nLevel = LevelLimitChange(nTotal - nOwn, m_param1);
        break;
    }
    case 2:
        m_done = bPermanent;
        return 1;
    default:
        ReportOnce(s_bLevelModeReported, "level: a mode past 2 changes nothing");
        return 1;
    }
    nLevel = std::clamp<LONG>(nLevel, 0, LEVEL_MAX_TOTAL);
    if (bPermanent) {
        pSprite->SetBaseClassLevel(nClass, (BYTE)nLevel);
        m_done = TRUE;
        m_statsChanged = TRUE;
    } else {
        pSprite->m_derivedStats.SetClassLevel(nClass, (BYTE)nLevel);
    }
    return 1;
}
