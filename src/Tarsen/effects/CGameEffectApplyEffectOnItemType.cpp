/*
 * Adds an entry for the item type to the creature's derived stats, with a null effect when the
 * depth guard refuses.
 */
#include "Tarsen/effects/CGameEffectApplyEffectOnItemType.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectFile.h"

LONG CGameEffectApplyEffectOnItemType::ApplyEffect(CGameSprite* pSprite)
{
    CGameEffectFile::CDepthGuard guard(pSprite);
    CGameEffect* pCarried = guard.Entered() ? CGameEffectFile::Build(m_resource, pSprite) : nullptr;
    pSprite->m_derivedStats.m_cItemTypeEffects.AddTail(m_param2, m_param1, pCarried);
    return 1;
}
