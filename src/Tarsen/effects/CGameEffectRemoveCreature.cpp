/*
 * Sets the removal mark on the creature and leaves the removal to its update.
 */
#include "Tarsen/effects/CGameEffectRemoveCreature.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectRemoveCreature::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_bRemoveOnNextUpdate = 1;
    return 1;
}
