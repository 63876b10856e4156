// CSpellLevelTable.h — the spells of one caster or domain by level: nine lists of
// {master index, level}, and the highest level that has a spell (0 when none).
#pragma once
#include "Tarsen/game/CResRefLookup.h"

constexpr int CSPELLLIST_MAX_LEVELS = 9;

class CSpellLevelTable {
public:
    CResRefLookup m_aLevels[CSPELLLIST_MAX_LEVELS];
    DWORD m_nHighestLevel = 0;
};
