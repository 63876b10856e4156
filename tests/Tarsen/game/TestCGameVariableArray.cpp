// The open-addressing variable table: keys, growth, saving, the hand-over to effects and
// what it does when memory runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CGameVariableTableTest.h"
#include "Tarsen/objects/CGameAIBase.h"

namespace {

// Checks a slot table that stores whole records and grows by doubling, mostly by adding records
// and then reading them back through Find, FindWithValue or Marshal. Marshal lists entries in slot
// order, which lets the tests compare the layout of two tables and not just their contents. A
// small object class stands in as the receiver when the table hands its entries over as effects,
// and that hand-over also serves to leave an emptied slot behind. Allocation failures are armed by
// a call made just before the operation that is meant to fail.
CVariable Named(const char* pszName, LONG nValue)
{
    CVariable variable;
    variable.SetName(pszName);
    variable.m_intValue = nValue;
    return variable;
}

// Keeps the effects handed to it, as a creature does.
class CEffectKeeper : public CGameAIBase {
public:
    // The table hands over raw pointers and keeps no entry for them, so the keeper owns the
    // effects and has to delete them.
    ~CEffectKeeper() override
    {
        for (CGameEffect* pEffect : m_apEffects)
            delete pEffect;
    }
    // Only the effect and its list are recorded; nothing is applied, so the tests see the effect
    // just as the table filled it in.
    void AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply) override
    {
        m_apEffects.push_back(pEffect);
        m_anLists.push_back(nList);
    }
    std::vector<CGameEffect*> m_apEffects;
    std::vector<BYTE> m_anLists;
};

} // namespace

TEST(CGameVariableArray, KeysIgnoreBlanksAndCase)
{
    CGameVariableArray table(512);
    CVariable variable = Named("my var", 7);
    EXPECT_TRUE(table.Add(&variable));
    EXPECT_STREQ(variable.GetName(), "MYVAR"); // written back into the caller's record
    ASSERT_NE(table.Find("MYVAR"), nullptr);
    EXPECT_EQ(table.Find("M y V a R"), table.Find("myvar"));
    EXPECT_EQ(table.Find("MYVAR")->m_intValue, 7);
    EXPECT_EQ(table.FindWithValue("my var", 7), table.Find("MYVAR"));
    EXPECT_EQ(table.FindWithValue("my var", 8), nullptr);
    EXPECT_EQ(table.Find("MYVARS"), nullptr);
    // The empty key finds nothing, so no caller writes a record without a name.
    EXPECT_EQ(table.Find(""), nullptr);
    // Blanks are dropped before the lookup, so this is the empty key again.
    EXPECT_EQ(table.Find("   "), nullptr);
    CVariable empty;
    EXPECT_FALSE(table.Add(&empty));
    CVariable blanks = Named("   ", 3);
    // The result of this add is left unchecked; the count of 1 below shows that only MYVAR gets
    // marshalled.
    table.Add(&blanks);
    WORD nCount = 0;
    CVariable* pSaved = nullptr;
    // Marshal allocates the array it returns, and the caller must release it with delete[].
    table.Marshal(&pSaved, &nCount);
    EXPECT_EQ(nCount, 1);
    delete[] pSaved;
}

TEST(CGameVariableArray, FullNamesAndLongKeys)
{
    CGameVariableArray table(16);
    const std::string s32(32, 'Q');
    CVariable variable = Named(s32.c_str(), 32);
    table.Add(&variable);
    CVariable* pFound = table.Find(s32.c_str());
    ASSERT_NE(pFound, nullptr);
    // A 32-character name fills its field completely, so its length has to be bounded by the field
    // and not found by looking for a terminator.
    EXPECT_EQ(pFound->GetNameLength(), 32); // no terminator inside the field
    // The key is compared whole: 33 characters never match a stored name.
    EXPECT_EQ(table.Find((s32 + "Q").c_str()), nullptr);
}

