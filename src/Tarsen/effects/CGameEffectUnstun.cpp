/*
 * Clears state 0x8 and removes effects of opcodes 45 and 109, with portrait icons 44 and 13.
 */
#include "Tarsen/effects/CGameEffectUnstun.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectUnstun::ApplyEffect(CGameSprite* pSprite)
{
    ClearState(pSprite, 0x8);
    Remove(pSprite, 45);
    Remove(pSprite, 142, 44);
    Remove(pSprite, 109);
    Remove(pSprite, 142, 13);
    m_done = TRUE;
    return 1;
}
