// Archives read through demand: entries and tile sets byte-exact, out-of-range locators,
// loose overrides, hostile archives, a missing disc, and two threads on one archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ArchiveFixture.h"
#include "sarnic/res/CResFile.h"
#include "platform/MessageBox.h"

namespace fs = std::filesystem;

namespace {

// Writes archives, indexes them in a key file and checks that each resource demanded by name comes
// back with the bytes it was built from. Beside this path through the key, some tests address
// entries directly by locator on the archive object. An archive is open as long as a demanded
// resource needs it and closes with the last release, so direct reads are done while a test holds
// one resource. The remaining tests put loose files, damaged archives, an absent disc and two
// competing threads on the same path.
constexpr WORD RESFILE_TYPE_2DA = 1012;
constexpr WORD TYPE_TIS = 1003;
constexpr int RESOURCES = 40;
constexpr int TILES = 10;
constexpr DWORD TILE_BYTES = 96;

// The term i >> 8 matters: 7 * 256 is a multiple of 256, so without it the pattern would repeat
// every 256 bytes and a read at an offset wrong by that much would go unnoticed. With seed 0, byte
// 0 is 0 and byte 256 is 1. The seed sets entries apart from each other.
fixtures::Bytes ResFilePattern(size_t n, uint8_t nSeed)
{
    fixtures::Bytes data(n);
    for (size_t i = 0; i < n; ++i)
        data[i] = (uint8_t)(nSeed * 31 + i * 7 + (i >> 8));
    return data;
}

// Two digits at least, so entry 5 is R05, the name the tests write out by hand.
std::string ResFileResName(int i)
{
    char sz[16];
    snprintf(sz, sizeof(sz), "R%02d", i);
    return sz;
}

// 40 resources of assorted sizes (0 to about 9000 bytes, the last ending in "Vosh") and a
// set of 10 tiles, in one archive.
fixtures::BiffManifest MakeResFileArchive(uint32_t nArchive)
{
    fixtures::BiffManifest manifest;
    for (int i = 0; i < RESOURCES; ++i) {
        fixtures::BiffFile file;
        file.nLocator = fixtures::ArchiveLocator(nArchive, (uint32_t)i);
        file.nType = RESFILE_TYPE_2DA;
        // The sizes jump about: entry 0 is empty, entry 1 has 1005 bytes, entry 2 has 2020, entry
        // 3 just 45 and entry 38 the most with 9220. The empty one covers a resource without data.
        file.data = ResFilePattern((size_t)(i * i * 5 + (i % 3) * 1000), (uint8_t)i);
        // A known ending on the last entry shows a read that stops too early.
        if (i == RESOURCES - 1)
            file.data.insert(file.data.end(), {'V', 'o', 's', 'h'});
        manifest.aFiles.push_back(file);
    }
    fixtures::BiffTileSet set;
    // The third argument is the set index, and sets count from 1. For tiles the second argument is
    // the tile number, here 0.
    set.nLocator = fixtures::ArchiveLocator(nArchive, 0, 1);
    set.nType = TYPE_TIS;
    set.nTileSize = TILE_BYTES;
    set.nTiles = TILES;
    set.data = ResFilePattern(TILE_BYTES * TILES, 200);
    manifest.aTileSets.push_back(set);
    return manifest;
}

// Archive 0 has the bare names R00 to R39; later archives put their number in front, as in A1R05,
// because all names share one key. Of each tile set the key lists just tile 0.
fixtures::KeyManifest MakeResFileKey(const std::vector<fixtures::KeyArchive>& aArchives)
{
    fixtures::KeyManifest key;
    key.aArchives = aArchives;
    for (uint32_t a = 0; a < aArchives.size(); ++a) {
        for (int i = 0; i < RESOURCES; ++i)
            key.aResources.push_back({(a == 0 ? "" : "A" + std::to_string(a)) + ResFileResName(i), RESFILE_TYPE_2DA,
                                      fixtures::ArchiveLocator(a, (uint32_t)i)});
        key.aResources.push_back({"TILES" + std::to_string(a), TYPE_TIS, fixtures::ArchiveLocator(a, 0, 1)});
    }
    return key;
}

class CResFileFixture : public ::testing::Test {
protected:
    void Load(const std::vector<fixtures::KeyArchive>& aArchives, const std::string& sOverride = "")
    {
        ASSERT_TRUE(m_data.Write(m_data.KeyFile(), fixtures::WriteKeyFile(MakeResFileKey(aArchives))));
        m_pApp = m_data.MakeApp();
        // The override folder is added after the application exists and before the key table is
        // loaded.
        if (!sOverride.empty()) {
            ASSERT_TRUE(Dimm().AddToDirectoryList(sOverride.c_str(), TRUE));
        }
        ASSERT_TRUE(Dimm().LoadKeyTable(m_data.KeyFile().c_str()));
    }
    CDimm& Dimm() { return m_pApp->App().cDimm; }

