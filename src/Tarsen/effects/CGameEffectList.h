// CGameEffectList.h — a list of effects that a creature owns: those that last while an item is
// equipped, and the timed ones.
#pragma once
#include <memory>
#include <vector>

#include "platform/WinTypes.h"

class CGameEffect;

class CGameEffectList {
public:
    CGameEffectList();
    ~CGameEffectList();
    CGameEffectList(const CGameEffectList&) = delete;
    CGameEffectList& operator=(const CGameEffectList&) = delete;

    // Takes ownership.
    void AddTail(CGameEffect* pEffect);
    // Removes and deletes the first effect equal to the given one (CGameEffect::IsSameAs);
    // FALSE when none is.
    BOOL RemoveMatching(const CGameEffect& effect);
    // Removes and deletes that very effect object; FALSE when the list does not hold it.
    BOOL RemoveEffect(const CGameEffect* pEffect);
    int GetCount() const { return (int)m_aEffects.size(); }
    CGameEffect* GetAt(int nIndex) const;

private:
    std::vector<std::unique_ptr<CGameEffect>> m_aEffects;
};
