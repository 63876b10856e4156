/*
 * Runs one of two mirrored chants chosen by param2: 0 adds 1 to damage, attack and saves, 1 takes
 * 1 away. Each kind has its own spell state, so a second of the same kind stops early while the
 * opposite kind still applies.
 */
#include "Tarsen/effects/CGameEffectNon_CumulativeChant.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

void NonCumulativeChantAdjustCombat(CGameSprite* pSprite, SHORT nBy)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    stats.m_nDamageModifier = (SHORT)(stats.m_nDamageModifier + nBy);
    stats.m_nBaseAttackBonus = (SHORT)(stats.m_nBaseAttackBonus + nBy);
    for (SHORT& nSave : stats.m_aSavingThrows)
        nSave = (SHORT)(nSave + nBy);
}

// One flag for the whole class, so later passes do not repeat the report.
std::atomic<BOOL> s_bNonCumulativeChantKindReported{FALSE};

} // namespace

LONG CGameEffectNon_CumulativeChant::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param2 == 0) {
        if (HasSpellState(pSprite, 10))
            return 1;
        SetSpellState(pSprite, 10);
        AddPortraitIcon(pSprite, 18);
        Glow(pSprite, 192, 128, 0, 30);
        NonCumulativeChantAdjustCombat(pSprite, 1);
    } else if (m_param2 == 1) {
        if (HasSpellState(pSprite, 11))
            return 1;
        SetSpellState(pSprite, 11);
        AddPortraitIcon(pSprite, 35);
        Glow(pSprite, 128, 0, 192, 30);
        // With both kinds on a creature the figures cancel: a save of 12 goes to 13 and back to
        // 12.
        NonCumulativeChantAdjustCombat(pSprite, -1);
    } else {
        ReportOnce(s_bNonCumulativeChantKindReported, "chant: a kind other than 0 and 1 changes nothing");
    }
    return 1;
}

void CGameEffectNon_CumulativeChant::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E03"), pSprite);
}