    CArchiveData m_data;
    std::unique_ptr<CTestApplication> m_pApp;
    // Built for archive number 0. The tests write it to disk and also use it as the expected
    // content.
    const fixtures::BiffManifest m_archive = MakeResFileArchive(0);
};

} // namespace

TEST_F(CResFileFixture, CResFileReadsEveryEntryAndTileByteExact)
{
    ASSERT_TRUE(m_data.Write(m_data.Root() / "data" / "TEST.BIF", fixtures::WriteBiff(m_archive)));
    Load({{"data\\TEST.BIF", 0, 0x0001}});

    // Includes R00, whose expected content is empty.
    for (int i = 0; i < RESOURCES; ++i) {
        SCOPED_TRACE(ResFileResName(i));
        EXPECT_EQ(DemandBytes(Dimm(), ResFileResName(i).c_str(), RESFILE_TYPE_2DA), m_archive.aFiles[(size_t)i].data);
    }
    std::vector<BYTE> last = DemandBytes(Dimm(), ResFileResName(RESOURCES - 1).c_str(), RESFILE_TYPE_2DA);
    ASSERT_GE(last.size(), 4u);
    EXPECT_EQ(std::string(last.end() - 4, last.end()), "Vosh");

    // Tile 0 is what the key names; the others are read from the open archive.
    const fixtures::BiffTileSet& set = m_archive.aTileSets[0];
    EXPECT_EQ(DemandBytes(Dimm(), "TILES0", TYPE_TIS), fixtures::Bytes(set.data.begin(), set.data.begin() + TILE_BYTES));
    // R01 has 1005 bytes, so its demand gives a pointer; the empty R00 would not do for holding
    // the archive open.
    CRes* pHold = Dimm().GetResObject(CResRef("R01"), RESFILE_TYPE_2DA, FALSE);
    ASSERT_NE(pHold->Demand(), nullptr); // keeps the archive open
    CResFile* pFile = Dimm().GetArchive(fixtures::ArchiveLocator(0, 0));
    ASSERT_TRUE(pFile->IsOpen());
    EXPECT_EQ(Dimm().GetTileCount(fixtures::ArchiveLocator(0, 0, 1), CResRef("TILES0"), TYPE_TIS), (DWORD)TILES);
    for (int t = 0; t < TILES; ++t) {
        SCOPED_TRACE(t);
        std::vector<BYTE> tile(TILE_BYTES);
        // The tile number runs in the locator while the set index stays 1, so tiles 1 to 9 are
        // reached without names in the key.
        ASSERT_EQ(pFile->ReadEntry(fixtures::ArchiveLocator(0, (uint32_t)t, 1), tile.data(), TILE_BYTES, 0), TILE_BYTES);
        EXPECT_EQ(tile, fixtures::Bytes(set.data.begin() + t * TILE_BYTES, set.data.begin() + (t + 1) * TILE_BYTES));
    }
    // A read at an offset fills from there and stops at the entry's end.
    std::vector<BYTE> tail(100, 0xEE);
    // Entry 3 has 45 bytes, so from offset 20 there are 25 to read although 100 are asked for.
    EXPECT_EQ(pFile->ReadEntry(fixtures::ArchiveLocator(0, 3), tail.data(), 100, 20), m_archive.aFiles[3].data.size() - 20);

    struct Case { const char* pszName; DWORD nLocator; };
    // Each locator lies just past a bound or far beyond it: files count 0 to 39, tiles 0 to 9, and
    // the one set has index 1.
    const Case aCases[] = {
        {"file index at the count", fixtures::ArchiveLocator(0, RESOURCES)},
        {"file index far out", fixtures::ArchiveLocator(0, 0x3FFF)},
        {"set index above the count", fixtures::ArchiveLocator(0, 0, 2)},
        {"last set index", fixtures::ArchiveLocator(0, 0, 63)},
        {"tile number at the count", fixtures::ArchiveLocator(0, TILES, 1)},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> buffer(16, 0xAB);
        EXPECT_EQ(pFile->GetEntrySize(c.nLocator), 0u);
        EXPECT_EQ(pFile->ReadEntry(c.nLocator, buffer.data(), 16, 0), 0u);
        // A refused read leaves the caller's buffer as it was.
        EXPECT_EQ(buffer, std::vector<BYTE>(16, 0xAB));
    }
    // Entry 1 exists, so it is the null buffer alone that makes this read return 0.
    EXPECT_EQ(pFile->ReadEntry(fixtures::ArchiveLocator(0, 1), nullptr, 16, 0), 0u);
    EXPECT_EQ(pFile->GetTileCount(fixtures::ArchiveLocator(0, 0, 2)), 0u);
    // The demand is given up first and then the object. pFile stays usable afterwards, since the
    // archive object remains while its file is closed.
    pHold->Release();
    Dimm().ReleaseResObject(pHold);
    EXPECT_FALSE(pFile->IsOpen()); // closed with the last reference
    // A closed archive is opened for the count, and closed again.
    EXPECT_EQ(Dimm().GetTileCount(fixtures::ArchiveLocator(0, 0, 1), CResRef("TILES0"), TYPE_TIS), (DWORD)TILES);
    EXPECT_FALSE(pFile->IsOpen());
}

