/*
 * Clears the berserk state, then removes opcode 3 effects and icon 4.
 */
#include "Tarsen/effects/CGameEffectCalm.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectCalm::ApplyEffect(CGameSprite* pSprite)
{
    ClearState(pSprite, 0x2);
    Remove(pSprite, 3);
    Remove(pSprite, 142, 4);
    m_done = TRUE;
    return 1;
}
