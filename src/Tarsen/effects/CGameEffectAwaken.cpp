/*
 * Clears state bit 0x1, removes the matching effects, then marks itself done.
 */
#include "Tarsen/effects/CGameEffectAwaken.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectAwaken::ApplyEffect(CGameSprite* pSprite)
{
    ClearState(pSprite, 0x1);
    Remove(pSprite, 39);
    Remove(pSprite, 142, 14);
    m_done = TRUE;
    return 1;
}