TEST_F(CResFileFixture, CResFileLooseOverrideOfTheSameNameWins)
{
    ASSERT_TRUE(m_data.Write(m_data.Root() / "data" / "TEST.BIF", fixtures::WriteBiff(m_archive)));
    fixtures::Bytes loose = {'l', 'o', 'o', 's', 'e'};
    ASSERT_TRUE(m_data.Write(m_data.Root() / "override" / "R05.2DA", loose));
    // The folder is passed with a slash at its end.
    Load({{"data\\TEST.BIF", 0, 0x0001}}, (m_data.Root() / "override").string() + "/");
    EXPECT_EQ(DemandBytes(Dimm(), "R05", RESFILE_TYPE_2DA), loose);
    // The override replaces by name: R05 comes from the loose file and its neighbour still from
    // the archive.
    EXPECT_EQ(DemandBytes(Dimm(), "R06", RESFILE_TYPE_2DA), m_archive.aFiles[6].data);
}

TEST_F(CResFileFixture, CResFileHostileArchivesFailWithoutCrashing)
{
    struct Case { const char* pszName; fixtures::BiffFault fault; bool bOpens; };
    // bOpens separates damage that makes the whole archive unusable, in the header or the tables,
    // from damage in a single entry or set, which must not take the sound entries with it.
    const Case aCases[] = {
        {"bad-signature", fixtures::BiffFault::BadSignature, false},
        {"bad-version", fixtures::BiffFault::BadVersion, false},
        {"table-past-end", fixtures::BiffFault::TablePastEnd, false},
        {"entry-count-past-end", fixtures::BiffFault::EntryCountPastEnd, false},
        {"truncated-header", fixtures::BiffFault::TruncatedHeader, false},
        {"entry-offset-past-end", fixtures::BiffFault::EntryOffsetPastEnd, true},
        {"entry-size-past-end", fixtures::BiffFault::EntrySizePastEnd, true},
        {"tile-set-past-end", fixtures::BiffFault::TileSetPastEnd, true},
    };
    std::vector<fixtures::KeyArchive> aArchives;
    for (size_t i = 0; i < std::size(aCases); ++i) {
        std::string sName = "data\\H" + std::to_string(i) + ".BIF";
        // The archive number goes into the locators and has to match the position in the key, so
        // each case gets its own archive.
        ASSERT_TRUE(m_data.Write(m_data.Root() / "data" / ("H" + std::to_string(i) + ".BIF"),
                                 fixtures::WriteBiff(MakeResFileArchive((uint32_t)i), aCases[i].fault)));
        aArchives.push_back({sName, 0, 0x0001});
    }
    Load(aArchives);
    for (size_t i = 0; i < std::size(aCases); ++i) {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.pszName);
        // Follows the naming in MakeResFileKey, where archive 0 has no prefix.
        std::string sPrefix = i == 0 ? "" : "A" + std::to_string(i);
        std::vector<BYTE> second = DemandBytes(Dimm(), (sPrefix + "R02").c_str(), RESFILE_TYPE_2DA);
        if (c.bOpens)
            EXPECT_EQ(second, MakeResFileArchive((uint32_t)i).aFiles[2].data); // the others still read
        else
            EXPECT_TRUE(second.empty());
        // The faulty entry reads what the file holds at most, never past it.
        DemandBytes(Dimm(), (sPrefix + "R00").c_str(), RESFILE_TYPE_2DA);
        std::vector<BYTE> tiles = DemandBytes(Dimm(), ("TILES" + std::to_string(i)).c_str(), TYPE_TIS);
        // Tile 0 is read whole even where the set as a whole runs past the end of the file.
        EXPECT_EQ(tiles.size(), c.bOpens ? TILE_BYTES : 0u);
    }
}

