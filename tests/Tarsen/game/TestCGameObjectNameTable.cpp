// The chained table of script names: keys cut to 32 characters, chains, removal, resizing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CGameVariableTableTest.h"

namespace {

// Exercises a bucketed table of named records through adding, finding, removing, resizing and
// marshalling, with two helpers supplying its input. One builds a record from a name and a value,
// and the other searches for names that collide in a bucket, so that removal can be tried inside a
// chain. The tests lean on the node pointers that Find returns: comparing them before and after a
// resize shows whether nodes were moved or rebuilt. Expected survivors of a shrink are worked out
// with the same static Hash that picked the buckets.
CVariable Named(const std::string& sName, LONG nValue)
{
    CVariable variable;
    variable.SetName(sName.c_str());
    variable.m_intValue = nValue;
    return variable;
}

// Names that share one bucket of a table of nSize buckets.
std::vector<std::string> SameBucket(int nSize, size_t nCount)
{
    // N0 itself is the first match at i = 0. The cap on i ends the search if too few names
    // collide, so callers must check the returned count.
    std::vector<std::string> asNames;
    const std::string sFirst = "N0";
    const DWORD dwBucket = CGameVariableTable::Hash(sFirst.c_str(), 2, nSize);
    for (int i = 0; asNames.size() < nCount && i < 100000; ++i) {
        const std::string sName = "N" + std::to_string(i);
        if (CGameVariableTable::Hash(sName.c_str(), (int)sName.size(), nSize) == dwBucket)
            asNames.push_back(sName);
    }
    return asNames;
}

} // namespace

TEST(CGameObjectNameTable, KeysAndReplacement)
{
    CGameObjectNameTable table(512);
    CVariable variable = Named("my var", 0x10001);
    // FALSE here means a new node, not a failure. An empty key also gives FALSE, so the result
    // alone can't tell the two apart.
    EXPECT_FALSE(table.Add(&variable)); // appended
    EXPECT_STREQ(variable.GetName(), "MYVAR");
    ASSERT_NE(table.Find("MYVAR"), nullptr);
    EXPECT_EQ(table.Find("myvar"), table.Find("MY VAR"));
    CVariable again = Named("MYVAR", 0x20002);
    EXPECT_TRUE(table.Add(&again)); // replaced
    EXPECT_EQ(table.Find("my var")->m_intValue, 0x20002);
    EXPECT_EQ(table.FindWithValue("my var", 0x10001), nullptr);
    EXPECT_NE(table.FindWithValue("my var", 0x20002), nullptr);
    // Empty keys are refused and find nothing.
    CVariable blanks = Named("  ", 1);
    EXPECT_FALSE(table.Add(&blanks));
    EXPECT_EQ(table.Find(""), nullptr);
    EXPECT_FALSE(table.Remove(" ", FALSE, 0));
    // Names are never saved.
    CVariable* pSaved = reinterpret_cast<CVariable*>(0x1234);
    WORD nCount = 7;
    table.Marshal(&pSaved, &nCount);
    EXPECT_EQ(pSaved, nullptr);
    EXPECT_EQ(nCount, 0);
}

TEST(CGameObjectNameTable, CutsLongKeysTo32Characters)
{
    CGameObjectNameTable table(16);
    const std::string s32(32, 'K');
    CVariable variable = Named(s32, 5);
    table.Add(&variable);
    // The 33-character key is cut before the lookup, so it finds the 32-character name.
    const CVariable* pFound = table.Find((s32 + "K").c_str());
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->GetNameLength(), 32);
}

TEST(CGameObjectNameTable, RemovesOneNodeOfAChain)
{
    CGameObjectNameTable table(16);
    const std::vector<std::string> asNames = SameBucket(16, 3);
    ASSERT_EQ(asNames.size(), 3u);
    for (size_t i = 0; i < asNames.size(); ++i) {
        CVariable variable = Named(asNames[i], (LONG)i);
        table.Add(&variable);
    }
    // With TRUE the stored value must match as well as the name; with FALSE the last argument is
    // ignored.
    EXPECT_FALSE(table.Remove(asNames[0].c_str(), TRUE, 5)); // another value: nothing removed
    EXPECT_NE(table.Find(asNames[0].c_str()), nullptr);
    EXPECT_TRUE(table.Remove(asNames[0].c_str(), FALSE, 0)); // the chain's first node
    EXPECT_EQ(table.Find(asNames[0].c_str()), nullptr);
    EXPECT_EQ(table.Find(asNames[1].c_str())->m_intValue, 1);
    EXPECT_EQ(table.Find(asNames[2].c_str())->m_intValue, 2);
    EXPECT_TRUE(table.Remove(asNames[2].c_str(), TRUE, 2));
    EXPECT_FALSE(table.Remove(asNames[2].c_str(), FALSE, 0));
    EXPECT_NE(table.Find(asNames[1].c_str()), nullptr);
}

TEST(CGameObjectNameTable, ResizeMovesNodesSoFoundEntriesStayValid)
{
    CGameObjectNameTable table(512);
    std::vector<CVariable*> apFound;
    for (int i = 0; i < 40; ++i) {
        CVariable variable = Named("OBJ" + std::to_string(i), i);
        table.Add(&variable);
        apFound.push_back(table.Find(("OBJ" + std::to_string(i)).c_str()));
    }
    table.Resize(2048);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(table.Find(("OBJ" + std::to_string(i)).c_str()), apFound[(size_t)i]);
    // Shrinking drops the chains of the buckets that go; the others are hashed again.
    table.Resize(16);
    EXPECT_EQ(table.GetSize(), 16);
    for (int i = 0; i < 40; ++i) {
        const std::string sName = "OBJ" + std::to_string(i);
        // The hash for the old size decides: a chain in bucket 15 of 2048 stays, one in bucket 16
        // is dropped.
        const bool bKept = CGameVariableTable::Hash(sName.c_str(), (int)sName.size(), 2048) < 16;
        EXPECT_EQ(table.Find(sName.c_str()) == apFound[(size_t)i], bKept) << sName;
        EXPECT_EQ(table.Find(sName.c_str()) != nullptr, bKept) << sName;
    }
    table.Clear();
    EXPECT_EQ(table.Find("OBJ0"), nullptr);
    // Makes the next allocation fail, so the resize must leave the 16 buckets in place.
    FailVariableTableAllocations(1);
    table.Resize(64);
    EXPECT_EQ(table.GetSize(), 16);
}
