/*
 * Hands opcode 153 to Remove and finishes in one application.
 */
#include "Tarsen/effects/CGameEffectRemoveSanctuary.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRemoveSanctuary::ApplyEffect(CGameSprite* pSprite)
{
    Remove(pSprite, 153);
    m_done = TRUE;
    return 1;
}
