/*
 * Raises the derived combat figures when spell state 23 is clear, then sets that state so another
 * aid behind it stops early. Feedback comes before the check, so a blocked aid still calls it.
 */
#include "Tarsen/effects/CGameEffectNon_CumulativeAid.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

void NonCumulativeAidAdjustCombat(CGameSprite* pSprite, SHORT nBy)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    stats.m_nDamageModifier = (SHORT)(stats.m_nDamageModifier + nBy);
    stats.m_nBaseAttackBonus = (SHORT)(stats.m_nBaseAttackBonus + nBy);
    for (SHORT& nSave : stats.m_aSavingThrows)
        nSave = (SHORT)(nSave + nBy);
}

} // namespace

LONG CGameEffectNon_CumulativeAid::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14122);
    if (HasSpellState(pSprite, 23))
        return 1;
    SetSpellState(pSprite, 23);
    AddPortraitIcon(pSprite, 57);
    Glow(pSprite, 50, 50, 50, 30);
    NonCumulativeAidAdjustCombat(pSprite, 1);
    pSprite->m_derivedStats.m_nMaxHitPoints = (SHORT)(pSprite->m_derivedStats.m_nMaxHitPoints + 8);
    // Current hit points grow on the first pass only; adding on each pass would keep raising them.
    if (m_firstApplication)
        pSprite->m_nHitPoints = (SHORT)(pSprite->m_nHitPoints + 8);
    return 1;
}

void CGameEffectNon_CumulativeAid::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E03"), pSprite);
}
