/*
 * Clears state bit 0x40000 and removes the opcode 74 effects behind it.
 */
#include "Tarsen/effects/CGameEffectCureBlindess.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectCureBlindess::ApplyEffect(CGameSprite* pSprite)
{
    ClearState(pSprite, 0x40000);
    Remove(pSprite, 74);
    m_done = TRUE;
    return 1;
}
