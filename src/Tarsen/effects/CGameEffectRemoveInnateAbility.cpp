/*
 * Passes the resource name to the creature's RemoveSpecialAbility and finishes in one application.
 */
#include "Tarsen/effects/CGameEffectRemoveInnateAbility.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRemoveInnateAbility::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->RemoveSpecialAbility(m_resource);
    m_done = TRUE;
    return 1;
}
