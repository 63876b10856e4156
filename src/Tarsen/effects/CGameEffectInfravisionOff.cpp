/*
 * Clears state bit 0x20000, removes the opcode 63 effects and then finishes.
 */
#include "Tarsen/effects/CGameEffectInfravisionOff.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectInfravisionOff::ApplyEffect(CGameSprite* pSprite)
{
    ClearState(pSprite, 0x20000);
    Remove(pSprite, 63);
    m_done = TRUE;
    return 1;
}
