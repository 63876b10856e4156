/*
 * Lowers the bonus saving throws and skills by an amount chosen from race and subrace. Spell state
 * 178 marks the pass as served, so a second copy ends itself.
 */
#include "Tarsen/effects/CGameEffectDaylightPenalty.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectDaylightPenalty::ApplyEffect(CGameSprite* pSprite)
{
    if (pSprite->GetArea() == nullptr)
        return 1;
    if (HasSpellState(pSprite, 178)) {
        m_done = TRUE;
        return 1;
    }
    SetSpellState(pSprite, 178);
    const CAIObjectType& type = pSprite->GetAIType();
    // Race 2 with subrace 1 gives -1, race 4 with subrace 2 gives -2; others add 0.
    const LONG nPenalty = type.m_nRace == 2 && type.m_nSubRace == 1   ? -1
                          : type.m_nRace == 4 && type.m_nSubRace == 2 ? -2
                                                                      : 0;
    CDerivedStats& bonus = pSprite->m_effectBonusStats;
    for (SHORT& nSave : bonus.m_aSavingThrows)
        nSave = (SHORT)(nSave + nPenalty);
    for (signed char& nSkill : bonus.m_aSkills)
        nSkill = (signed char)(nSkill + nPenalty);
    return 1;
}

void CGameEffectDaylightPenalty::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E05"), pSprite);
}
