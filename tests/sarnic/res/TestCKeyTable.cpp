// The key table: hash slots, one slot per name and type, growth, removal inside clusters,
// and the names loose files are listed under.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "sarnic/res/CKeyTable.h"
#include "sarnic/res/CRes.h"
#include "support/CountingRes.h"
#include "support/TestApplication.h"
#include "support/TestSarnic.h"

namespace fs = std::filesystem;

namespace {

// Used slots are counted by walking the whole table, so a slot left occupied after a removal or a
// move shows up in the count.
DWORD CountUsedSlots(const CKeyTable& table)
{
    DWORD nUsed = 0;
    for (DWORD i = 0; i < table.GetTableSize(); ++i)
        if (!table.GetSlot(i)->IsFree())
            ++nUsed;
    return nUsed;
}

// A distinct eight-character-or-shorter name per number.
CResRef NumberedName(int n)
{
    // The name stays within eight characters while n has at most seven digits. The tests go no
    // higher than 999999.
    return CResRef(("K" + std::to_string(n)).c_str());
}

} // namespace

// The slot numbers themselves are pinned. Add and Find would still agree with each other after a
// change to the hash, so the other tests could pass where this one fails. The table size is an
// input too, which is why entries have to be placed anew when the table grows.
TEST(CKeyTable, HashesNameAndTypeToTheirSlot)
{
    struct Case {
        const char* pszName;
        LPCSTR pszResRef;
        WORD nType;
        DWORD nSize;
        DWORD nSlot;
    };
    const Case aCases[] = {
        {"one letter", "A", 1, 1024, 63},
        {"two letters, type 0", "AB", 0, 1024, 858},
        {"eight letters, products wrap", "ZZZZZZZZ", 0xFFFF, 12788, 6796},
        {"area name in a loaded table", "AR0601", 1010, 1082, 1042},
        {"byte above 0x7F counts unsigned", "\xE9", 1, 1024, 117},
        {"grown table", "ABC", 1000, 1152, 802},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CKeyTable::Hash(CResRef(c.pszResRef), c.nType, c.nSize), c.nSlot);
    }
}

// Names match without regard to case, so adding "abc" overwrites the locator stored for "ABC" and
// takes no second slot. Type 1001 under the same name is a separate entry, which makes two used
// slots. An empty name is refused.
TEST(CKeyTable, KeepsOneSlotPerNameAndType)
{
    CKeyTable table;
    ASSERT_TRUE(table.AllocTable(CKEYTABLE_BASE_SLOTS));
    EXPECT_TRUE(table.Add(CResRef("ABC"), 1000, 0x00100005));
    EXPECT_TRUE(table.Add(CResRef("abc"), 1000, 0x00200007));
    EXPECT_TRUE(table.Add(CResRef("ABC"), 1001, 0x00300001));
    EXPECT_FALSE(table.Add(CResRef(""), 1000, 0x00300001));
    EXPECT_EQ(CountUsedSlots(table), 2u);

    CKeyTableEntry* pEntry = table.Find(CResRef("ABC"), 1000);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->nLocator, 0x00200007u);
    ASSERT_NE(table.Find(CResRef("ABC"), 1001), nullptr);
    EXPECT_EQ(table.Find(CResRef("ABC"), 1001)->nLocator, 0x00300001u);
    EXPECT_EQ(table.Find(CResRef("ABC"), 1002), nullptr);
    EXPECT_EQ(table.Find(CResRef("ABCD"), 1000), nullptr);
    // Most slots are free at this point, and the empty name with CKEYTABLE_NO_TYPE must still not
    // be answered with one of them.
    EXPECT_EQ(table.Find(CResRef(""), CKEYTABLE_NO_TYPE), nullptr);
}

