/*
 * Writes param1 as the name into both the base stats and m_nNameStrref, then finishes.
 */
#include "Tarsen/effects/CGameEffectName.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectName::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::NAME, (DWORD)m_param1);
    pSprite->m_nNameStrref = (DWORD)m_param1;
    m_done = TRUE;
    return 1;
}
