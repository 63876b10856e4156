/*
 * Each application sets visual bit 0, spell state 20 and portrait icon 91.
 */
#include "Tarsen/effects/CGameEffectSanctuary.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectSanctuary::ApplyEffect(CGameSprite* pSprite)
{
    SetVisualBit(pSprite, 0);
    SetSpellState(pSprite, 20);
    AddPortraitIcon(pSprite, 91);
    return 1;
}