// Adding a known name and type again changes the locator in the slot. What happens to the object
// attached there depends on whether the table is loaded, whether the object is demanded and
// whether the locator differs. An idle object is dumped and follows at once. A demanded one keeps
// its old locator and is flagged with CRES_REPOINT.
TEST(CKeyTable, MovesAnObjectToItsNewLocation)
{
    struct Case {
        const char* pszName;
        BOOL bLoaded;
        LONG nDemands;
        DWORD nNewLocator;
        int nDumps;
        BOOL bRepoint;
        DWORD nObjectLocator;
    };
    const DWORD nOld = 0x00100005, nNew = CKeyTableDirectoryLocator(0);
    const Case aCases[] = {
        {"idle object is dumped and re-pointed now", TRUE, 0, nNew, 1, FALSE, nNew},
        {"demanded object waits for its last release", TRUE, 2, nNew, 0, TRUE, nOld},
        {"same location changes nothing", TRUE, 0, nOld, 0, FALSE, nOld},
        {"table still loading leaves objects alone", FALSE, 0, nNew, 0, FALSE, nOld},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CKeyTable table;
        ASSERT_TRUE(table.AllocTable(CKEYTABLE_BASE_SLOTS));
        ASSERT_TRUE(table.Add(CResRef("SWORD"), 1005, nOld));
        CKeyTableEntry* pEntry = table.Find(CResRef("SWORD"), 1005);
        // The count of 3 is an arbitrary mark that has to survive the second Add, as does the
        // attached object.
        pEntry->nRefCount = 3;
        CCountingRes* pRes = AttachCountingRes(pEntry, c.nDemands);
        // The flag is set after the first Add, so it governs just the Add that moves the entry.
        table.m_bLoaded = c.bLoaded;

        ASSERT_TRUE(table.Add(CResRef("SWORD"), 1005, c.nNewLocator));
        EXPECT_EQ(table.Find(CResRef("SWORD"), 1005), pEntry);
        EXPECT_EQ(pEntry->pRes, pRes);
        EXPECT_EQ(pEntry->nRefCount, 3);
        // The slot takes the new locator in all four cases, even where the object below still
        // holds the old one.
        EXPECT_EQ(pEntry->nLocator, c.nNewLocator);
        EXPECT_EQ(pRes->m_nDumps, c.nDumps);
        // The masked bit is turned into TRUE or FALSE first, since the raw flag value need not
        // equal TRUE.
        EXPECT_EQ(pRes->m_dwFlags & CRES_REPOINT ? TRUE : FALSE, c.bRepoint);
        EXPECT_EQ(pRes->m_nLocator, c.nObjectLocator);
    }
}

TEST(CKeyTable, GrowsBy128WhenFullAndFindsEveryEntry)
{
    CKeyTable table;
    ASSERT_TRUE(table.AllocTable(CKEYTABLE_BASE_SLOTS));
    // Enough entries for two growths. The first CKEYTABLE_BASE_SLOTS fill the table, the next one
    // makes it grow, the following ones fill it again, and the last one forces the second growth.
    const int nEntries = CKEYTABLE_BASE_SLOTS + CKEYTABLE_GROWTH + 1;
    CCountingRes* pRes = nullptr;
    for (int i = 0; i < nEntries; ++i) {
        // The locator is the entry's own number, so a lookup that lands on the wrong slot after a
        // growth is noticed. The types run through 1000, 1001 and 1002, and the later lookups must
        // use the same formula.
        ASSERT_TRUE(table.Add(NumberedName(i), (WORD)(1000 + i % 3), (DWORD)i));
        // The object is attached before the first growth so that it has to move through both. The
        // slot pointer is not kept beyond this block, because growth moves the entries. The object
        // pointer stays the same.
        if (i == 0) {
            CKeyTableEntry* pFirst = table.Find(NumberedName(0), 1000);
            pFirst->nRefCount = 7;
            pRes = AttachCountingRes(pFirst);
        }
        // The last free slot has just been taken. A full table is allowed, and growth waits for
        // the next new entry.
        if (i == CKEYTABLE_BASE_SLOTS - 1) {
            EXPECT_EQ(table.GetTableSize(), (DWORD)CKEYTABLE_BASE_SLOTS) << "grew before it was full";
        }
        if (i == CKEYTABLE_BASE_SLOTS) {
            EXPECT_EQ(table.GetTableSize(), (DWORD)(CKEYTABLE_BASE_SLOTS + CKEYTABLE_GROWTH));
        }
    }
    EXPECT_EQ(table.GetTableSize(), (DWORD)(CKEYTABLE_BASE_SLOTS + 2 * CKEYTABLE_GROWTH));
    EXPECT_EQ(CountUsedSlots(table), (DWORD)nEntries);
    for (int i = 0; i < nEntries; ++i) {
        CKeyTableEntry* pEntry = table.Find(NumberedName(i), (WORD)(1000 + i % 3));
        ASSERT_NE(pEntry, nullptr) << "entry " << i;
        EXPECT_EQ(pEntry->nLocator, (DWORD)i);
        EXPECT_EQ(pEntry->bListed, 1);
    }
    // The object travels with its slot, and its back pointer follows.
    CKeyTableEntry* pFirst = table.Find(NumberedName(0), 1000);
    EXPECT_EQ(pFirst->pRes, pRes);
    EXPECT_EQ(pRes->m_pKeyEntry, pFirst);
    EXPECT_EQ(pFirst->nRefCount, 7);
    EXPECT_EQ(pRes->m_nDumps, 0);
}

