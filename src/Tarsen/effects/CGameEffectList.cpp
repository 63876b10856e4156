#include "Tarsen/effects/CGameEffectList.h"

#include "Tarsen/effects/CGameEffect.h"

CGameEffectList::CGameEffectList() = default;

CGameEffectList::~CGameEffectList() = default;

void CGameEffectList::AddTail(CGameEffect* pEffect)
{
    if (pEffect != nullptr)
        m_aEffects.emplace_back(pEffect);
}

BOOL CGameEffectList::RemoveMatching(const CGameEffect& effect)
{
    for (auto it = m_aEffects.begin(); it != m_aEffects.end(); ++it) {
        if ((*it)->IsSameAs(effect)) {
            m_aEffects.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CGameEffectList::RemoveEffect(const CGameEffect* pEffect)
{
    for (auto it = m_aEffects.begin(); it != m_aEffects.end(); ++it) {
        if (it->get() == pEffect) {
            m_aEffects.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

CGameEffect* CGameEffectList::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_aEffects[(size_t)nIndex].get() : nullptr;
}
