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
    // A new entry with the flag (0: a summon Unsummon dismisses, 1: one RemoveCreature
    // clears), for a summoner of the party's side (allegiance 2) in a free entry (either id
    // 0). FALSE when nothing was added.
    BOOL AddSummon(LONG nSummonId, LONG nSummonerId, BYTE nSummonerAllegiance, BYTE nFlags);
    // The creature's entry of flag 0 is cleared and the creature dismissed; FALSE, nothing
    // changed, for any other entry or none.
    // FIXME: the dismissal's visual and the creature's leave come with the summoning effects;
    // until then the creature is noted in m_nLastDismissedId.
    BOOL Unsummon(LONG nSummonId);
    // The creature's entry of flag 1 is cleared; FALSE for any other entry or none.
    BOOL RemoveCreature(LONG nSummonId);
    // The entry of that summoned creature; null when it has none.
    CSummonTableEntry* Find(LONG nSummonId);

    LONG m_nLastDismissedId = -1;
    void Clear();

    CSummonTableEntry m_aEntries[CSUMMONTABLE_ENTRIES];
};