// Emptying a slot in the middle of a cluster could cut off entries that were pushed past it, so a
// removal has to keep the rest of the cluster findable. The first part removes each entry of a
// built cluster in turn, and the second drains a crowded random table.
TEST(CKeyTable, RemovingAnEntryKeepsEveryOtherReachable)
{
    // Names whose homes build one cluster that wraps from the last slot to the first, with
    // an entry whose home lies inside the cluster.
    const DWORD nSize = 17;
    // If each entry takes the first free slot from its home onwards, these ten land in slots 14,
    // 15, 16, 0, 1, 2, 3, 4, 5 and 6. The entry with home 3 then sits in 5 and the one with home 2
    // in 6, so entries of different homes are interleaved and the order of this list matters.
    const DWORD aHomes[] = {14, 14, 15, 16, 16, 0, 0, 1, 3, 2};
    std::vector<CResRef> aNames;
    std::vector<bool> aTaken(2000, false);
    for (DWORD nHome : aHomes) {
        size_t n = 0;
        // Numbers are tried upwards until a name has the wanted home. aTaken keeps two entries
        // with the same home from getting the same name, and the bound is tested before the index
        // is used.
        while (n < aTaken.size() && (aTaken[n] || CKeyTable::Home(NumberedName((int)n), 1, nSize) != nHome))
            ++n;
        ASSERT_LT(n, aTaken.size()) << "no name for slot " << nHome;
        aTaken[n] = true;
        aNames.push_back(NumberedName((int)n));
    }
    // A failed ASSERT inside the lambda leaves the lambda and not the test. The locator is the
    // index in aNames, which the checks after a removal rely on.
    auto fill = [&](CKeyTable& table) {
        ASSERT_TRUE(table.AllocTable(nSize));
        for (size_t i = 0; i < aNames.size(); ++i) {
            ASSERT_TRUE(table.Add(aNames[i], 1, (DWORD)i));
            AttachCountingRes(table.Find(aNames[i], 1));
        }
    };
    // Each round starts from a freshly filled table, so every entry is removed once from the
    // complete cluster.
    for (size_t nRemoved = 0; nRemoved < aNames.size(); ++nRemoved) {
        SCOPED_TRACE("removing entry " + std::to_string(nRemoved));
        CKeyTable table;
        fill(table);
        // The homes were worked out for 17 slots, so the cluster is the intended one only if the
        // table has not grown.
        EXPECT_EQ(table.GetTableSize(), nSize);
        EXPECT_TRUE(table.Remove(aNames[nRemoved], 1));
        EXPECT_EQ(table.Find(aNames[nRemoved], 1), nullptr);
        EXPECT_FALSE(table.Remove(aNames[nRemoved], 1));
        EXPECT_EQ(CountUsedSlots(table), (DWORD)aNames.size() - 1);
        for (size_t i = 0; i < aNames.size(); ++i) {
            if (i == nRemoved)
                continue;
            CKeyTableEntry* pEntry = table.Find(aNames[i], 1);
            ASSERT_NE(pEntry, nullptr) << "entry " << i;
            EXPECT_EQ(pEntry->nLocator, (DWORD)i);
            // An entry that was shifted to close the gap must take its object along, and the
            // object must point back to the new slot.
            EXPECT_EQ(pEntry->pRes->m_pKeyEntry, pEntry);
        }
    }

    // Random names removed in random order from a nearly full table, where clusters are long.
    std::mt19937 random(20261215);
    CKeyTable table;
    ASSERT_TRUE(table.AllocTable(64));
    std::vector<CResRef> aLive;
    for (int i = 0; i < 60; ++i) {
        aLive.push_back(NumberedName((int)(random() % 1000000)));
        ASSERT_TRUE(table.Add(aLive.back(), 2, 0));
    }
    // The random numbers may repeat, and Add keeps one slot for a repeated name. A second Remove
    // of that name would return FALSE and fail the test, so duplicates are taken out first.
    // std::unique drops just neighbouring equals, hence the sort, and the shuffle afterwards
    // undoes the order.
    std::sort(aLive.begin(), aLive.end(), [](const CResRef& a, const CResRef& b) {
        return std::string(a.GetResRefBuffer()) < std::string(b.GetResRefBuffer());
    });
    aLive.erase(std::unique(aLive.begin(), aLive.end()), aLive.end());
    std::shuffle(aLive.begin(), aLive.end(), random);
    while (!aLive.empty()) {
        ASSERT_TRUE(table.Remove(aLive.back(), 2));
        aLive.pop_back();
        // All remaining names are looked up after each removal, so a lost entry is reported at the
        // removal that lost it. With 60 names this is at most 1770 lookups.
        for (const CResRef& name : aLive)
            ASSERT_NE(table.Find(name, 2), nullptr) << name.GetResRefBuffer() << " lost";
    }
    EXPECT_EQ(CountUsedSlots(table), 0u);
}

