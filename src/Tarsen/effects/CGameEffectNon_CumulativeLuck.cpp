/*
 * Adds a signed amount to the creature's derived luck each time the effect is applied.
 */
#include "Tarsen/effects/CGameEffectNon_CumulativeLuck.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectNon_CumulativeLuck::ApplyEffect(CGameSprite* pSprite)
{
    // The byte is read as signed: 0x02 adds 2, 0xFF takes 1 away.
    pSprite->m_derivedStats.m_nLuck = (SHORT)(pSprite->m_derivedStats.m_nLuck + (signed char)(m_param1 & 0xFF));
    return 1;
}
