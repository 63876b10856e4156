/*
 * Writes the resource into one of the creature's two portrait fields and ends; a kind other than 0
 * or 1 changes nothing.
 */
#include "Tarsen/effects/CGameEffectPortrait.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectPortrait::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param2 == 0) {
        pSprite->m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, m_resource);
        pSprite->m_portraitRef = m_resource;
    } else if (m_param2 == 1) {
        // The large portrait's name lies 8 bytes after the small one.
        pSprite->m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT + 8, m_resource);
    }
    m_done = TRUE;
    return 1;
}
