/*
 * Adds an entry for the item to the creature's derived stats; when the depth guard refuses, the
 * entry carries a null effect.
 */
#include "Tarsen/effects/CGameEffectApplyEffectOnItem.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectFile.h"

LONG CGameEffectApplyEffectOnItem::ApplyEffect(CGameSprite* pSprite)
{
    CGameEffectFile::CDepthGuard guard(pSprite);
    CGameEffect* pCarried = guard.Entered() ? CGameEffectFile::Build(m_resource2, pSprite) : nullptr;
    pSprite->m_derivedStats.m_cItemEffects.AddTail(m_resource, -1, pCarried);
    return 1;
}
