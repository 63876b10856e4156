// CGameSpriteFootprint.h — the search-map cells a creature has marked, so that they can be
// cleared again; emptied whenever another machine takes the creature over.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CGameSpriteFootprint {
public:
    void Add(LONG nCell) { m_aCells.push_back(nCell); }
    // Forgets every marked cell.
    void Reset() { m_aCells.clear(); }
    size_t GetCount() const { return m_aCells.size(); }

private:
    std::vector<LONG> m_aCells;
};
