/*
 * Removes the opcode 25 effects and portrait icon 6, then clears state bit 0x4000.
 */
#include "Tarsen/effects/CGameEffectCurePoison.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectCurePoison::ApplyEffect(CGameSprite* pSprite)
{
    Remove(pSprite, 25);
    Remove(pSprite, 142, 6);
    ClearState(pSprite, 0x4000);
    m_done = TRUE;
    return 1;
}