TEST(CGameVariableArray, AddOverwritesEveryFieldOfTheEntry)
{
    CGameVariableArray table(16);
    CVariable first = Named("DOOR", 1);
    first.SetText("old");
    first.m_realValue = 1.5;
    first.m_nFirstShort = 1;
    first.m_nSecondShort = 2;
    first.m_dwExtraLong = 3;
    table.Add(&first);
    // Only the value and the text are set here. The other fields keep their zero defaults, and
    // these must replace the 1.5, 1, 2 and 3 of the first record.
    CVariable second = Named("door", 9);
    second.SetText("new");
    table.Add(&second);
    const CVariable* pEntry = table.Find("DOOR");
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->m_intValue, 9);
    EXPECT_STREQ(pEntry->GetText(), "new");
    EXPECT_EQ(pEntry->m_realValue, 0.0);
    EXPECT_EQ(pEntry->m_nFirstShort, 0);
    EXPECT_EQ(pEntry->m_nSecondShort, 0);
    EXPECT_EQ(pEntry->m_dwExtraLong, 0u);
}

TEST(CGameVariableArray, AFullTableDoublesAndKeepsEveryEntry)
{
    CGameVariableArray table(16);
    for (int i = 0; i < 17; ++i) {
        CVariable variable = Named(("VAR" + std::to_string(i)).c_str(), i);
        EXPECT_TRUE(table.Add(&variable));
        // The table grows only when a name finds no free slot: 16 entries fill it at size 16, and
        // the 17th add (i = 16) takes it to 32.
        EXPECT_EQ(table.GetSize(), i < 16 ? 16 : 32);
    }
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        const CVariable* pEntry = table.Find(("VAR" + std::to_string(i)).c_str());
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->m_intValue, i);
    }
    // A smaller size still keeps every entry.
    table.Resize(4);
    EXPECT_EQ(table.GetSize(), 32);
    EXPECT_NE(table.Find("VAR16"), nullptr);
}

// Lookups go through an index beside the slots: at every fill, after growing and after a
// clear, each stored name answers its own entry and every other name none.
TEST(CGameVariableArray, EveryNameFindsItsOwnEntryAtEveryFill)
{
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    std::mt19937 random(20261217);
    auto name = [&random]() {
        std::string s;
        // Lengths run from 1 to 32, so no name is cut and two different strings are two different
        // keys.
        const int nLength = 1 + (int)(random() % 32);
        for (int i = 0; i < nLength; ++i)
            s += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"[random() % 37];
        return s;
    };
    for (int nPerMille : {500, 900, 999, 1001}) {
        SCOPED_TRACE(nPerMille);
        CGameVariableArray table(2048);
        // The integer division gives 1024, 1843, 2045 and 2050 entries. The last is two more than
        // the slots, which forces one doubling.
        const int nEntries = 2048 * nPerMille / 1000;
        std::vector<std::string> asStored;
        std::set<std::string> seen;
        while ((int)asStored.size() < nEntries) {
            const std::string s = name();
            if (seen.insert(s).second)
                asStored.push_back(s);
        }
        for (size_t i = 0; i < asStored.size(); ++i) {
            CVariable variable = Named(asStored[i].c_str(), (LONG)i);
            ASSERT_TRUE(table.Add(&variable));
        }
        EXPECT_EQ(table.GetSize(), nPerMille > 1000 ? 4096 : 2048);
        for (size_t i = 0; i < asStored.size(); ++i) {
            CString sAsked(asStored[i]);
            sAsked.MakeLower();
            // The lower-case name with a blank in front makes each lookup fold the key before it
            // is hashed.
            const CVariable* pEntry = table.Find(" " + sAsked);
            ASSERT_NE(pEntry, nullptr) << asStored[i];
            EXPECT_EQ(pEntry->m_intValue, (LONG)i);
            EXPECT_EQ(table.FindWithValue(asStored[i].c_str(), (LONG)i), pEntry);
            EXPECT_EQ(table.FindWithValue(asStored[i].c_str(), (LONG)i + 1), nullptr);
        }
        for (int i = 0; i < 500; ++i) {
            const std::string s = name();
            // A short random name can repeat a stored one, so those are left out of the misses.
            if (seen.count(s) == 0) {
                EXPECT_EQ(table.Find(s.c_str()), nullptr) << s;
            }
        }
        // Clear has to empty the index along with the slots. The add that follows shows that a
        // cleared table takes and finds names again.
        table.Clear();
        EXPECT_EQ(table.Find(asStored[0].c_str()), nullptr);
        CVariable again = Named(asStored[0].c_str(), 7);
        table.Add(&again);
        ASSERT_NE(table.Find(asStored[0].c_str()), nullptr);
        EXPECT_EQ(table.Find(asStored[0].c_str())->m_intValue, 7);
    }
}