TEST(CKeyTable, FindsEveryEntryOfAFullTableOfAnySize)
{
    // Sizes below, at and just above the group of slot tags a probe compares at once, so that
    // probes wrap past the last slot inside one group, several times in the smallest tables.
    const DWORD anSizes[] = {1, 2, 7, 15, 16, 17, 33};
    std::mt19937 random(20261215);
    for (DWORD nSize : anSizes) {
        SCOPED_TRACE("size " + std::to_string(nSize));
        CKeyTable table;
        ASSERT_TRUE(table.AllocTable(nSize));
        std::vector<CResRef> aNames;
        for (DWORD i = 0; i < nSize; ++i) {
            aNames.push_back(NumberedName((int)(i * 7919)));
            ASSERT_TRUE(table.Add(aNames.back(), 3, i));
        }
        EXPECT_EQ(table.GetTableSize(), nSize) << "grew before it was full";
        // A full table has no free slot to end a search, so looking for an absent name must stop
        // by itself once the table has been covered.
        EXPECT_EQ(table.Find(CResRef("ABSENT"), 3), nullptr);
        EXPECT_EQ(table.Find(aNames[0], 4), nullptr);

        std::vector<size_t> aOrder(aNames.size());
        for (size_t i = 0; i < aOrder.size(); ++i)
            aOrder[i] = i;
        std::shuffle(aOrder.begin(), aOrder.end(), random);
        std::vector<bool> aGone(aNames.size(), false);
        // Half of the entries are removed, rounded down: 16 of 33, and none in the table of one
        // slot.
        for (size_t k = 0; k < aOrder.size() / 2; ++k) {
            ASSERT_TRUE(table.Remove(aNames[aOrder[k]], 3));
            aGone[aOrder[k]] = true;
            // Find must return null for exactly the names removed so far, which catches both a
            // lost entry and one that lingers.
            for (size_t i = 0; i < aNames.size(); ++i)
                ASSERT_EQ(table.Find(aNames[i], 3) == nullptr, aGone[i]) << "entry " << i;
        }
        // The removed names go back in until the table is full again. The unchanged size shows
        // that slots freed by a removal are used again before the table grows.
        for (size_t i = 0; i < aNames.size(); ++i)
            if (aGone[i]) {
                ASSERT_TRUE(table.Add(aNames[i], 3, (DWORD)i));
            }
        EXPECT_EQ(table.GetTableSize(), nSize);

        // The locator nSize is also the index this name gets in aNames below, so the closing loop
        // can check it like the others.
        ASSERT_TRUE(table.Add(CResRef("ONEMORE"), 3, nSize));
        EXPECT_EQ(table.GetTableSize(), nSize + CKEYTABLE_GROWTH);
        aNames.push_back(CResRef("ONEMORE"));
        for (size_t i = 0; i < aNames.size(); ++i) {
            CKeyTableEntry* pEntry = table.Find(aNames[i], 3);
            ASSERT_NE(pEntry, nullptr) << "entry " << i;
            EXPECT_EQ(pEntry->nLocator, (DWORD)i);
        }
        EXPECT_EQ(CountUsedSlots(table), nSize + 1);
    }
}

