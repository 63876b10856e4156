#include "Tarsen/effects/CGameEffectNon_CumulativeBless.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectNon_CumulativeBless::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14123);
    if (m_firstApplication)
        Remove(pSprite, 452);
    if (HasSpellState(pSprite, 22))
        return 1;
    AddPortraitIcon(pSprite, 17);
    Glow(pSprite, 192, 128, 0, 30);
    SetSpellState(pSprite, 22);
    CDerivedStats& stats = pSprite->m_derivedStats;
    stats.m_nBaseAttackBonus = (SHORT)(stats.m_nBaseAttackBonus + 1);
    // One point of morale is one point less before it breaks, in the derived set:
    // the base morale byte drifts back to its rest value on its own and must not
    // gain a point a pass.
    if (stats.m_nMoraleBreak > 0)
        --stats.m_nMoraleBreak;
    return 1;
}

void CGameEffectNon_CumulativeBless::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E03"), pSprite);
}
