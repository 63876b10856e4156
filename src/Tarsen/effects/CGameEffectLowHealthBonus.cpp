/*
 * Adds its bonuses to the derived stats while hit points are low and finishes itself otherwise.
 */
#include "Tarsen/effects/CGameEffectLowHealthBonus.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD LOWHEALTH_ICON = 138;

} // namespace

LONG CGameEffectLowHealthBonus::ApplyEffect(CGameSprite* pSprite)
{
    SN_ASSERT(pSprite != nullptr, "pSprite != NULL");
    const LONG nMax = pSprite->m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS);
    // The division rounds down: with a maximum of 25 the limit is 12, so the bonus holds at 12 and
    // ends at 13.
    if (pSprite->m_nHitPoints > nMax / 2) {
        m_done = TRUE;
        PlaySound(CResRef("EFF_E05"), pSprite);
        return 1;
    }
    AddPortraitIcon(pSprite, LOWHEALTH_ICON);
    CDerivedStats& stats = pSprite->m_derivedStats;
    stats.m_nBaseAttackBonus = (SHORT)(stats.m_nBaseAttackBonus + 1);
    stats.m_nDamageModifier = (SHORT)(stats.m_nDamageModifier + 1);
    for (SHORT& nSave : stats.m_aSavingThrows)
        nSave = (SHORT)(nSave + 1);
    m_done = FALSE;
    return 1;
}
