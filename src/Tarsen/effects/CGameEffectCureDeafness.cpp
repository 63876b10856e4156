/*
 * Removes the opcode 80 effects; no state bit is touched.
 */
#include "Tarsen/effects/CGameEffectCureDeafness.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectCureDeafness::ApplyEffect(CGameSprite* pSprite)
{
    Remove(pSprite, 80);
    m_done = TRUE;
    return 1;
}
