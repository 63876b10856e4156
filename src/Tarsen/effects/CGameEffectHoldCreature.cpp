/*
 * Interrupts the creature and marks it as held, by state, spell state and portrait icon, on each
 * application, and plays a sound on removal.
 */
#include "Tarsen/effects/CGameEffectHoldCreature.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectHoldCreature::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14102);
    Interrupt(pSprite);
    AddPortraitIcon(pSprite, 13);
    SetSpellState(pSprite, 7);
    SetState(pSprite, 0x20);
    return 1;
}

void CGameEffectHoldCreature::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E05"), pSprite);
}
