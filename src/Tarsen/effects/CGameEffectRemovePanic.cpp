/*
 * Clears state bit 0x4 itself, then removes opcode 24 and portrait icon 36.
 */
#include "Tarsen/effects/CGameEffectRemovePanic.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRemovePanic::ApplyEffect(CGameSprite* pSprite)
{
    ClearState(pSprite, 0x4);
    Remove(pSprite, 24);
    Remove(pSprite, 142, 36);
    m_done = TRUE;
    return 1;
}
