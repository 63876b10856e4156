/*
 * Hands opcode 109 to Remove and finishes in one application.
 */
#include "Tarsen/effects/CGameEffectRemoveHold.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRemoveHold::ApplyEffect(CGameSprite* pSprite)
{
    Remove(pSprite, 109);
    m_done = TRUE;
    return 1;
}
