// The spell-list counters: merging adds, removals that take the excess uses with the copies,
// pools that carry every entry, and the highest-level mark that counts stop at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tarsen/game/CSpellList.h"

namespace {

// Runs add, remove, restore and expend operations on a single spell level and then on the whole
// list, and compares the counters that result. A row's set-up fills a fresh object, its operation
// returns a BOOL, and only then is the state read. For a level, the entries are copied into plain
// records that can be compared and printed; for the list, the mark and the spell count are enough.
// Refused operations are checked as closely as accepted ones, since they must leave the state as
// it was.
struct SpellListEntry {
    DWORD nId, nMax, nRemaining, nExtra;
    // Compares the extra word too, which SpellListDescribe leaves out.
    bool operator==(const SpellListEntry& other) const
    {
        return nId == other.nId && nMax == other.nMax && nRemaining == other.nRemaining && nExtra == other.nExtra;
    }
};

// Keeps the list's own order, so a comparison also fails when entries have changed places.
std::vector<SpellListEntry> EntriesOf(const CSpellListLevel& level)
{
    std::vector<SpellListEntry> aEntries;
    for (const CSpellListEntry& entry : level.m_List)
        aEntries.push_back({entry.m_nId, entry.m_nMax, entry.m_nRemaining, entry.m_nExtra});
    return aEntries;
}

// Serves only to make a failure readable: an entry prints as {id,copies,uses}, for example
// {7,2,2}.
std::string SpellListDescribe(const std::vector<SpellListEntry>& aEntries)
{
    std::string s;
    for (const SpellListEntry& e : aEntries)
        s += "{" + std::to_string(e.nId) + "," + std::to_string(e.nMax) + "," + std::to_string(e.nRemaining) + "}";
    return s;
}

} // namespace

