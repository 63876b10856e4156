// CSummonTable.h — the party's summon table: six entries of the two object ids
// of a summoned creature and its summoner, and a flag byte. One table for the
// game.
#pragma once
#include "platform/WinTypes.h"

class CGameSprite;

constexpr int CSUMMONTABLE_ENTRIES = 6;

struct CSummonTableEntry {
    LONG nSummonId = 0;
    LONG nSummonerId = 0;
    BYTE nFlags = 0;
};

class CSummonTable {
public:
    static CSummonTable& GetInstance();

    // A creature entering an area with its summon slot byte set (1-6) becomes that entry's
    // summon with its flag; both bytes are cleared. A slot past the table (creature data
    // name it) changes no entry.
    void AddCreature(CGameSprite& sprite);
    // Entries whose two ids are both set.
    int CountUsed() const;
    void Clear();

    CSummonTableEntry m_aEntries[CSUMMONTABLE_ENTRIES];
};