TEST_F(CResFileFixture, CResFileMissingDiscFailsTheOpenAtOnce)
{
    // Without a display the search for a disc fails at once; with one it would put up a prompt and
    // wait for somebody to answer.
    if (!IsHeadless())
        GTEST_SKIP() << "a display would show the disc prompt";
    // cd0: is configured but holds nothing; cd1: is not configured at all.
    Load({{"data\\ONDISC.BIF", 0, DIMM_LOCATION_CD0}, {"data\\NOWHERE.BIF", 0, DIMM_LOCATION_CD1}});
    EXPECT_TRUE(DemandBytes(Dimm(), "R00", RESFILE_TYPE_2DA).empty());
    EXPECT_TRUE(DemandBytes(Dimm(), "A1R00", RESFILE_TYPE_2DA).empty());
    CString sPath;
    // Preset to a value other than 0, so the 0 checked below must have been written by the call.
    WORD nFound = 0xFFFF;
    EXPECT_FALSE(Dimm().GetArchivePath(1, sPath, nFound, TRUE));
    EXPECT_EQ(nFound, 0);
    EXPECT_EQ(Dimm().WaitForDisc(DIMM_LOCATION_CD1, "data\\NOWHERE.BIF", FALSE), 0);
    EXPECT_EQ(Dimm().WaitForDisc(DIMM_LOCATION_CD0, "data\\ONDISC.BIF", TRUE), 0);
    EXPECT_EQ(Dimm().WaitForDisc(DIMM_LOCATION_HD0, "data\\ONDISC.BIF", FALSE), 0);
    // The refused waits leave no prompt marked as active.
    EXPECT_FALSE(Dimm().m_bDiscPromptActive);

    // Once the file is on the disc it is found there without a wait.
    ASSERT_TRUE(m_data.Write(m_data.Disc() / "data" / "ONDISC.BIF", fixtures::WriteBiff(m_archive)));
    // The same application is asked again without a reload, so the earlier failure was not
    // remembered.
    EXPECT_EQ(DemandBytes(Dimm(), "R07", RESFILE_TYPE_2DA), m_archive.aFiles[7].data);
}

TEST_F(CResFileFixture, CResFileTwoThreadsDemandFromOneArchive)
{
    ASSERT_TRUE(m_data.Write(m_data.Root() / "data" / "TEST.BIF", fixtures::WriteBiff(m_archive)));
    Load({{"data\\TEST.BIF", 0, 0x0001}});
    // Both threads work on the same resource objects, so they meet in the resources as well as in
    // the archive.
    std::vector<CRes*> aRes;
    for (int i = 0; i < RESOURCES; ++i)
        aRes.push_back(Dimm().GetResObject(CResRef(ResFileResName(i).c_str()), RESFILE_TYPE_2DA, FALSE));
    // One counter per thread, so plain ints will do; they are read after the join.
    int aMismatches[2] = {0, 0};
    auto work = [&](int nThread) {
        for (int k = 0; k < RESOURCES; ++k) {
            // One thread goes up from R00 and the other down from R39, so they cross in the middle
            // and each loads resources the other asks for later.
            int i = nThread == 0 ? k : RESOURCES - 1 - k;
            BYTE* p = (BYTE*)aRes[(size_t)i]->Demand();
            const fixtures::Bytes& want = m_archive.aFiles[(size_t)i].data;
            // A null pointer is right for the empty R00 and wrong for the others.
            if (p == nullptr ? !want.empty() : !std::equal(want.begin(), want.end(), p))
                ++aMismatches[nThread];
            // Pairs with a successful demand only; R00 gives null and is not released.
            if (p != nullptr)
                aRes[(size_t)i]->Release();
        }
    };
    // Each round starts from nothing loaded and the archive closed, so both threads race
    // to open it and to read the same resources.
    for (int nRound = 0; nRound < 10; ++nRound) {
        SCOPED_TRACE(nRound);
        std::thread first(work, 0), second(work, 1);
        first.join();
        second.join();
        // The counters are not reset between rounds, so after a first mismatch the later rounds
        // report it too.
        EXPECT_EQ(aMismatches[0], 0);
        EXPECT_EQ(aMismatches[1], 0);
        // Both threads have released everything, so the archive must be closed, whichever of them
        // opened it.
        EXPECT_FALSE(Dimm().GetArchive(fixtures::ArchiveLocator(0, 0))->IsOpen());
        // Drops the loaded data, so the next round has to read from the archive again.
        for (CRes* pRes : aRes)
            pRes->Dump(TRUE);
    }
    for (CRes* pRes : aRes)
        Dimm().ReleaseResObject(pRes);
    EXPECT_FALSE(Dimm().GetArchive(fixtures::ArchiveLocator(0, 0))->IsOpen());
}
