#include "Tarsen/effects/VelkaraCGameEffectRemoveSpellEffects.h"

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"

namespace {

// The effects of the list whose parent is the spell, gathered before any goes: a removal may
// not run under the walk.
std::vector<CGameEffect*> EffectsOfParent(const CGameEffectList& list, const CResRef& spell)
{
    std::vector<CGameEffect*> apEffects;
    for (CGameEffect* pEffect : list)
        if (pEffect->m_parentResource == spell)
            apEffects.push_back(pEffect);
    return apEffects;
}

} // namespace

LONG VelkaraCGameEffectRemoveSpellEffects::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    if (m_resource.IsEmpty())
        return 1;
    // The list's own removal: the effect its pass runs (this one, when its parent is the spell)
    // is only marked done, and the pass moves on past a node that goes.
    if (m_param2 == 0 || m_param2 == 1)
        for (CGameEffect* pEffect : EffectsOfParent(pSprite->m_equippedEffects, m_resource))
            pSprite->m_equippedEffects.RemoveEffectObject(pEffect);
    if (m_param2 == 0 || m_param2 == 2)
        for (CGameEffect* pEffect : EffectsOfParent(pSprite->m_aEffects, m_resource))
            pSprite->m_aEffects.RemoveEffectObject(pEffect);
    return 1;
}