// The name is what stands before the last dot, cut to eight characters and matched without case,
// and the extension gives the type. A file is left out if its extension is unknown or missing, if
// nothing precedes the dot, or if the dot comes too late: as the 29th character it is accepted, as
// the 34th it is not.
TEST(CKeyTable, ListsLooseFilesByNameAndExtension)
{
    struct Case {
        const char* pszName;
        std::string sFile;
        LPCSTR pszResRef; // null when the file is not listed
        WORD nType;
    };
    const std::string sLong28(28, 'L'), sLong33(33, 'M'), sLong40(40, 'N');
    const Case aCases[] = {
        {"name and extension", "A.BMP", "A", SARNIC_RESTYPE_BMP},
        {"the last dot separates the extension", "FOO.BAR.BMP", "FOO.BAR", SARNIC_RESTYPE_BMP},
        {"lower case", "sword.itm", "SWORD", CTESTSARNIC_RESTYPE_ITEM},
        {"application's extension", "RACES.2DA", "RACES", CTESTSARNIC_RESTYPE_2DA},
        {"name cut to 8 characters", "LONGNAME12.CRE", "LONGNAME", CTESTSARNIC_RESTYPE_CREATURE},
        {"dot at the 29th character", sLong28 + ".BMP", "LLLLLLLL", SARNIC_RESTYPE_BMP},
        {"unknown extension", "README.TXT", nullptr, 0},
        {"no extension", "NOTHING", nullptr, 0},
        {"dot as the 34th character", sLong33 + ".BMP", nullptr, 0},
        {"dot far beyond the 32nd character", sLong40 + ".BMP", nullptr, 0},
        {"a name that is all extension", ".BMP", nullptr, 0},
    };
    CTestApplication app;
    const DWORD nDirectory = 3;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case gets its own folder, numbered by its position in the array, so that files of
        // earlier cases are not listed again. The loop variable has to be a reference for the
        // subtraction to work.
        fs::path folder = app.Folder().Path() / ("case" + std::to_string(&c - aCases));
        fs::create_directories(folder);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before AddDirectory looks at the folder.
        std::ofstream(folder / c.sFile) << "data";
        // A folder with a known extension is no resource.
        fs::create_directories(folder / "SUB.BMP");

        CKeyTable table;
        ASSERT_TRUE(table.AllocTable(CKEYTABLE_BASE_SLOTS));
        table.AddDirectory(nDirectory, CString(folder.string() + "/"));
        EXPECT_EQ(table.Find(CResRef("SUB"), SARNIC_RESTYPE_BMP), nullptr);
        if (c.pszResRef == nullptr) {
            EXPECT_EQ(CountUsedSlots(table), 0u);
            continue;
        }
        EXPECT_EQ(CountUsedSlots(table), 1u);
        CKeyTableEntry* pEntry = table.Find(CResRef(c.pszResRef), c.nType);
        ASSERT_NE(pEntry, nullptr);
        // The upper twelve bits, 0xFFC, are 0xFFF less the directory number 3, and the lower
        // twenty are zero. A different nDirectory needs a different value here.
        EXPECT_EQ(pEntry->nLocator, 0xFFC00000u);
    }
}
