// CSpellList.h — a caster's known spells by level. An entry names its spell by its index in one
// of the game's master lookups, so the order of those lookups is part of the saved data. Each
// level keeps its entries in insertion order, the sum of their remaining uses and a shared
// pool; the book keeps one more than the index of its highest level with entries.
#pragma once
#include <array>
#include <vector>

#include "Tarsen/game/CSpellLevelTable.h"
#include "platform/WinTypes.h"

constexpr int CSPELLLIST_NUM_CLASSES = 7;
constexpr DWORD CSPELLLIST_CASTER_CLASS_MASK = 0x6CE; // the bits of the seven casting classes
constexpr DWORD CSPELLLISTENTRY_BYTES = 16;

struct CSpellListEntry {
    DWORD m_nId = 0;        // index in the master lookup of the list's kind
    DWORD m_nMax = 0;       // prepared copies
    DWORD m_nRemaining = 0; // uses left
    DWORD m_nExtra = 0;     // given at creation and kept bit for bit; bit 0 hides it from the action bar
};

class CSpellListLevel {
public:
    // Adds the spell, or raises an existing entry's counts (its extra word stays); refused
    // when the entry would hold more uses than copies.
    BOOL Add(DWORD nId, DWORD nMax, DWORD nRemaining, DWORD nExtra);
    // Lowers the counts (the excess uses go with the copies), or with bAll erases the entry;
    // either way the total falls by the uses that leave. FALSE for nothing to remove.
    BOOL Remove(DWORD nId, BOOL bAll, DWORD nMax, DWORD nRemaining);
    // FALSE for a missing spell or one without copies.
    BOOL RestoreUses(DWORD nId, DWORD nCount, BOOL bFull);
    BOOL ExpendUses(DWORD nId, DWORD nCount, BOOL bAll);
    // The pool, and every entry with it; TRUE.
    BOOL RestorePool(DWORD nCount, BOOL bFull);
    BOOL ExpendPool(DWORD nCount, BOOL bAll);
    // The position of the spell's first entry; FALSE and 0 when absent.
    BOOL Find(DWORD nId, DWORD* pIndex) const;
    // The entry at an index Find gave.
    const CSpellListEntry& GetAt(DWORD nIndex) const;
    DWORD GetCount() const { return (DWORD)m_List.size(); }
    // Back to no entries and an empty pool.
    void Clear();

    std::vector<CSpellListEntry> m_List;
    DWORD m_nRemainingTotal = 0;
    DWORD m_nPoolMax = 0;
    DWORD m_nPool = 0;

private:
    void SetRemaining(CSpellListEntry& entry, DWORD nRemaining);
};

class CSpellList {
public:
    // The level operations on level index nLevel (0-8), which keep m_nHighestLevel. A level of
    // 9 or more comes only from effect and action data: refused with FALSE, no change.
    BOOL Add(DWORD nId, DWORD nLevel, DWORD nMax, DWORD nRemaining, DWORD nExtra);
    BOOL Remove(DWORD nId, DWORD nLevel, BOOL bAll, DWORD nMax, DWORD nRemaining);
    BOOL RestoreUses(DWORD nId, DWORD nLevel, DWORD nCount, BOOL bFull);
    BOOL ExpendUses(DWORD nId, DWORD nLevel, DWORD nCount, BOOL bAll);
    BOOL RestorePool(DWORD nLevel, DWORD nCount, BOOL bFull);
    BOOL ExpendPool(DWORD nLevel, DWORD nCount, BOOL bAll);
    BOOL Find(DWORD nId, DWORD nLevel, DWORD* pIndex) const;
    CSpellListLevel& GetLevel(DWORD nLevel);
    const CSpellListLevel& GetLevel(DWORD nLevel) const;
    // Entries, and uses left, over the levels below m_nHighestLevel.
    DWORD GetNumSpells() const;
    DWORD GetNumUsesLeft() const;
    void Clear();

    std::array<CSpellListLevel, CSPELLLIST_MAX_LEVELS> m_aLevels;
    DWORD m_nHighestLevel = 0;
};
