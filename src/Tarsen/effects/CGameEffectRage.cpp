/*
 * Disables spells and buttons while the rage is applied, and on its removal plays a sound and may
 * give the creature a follow-up spell.
 */
#include "Tarsen/effects/CGameEffectRage.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRage::ApplyEffect(CGameSprite* pSprite)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    stats.m_aDisabledSpellTypes[0] = 1;
    stats.m_aDisabledSpellTypes[1] = 1;
    stats.m_aDisabledButtons[0] = 1;
    // Together with button 0 above this covers 2 to 10; button 1 is left as it is.
    for (int n = 2; n <= 10; ++n)
        stats.m_aDisabledButtons[n] = 1;
    return 1;
}

void CGameEffectRage::OnRemove(CGameSprite* pSprite)
{
    const CDerivedStats& stats = pSprite->m_derivedStats;
    // Level 19 still gets the spell and level 20 does not; an immunity to opcode 93 also spares
    // the creature.
    if (stats.GetClassLevel(1) < 20 && stats.m_effectImmunities.count(93) == 0)
        GiveSpellOfSelf(pSprite, CResRef("EffBBR"));
    PlaySound(CResRef("EFF_E05"), pSprite);
}
