/*
 * Appends the projectile type in param2 to the creature's derived immunity list.
 */
#include "Tarsen/effects/CGameEffectImmunityToProjectile.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectImmunityToProjectile::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_derivedStats.m_cImmunitiesProjectile.AddTail(m_param2);
    return 1;
}