TEST(CGameVariableArray, MarshalsInSlotOrderAndClearEmptiesIt)
{
    CGameVariableArray table(512);
    const char* apszNames[] = {"OMEGA", "ALPHA", "GAMMA"};
    for (int i = 0; i < 3; ++i) {
        CVariable variable = Named(apszNames[i], i);
        table.Add(&variable);
    }
    std::vector<std::string> asWant(apszNames, apszNames + 3);
    // Sorting by hash gives the slot order as long as the three names land in different slots, so
    // the expected list needs no knowledge of the probing.
    std::sort(asWant.begin(), asWant.end(), [](const std::string& a, const std::string& b) {
        return CGameVariableTable::Hash(a.c_str(), (int)a.size(), 512) <
               CGameVariableTable::Hash(b.c_str(), (int)b.size(), 512);
    });
    ASSERT_NE(asWant[0], "OMEGA") << "pick names whose slot order differs from their order of adding";
    CVariable* pSaved = nullptr;
    WORD nCount = 0;
    table.Marshal(&pSaved, &nCount);
    ASSERT_EQ(nCount, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(pSaved[i].GetName(), asWant[(size_t)i].c_str());
    delete[] pSaved;

    table.Clear();
    EXPECT_EQ(table.Find("ALPHA"), nullptr);
    CVariable* pUntouched = reinterpret_cast<CVariable*>(0x1234);
    // With nothing to save, the pointer is left as it was and only the count is written. A caller
    // that deletes the array afterwards must therefore start from nullptr.
    table.Marshal(&pUntouched, &nCount);
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(pUntouched, reinterpret_cast<CVariable*>(0x1234));
    EXPECT_EQ(table.GetSize(), 512);
}

// A table that has had no entry emptied finds where an add lands without walking the probe;
// one that has walks it. Both must store every name in the same slot, through overwrites,
// keys cut at 32 characters and a doubling.
TEST(CGameVariableArray, AddsLandInTheSameSlotsWithOrWithoutAHole)
{
    // The 3000 names outgrow 2048 slots, so both tables double while these adds run.
    std::vector<CVariable> aAdds;
    for (int n = 0; n < 3000; ++n)
        aAdds.push_back(Named(("V" + std::to_string(n)).c_str(), n));
    for (int n = 0; n < 40; ++n) {
        aAdds.push_back(Named(("V" + std::to_string(n * 37)).c_str(), -n)); // overwrites
        // Add cuts these 33-character names to the same 32 K's, so all 40 adds write one entry and
        // the last value, 39, stays.
        aAdds.push_back(Named((std::string(32, 'K') + std::to_string(n % 3)).c_str(), n)); // one key
    }
    CGameVariableArray fresh(2048);
    CGameVariableArray holed(2048);
    CVariable lone = Named("LONE", 1);
    holed.Add(&lone);
    CEffectKeeper keeper;
    // Handing LONE over leaves this table without entries but with a slot that was once used,
    // which is the difference from the fresh one.
    holed.MoveToObjectEffects(&keeper);
    ASSERT_EQ(keeper.m_apEffects.size(), 1u);
    for (CGameVariableArray* pTable : {&fresh, &holed})
        for (const CVariable& add : aAdds) {
            // Add writes the folded name back into the record it is given, so each table gets its
            // own copy of the input.
            CVariable variable = add;
            ASSERT_TRUE(pTable->Add(&variable));
        }
    auto saved = [](CGameVariableArray& table) {
        CVariable* pSaved = nullptr;
        WORD nCount = 0;
        table.Marshal(&pSaved, &nCount);
        std::vector<std::pair<std::string, LONG>> aEntries;
        for (WORD i = 0; i < nCount; ++i)
            aEntries.emplace_back(pSaved[i].GetName().GetString(), pSaved[i].m_intValue);
        delete[] pSaved;
        return aEntries;
    };
    const auto aFresh = saved(fresh);
    // 3000 V names and the single K key; the other overwrites add nothing, and LONE has already
    // left the second table.
    EXPECT_EQ(aFresh.size(), 3001u);
    EXPECT_EQ(aFresh, saved(holed));
    EXPECT_EQ(fresh.GetSize(), holed.GetSize());
    EXPECT_EQ(fresh.Find("V37")->m_intValue, -1);
    EXPECT_EQ(fresh.Find(std::string(32, 'K').c_str())->m_intValue, 39);
}

TEST(CGameVariableArray, HandsItsEntriesToTheObjectAsEffects)
{
    CGameVariableArray table(16);
    CVariable variable = Named("LOCAL", 42);
    // The text is split over three resource names of 8 characters: 8, 8 and the remaining 4, read
    // back in upper case.
    variable.SetText("abcdefghijklmnopqrst"); // 20 characters
    variable.m_realValue = 2.9;
    variable.m_nFirstShort = 0xFFFF;
    variable.m_nSecondShort = 7;
    variable.m_dwExtraLong = 99;
    table.Add(&variable);
    CEffectKeeper keeper;
    keeper.m_id = 0x10005;
    keeper.m_pos = {30, 40};
    table.MoveToObjectEffects(&keeper);
    ASSERT_EQ(keeper.m_apEffects.size(), 1u);
    const CGameEffect& effect = *keeper.m_apEffects[0];
    EXPECT_EQ(keeper.m_anLists[0], 1);
    EXPECT_EQ(effect.m_opcode, CGAMEEFFECT_OPCODE_LOCAL_VARIABLE);
    // The length of 5 is passed explicitly, so the comparison doesn't rely on a terminator in the
    // effect's name field.
    EXPECT_STREQ(CString(effect.m_variableName, 5), "LOCAL");
    EXPECT_EQ(effect.m_param1, 42);
    EXPECT_EQ(effect.m_param2, 99u);
    EXPECT_EQ(effect.m_timing, 1u);
    // A sign-extended short would arrive as 0xFFFFFFFF.
    EXPECT_EQ(effect.m_flags, 0xFFFFu); // zero-extended
    EXPECT_EQ(effect.m_param3, 7);
    // The real value 2.9 is truncated, not rounded.
    EXPECT_EQ(effect.m_param4, 2);
    EXPECT_STREQ(effect.m_resource.FormatResRef(), "ABCDEFGH");
    EXPECT_STREQ(effect.m_resource2.FormatResRef(), "IJKLMNOP");
    EXPECT_STREQ(effect.m_resource3.FormatResRef(), "QRST");
    // The source position and id come from the receiving object, while the target stays at -1, -1.
    EXPECT_EQ(effect.m_sourceX, 30);
    EXPECT_EQ(effect.m_sourceY, 40);
    EXPECT_EQ(effect.m_sourceId, 0x10005);
    EXPECT_EQ(effect.m_targetX, -1);
    EXPECT_EQ(effect.m_targetY, -1);
    // The entries are moved, not copied: the name is gone from the table and Marshal counts 0.
    EXPECT_EQ(table.Find("LOCAL"), nullptr);
    WORD nCount = 1;
    CVariable* pSaved = nullptr;
    table.Marshal(&pSaved, &nCount);
    EXPECT_EQ(nCount, 0);
}

TEST(CGameVariableArray, KeepsItsStorageWhenMemoryRunsOut)
{
    CGameVariableArray table(16);
    CVariable variable = Named("KEPT", 5);
    table.Add(&variable);
    FailVariableTableAllocations(1);
    // The old slots may be given up only once the new ones exist, or KEPT would be lost here.
    table.Resize(64);
    EXPECT_EQ(table.GetSize(), 16);
    ASSERT_NE(table.Find("KEPT"), nullptr);
    // A full table that cannot grow refuses the next name and keeps the others.
    for (int i = 0; table.GetSize() == 16 && i < 15; ++i) {
        CVariable filler = Named(("F" + std::to_string(i)).c_str(), i);
        EXPECT_TRUE(table.Add(&filler));
    }
    FailVariableTableAllocations(1);
    CVariable extra = Named("EXTRA", 1);
    EXPECT_FALSE(table.Add(&extra));
    EXPECT_EQ(table.GetSize(), 16);
    EXPECT_EQ(table.Find("KEPT")->m_intValue, 5);
    // A table made without storage takes some on its first Add.
    FailVariableTableAllocations(1);
    // The constructor's own allocation fails, which leaves size 0. Find must cope with having no
    // slots, and the first Add then allocates the 16 asked for here.
    CGameVariableArray none(16);
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(none.Find("KEPT"), nullptr);
    EXPECT_TRUE(none.Add(&variable));
    EXPECT_EQ(none.GetSize(), 16);
    // The failure count is kept outside the tables, so it is set back to 0 before other tests
    // allocate.
    FailVariableTableAllocations(0);
}
