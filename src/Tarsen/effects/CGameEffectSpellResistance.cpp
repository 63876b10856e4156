/*
 * Changes the base byte or the derived statistic, chosen by timing mode, then clamps both to 0-50
 * on every call, even for a param2 that changes nothing.
 */
#include "Tarsen/effects/CGameEffectSpellResistance.h"

#include <algorithm>

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr DWORD SPELLRESISTANCE_BASE = CCreatureFileBaseStats::STATS_14 + 4; // statistic 18
constexpr int SPELLRESISTANCE_STAT = 18;
constexpr LONG SPELLRESISTANCE_MAX = 50;
constexpr DWORD SPELLRESISTANCE_ICON = 28;

} // namespace

LONG CGameEffectSpellResistance::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param1 > 0)
        AddPortraitIcon(pSprite, SPELLRESISTANCE_ICON);
    CCreatureFileBaseStats& base = pSprite->m_baseStats;
    CDerivedStats& stats = pSprite->m_derivedStats;
    const BOOL bPermanent = GetTimingMode() == CGAMEEFFECT_TIMING_PERMANENT;
    const BYTE nLow = (BYTE)(m_param1 & 0xFF);
    if (m_param2 == 0 || m_param2 == 1) {
        if (bPermanent) {
            base.SetU8(SPELLRESISTANCE_BASE, m_param2 == 0 ? (BYTE)(base.U8(SPELLRESISTANCE_BASE) + nLow) : nLow);
            m_statsChanged = TRUE;
            // Without this a permanent raise would be added to the base byte again on the next
            // pass.
            m_done = TRUE;
        } else {
            const LONG nOld = m_param2 == 0 ? stats.GetStat(SPELLRESISTANCE_STAT) : 0;
            stats.SetStat(SPELLRESISTANCE_STAT, (SHORT)(nOld + m_param1));
        }
    }
    // The byte is read as signed, so a stored 250 counts as -6 and becomes 0, while 40 + 20 = 60
    // becomes 50.
    const LONG nBase = (signed char)base.U8(SPELLRESISTANCE_BASE);
    base.SetU8(SPELLRESISTANCE_BASE, (BYTE)std::clamp<LONG>(nBase, 0, SPELLRESISTANCE_MAX));
    stats.SetStat(SPELLRESISTANCE_STAT, std::clamp<LONG>(stats.GetStat(SPELLRESISTANCE_STAT), 0, SPELLRESISTANCE_MAX));
    return 1;
}