TEST(CSpellListLevel, OperationsKeepEntriesTotalAndPool)
{
    struct Case {
        const char* pszName;
        std::function<void(CSpellListLevel&)> setUp;
        std::function<BOOL(CSpellListLevel&)> operation;
        BOOL bResult;
        std::vector<SpellListEntry> aEntries;
        // The uses left, summed over the entries: 3 + 2 + 1 = 6 in the full pool row. Copies do
        // not count towards it.
        DWORD nTotal;
        DWORD nPool;
    };
    // Leaves one entry {7, 2, 2} with extra word 0x80000001; the second add's 0 does not replace
    // it.
    auto twoOfSeven = [](CSpellListLevel& l) {
        l.Add(7, 1, 1, 0x80000001);
        l.Add(7, 1, 1, 0);
    };
    // Limits worth tracing: adding 0 copies and 3 uses to {7, 2, 2} would give 5 uses for 2
    // copies, so it is refused, while a new entry may start as {3, 0, 2}. With a pool of 3,
    // entries of 4, 2 and 0 copies end with 3, 2 and 1 uses: the last keeps the use it had.
    // Spending 1 of 3 writes 2 into both entries, even the one with a single copy. Restoring
    // 0xFFFFFFFF to 1 use would wrap to 0 in 32 bits; it must stop at the 3 copies.
    const Case aCases[] = {
        {"two adds merge, the first extra word stays", twoOfSeven, [](CSpellListLevel&) { return TRUE; }, TRUE,
         {{7, 2, 2, 0x80000001}}, 2, 0},
        {"an add leaving more uses than copies is refused", twoOfSeven, [](CSpellListLevel& l) { return l.Add(7, 0, 3, 0); },
         FALSE, {{7, 2, 2, 0x80000001}}, 2, 0},
        {"a new entry may hold more uses than copies", [](CSpellListLevel&) {},
         [](CSpellListLevel& l) { return l.Add(3, 0, 2, 0); }, TRUE, {{3, 0, 2, 0}}, 2, 0},
        {"an add past the 32-bit top is refused", [](CSpellListLevel& l) { l.Add(3, 0xFFFFFFFF, 1, 0); },
         [](CSpellListLevel& l) { return l.Add(3, 1, 0, 0); }, FALSE, {{3, 0xFFFFFFFF, 1, 0}}, 1, 0},
        {"removing a copy takes its excess use", twoOfSeven, [](CSpellListLevel& l) { return l.Remove(7, FALSE, 1, 0); },
         TRUE, {{7, 1, 1, 0x80000001}}, 1, 0},
        {"removing nothing is refused", twoOfSeven, [](CSpellListLevel& l) { return l.Remove(7, FALSE, 0, 0); }, FALSE,
         {{7, 2, 2, 0x80000001}}, 2, 0},
        {"removing a missing spell is refused", twoOfSeven, [](CSpellListLevel& l) { return l.Remove(8, TRUE, 0, 0); },
         FALSE, {{7, 2, 2, 0x80000001}}, 2, 0},
        {"remove all erases, later entries keep their order, the uses leave the total",
         [](CSpellListLevel& l) { l.Add(1, 1, 1, 0); l.Add(2, 3, 3, 0); l.Add(4, 1, 0, 0); },
         [](CSpellListLevel& l) { return l.Remove(2, TRUE, 0, 0); }, TRUE, {{1, 1, 1, 0}, {4, 1, 0, 0}}, 1, 0},
        {"restoring a spell without copies is refused", [](CSpellListLevel& l) { l.Add(5, 0, 0, 0); },
         [](CSpellListLevel& l) { return l.RestoreUses(5, 1, TRUE); }, FALSE, {{5, 0, 0, 0}}, 0, 0},
        {"restoring holds at the copies without wrapping", [](CSpellListLevel& l) { l.Add(5, 3, 1, 0); },
         [](CSpellListLevel& l) { return l.RestoreUses(5, 0xFFFFFFFF, FALSE); }, TRUE, {{5, 3, 3, 0}}, 3, 0},
        {"expending past nothing holds at 0", [](CSpellListLevel& l) { l.Add(5, 3, 2, 0); },
         [](CSpellListLevel& l) { return l.ExpendUses(5, 0x80000001, FALSE); }, TRUE, {{5, 3, 0, 0}}, 0, 0},
        {"expending a missing spell is refused", [](CSpellListLevel&) {},
         [](CSpellListLevel& l) { return l.ExpendUses(5, 1, TRUE); }, FALSE, {}, 0, 0},
        {"a full pool carries every entry up to its copies",
         [](CSpellListLevel& l) { l.Add(1, 4, 0, 0); l.Add(2, 2, 0, 0); l.Add(3, 0, 1, 0); l.m_nPoolMax = 3; },
         [](CSpellListLevel& l) { return l.RestorePool(0, TRUE); }, TRUE, {{1, 4, 3, 0}, {2, 2, 2, 0}, {3, 0, 1, 0}}, 6, 3},
        {"restoring the pool holds at its maximum", [](CSpellListLevel& l) { l.m_nPoolMax = 3; l.m_nPool = 2; },
         [](CSpellListLevel& l) { return l.RestorePool(0xFFFFFFFF, FALSE); }, TRUE, {}, 0, 3},
        {"spending the pool sets every entry to it",
         [](CSpellListLevel& l) { l.Add(1, 1, 1, 0); l.Add(2, 5, 3, 0); l.m_nPoolMax = 3; l.m_nPool = 3; },
         [](CSpellListLevel& l) { return l.ExpendPool(1, FALSE); }, TRUE, {{1, 1, 2, 0}, {2, 5, 2, 0}}, 4, 2},
        {"spending the pool below nothing holds at 0", [](CSpellListLevel& l) { l.Add(1, 2, 2, 0); l.m_nPool = 1; },
         [](CSpellListLevel& l) { return l.ExpendPool(5, FALSE); }, TRUE, {{1, 2, 0, 0}}, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpellListLevel level;
        c.setUp(level);
        EXPECT_EQ(c.operation(level), c.bResult);
        EXPECT_EQ(SpellListDescribe(EntriesOf(level)), SpellListDescribe(c.aEntries));
        // Catches what the printed form above cannot: two entries that differ only in their extra
        // word.
        EXPECT_TRUE(EntriesOf(level) == c.aEntries);
        // The level stores this sum beside its entries, so an operation that changes uses has to
        // update both.
        EXPECT_EQ(level.m_nRemainingTotal, c.nTotal);
        EXPECT_EQ(level.m_nPool, c.nPool);
    }
}

TEST(CSpellList, HighestLevelFollowsTheTopLevel)
{
    struct Case {
        const char* pszName;
        std::function<void(CSpellList&)> setUp;
        std::function<BOOL(CSpellList&)> operation;
        BOOL bResult;
        // One more than the highest level that has entries, and 0 for an empty list: a spell at
        // level 4 gives 5.
        DWORD nHighest;
        DWORD nSpells;
    };
    // List calls take the spell first and the level second. With spells at levels 1 and 4 the mark
    // is 5; removing the upper one passes the empty levels 3 and 2 and stops at 2, one above level
    // 1. An entry whose counts have dropped to 0 still holds the mark and still counts as a spell.
    // The last row adds straight to level 5, which does not move the mark, so GetNumSpells finds 1
    // and not 2.
    const Case aCases[] = {
        {"removing the only top entry lowers it to nothing", [](CSpellList& l) { l.Add(1, 4, 1, 1, 0); },
         [](CSpellList& l) { return l.Remove(1, 4, TRUE, 0, 0); }, TRUE, 0, 0},
        {"removing from a lower level keeps it",
         [](CSpellList& l) { l.Add(1, 2, 1, 1, 0); l.Add(2, 4, 1, 1, 0); },
         [](CSpellList& l) { return l.Remove(1, 2, TRUE, 0, 0); }, TRUE, 5, 1},
        {"removing the top walks down to the next level with entries",
         [](CSpellList& l) { l.Add(1, 1, 1, 1, 0); l.Add(2, 4, 1, 1, 0); },
         [](CSpellList& l) { return l.Remove(2, 4, TRUE, 0, 0); }, TRUE, 2, 1},
        {"a level at or above the mark holds nothing", [](CSpellList& l) { l.Add(1, 1, 1, 1, 0); },
         [](CSpellList& l) { return l.Remove(1, 3, TRUE, 0, 0); }, FALSE, 2, 1},
        {"a level of 9 from data is refused", [](CSpellList&) {},
         [](CSpellList& l) { return l.Add(1, 9, 1, 1, 0); }, FALSE, 0, 0},
        {"a removal with counts leaves an empty entry and the mark",
         [](CSpellList& l) { l.Add(1, 3, 1, 1, 0); },
         [](CSpellList& l) { return l.Remove(1, 3, FALSE, 1, 1); }, TRUE, 4, 1},
        {"counts stop at the mark", [](CSpellList& l) { l.Add(1, 0, 1, 1, 0); l.m_aLevels[5].Add(9, 1, 1, 0); },
         [](CSpellList&) { return TRUE; }, TRUE, 1, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpellList list;
        c.setUp(list);
        EXPECT_EQ(c.operation(list), c.bResult);
        EXPECT_EQ(list.m_nHighestLevel, c.nHighest);
        EXPECT_EQ(list.GetNumSpells(), c.nSpells);
    }
}
