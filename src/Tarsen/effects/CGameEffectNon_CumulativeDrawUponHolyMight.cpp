#include "Tarsen/effects/CGameEffectNon_CumulativeDrawUponHolyMight.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectNon_CumulativeDrawUponHolyMight::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14125);
    // The raise is its own limit (only what exceeds the strongest bonus counts),
    // so each copy makes it: 4 after 2 gives 4, and 2 after 4 leaves 4. Only the
    // look comes once.
    const LONG* pStrongest = pSprite->m_derivedStats.m_aStrongestAbilityBonus;
    for (int nAbility : {0, 4, 3})
        if (m_param1 > pStrongest[nAbility])
            StackAbility(pSprite, nAbility, m_param1);
    m_done = FALSE;
    if (HasSpellState(pSprite, 25))
        return 1;
    SetSpellState(pSprite, 25);
    AddPortraitIcon(pSprite, 59);
    Glow(pSprite, 128, 128, 128, 30);
    return 1;
}

void CGameEffectNon_CumulativeDrawUponHolyMight::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E04"), pSprite);
}
