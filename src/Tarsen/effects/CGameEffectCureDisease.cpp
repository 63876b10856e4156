/*
 * Removes the opcode 78 effects and portrait icon 7, then clears state bit 0x80000.
 */
#include "Tarsen/effects/CGameEffectCureDisease.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectCureDisease::ApplyEffect(CGameSprite* pSprite)
{
    Remove(pSprite, 78);
    Remove(pSprite, 142, 7);
    ClearState(pSprite, 0x80000);
    m_done = TRUE;
    return 1;
}
