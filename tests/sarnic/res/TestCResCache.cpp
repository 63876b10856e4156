// The archive cache: compressed archives from a disc expanded on first demand and found
// again by the next run, faulty ones leaving nothing behind, the budget from the settings,
// the order of entries, the keep list and size validation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ArchiveFixture.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/res/CResFile.h"
#include "platform/Profile.h"

namespace fs = std::filesystem;

namespace {

// Runs the archive cache over real folders: a test writes archives and a key file, starts an
// application over them, and then demands resources or calls the cache directly. Three things have
// to agree after each step: the cache's list of entries, the budget left, and the cached flag in
// the archive's entry. When a copy is written matters. One put into the cache folder before Load
// is taken in at start, while one written afterwards is unknown to the cache until an expansion
// meets it.
constexpr WORD CACHE_TYPE_2DA = 1012;

// Entry i gets 300 + 97 * i bytes, so entry 5 has 785 and no two entries share a length. An entry
// mixed up with its neighbour therefore differs in size as well as in content. nArchive goes into
// the locators and must equal the archive's position in the key.
fixtures::BiffManifest MakeCacheArchive(uint32_t nArchive, int nFiles)
{
    fixtures::BiffManifest manifest;
    for (int i = 0; i < nFiles; ++i) {
        fixtures::BiffFile file;
        file.nLocator = fixtures::ArchiveLocator(nArchive, (uint32_t)i);
        file.nType = CACHE_TYPE_2DA;
        file.data.resize((size_t)(300 + i * 97));
        // The start value shifts with the entry: entry 5 begins 5, 18, 31. The bytes repeat after
        // 251 positions, which leaves a compressor something to find.
        for (size_t k = 0; k < file.data.size(); ++k)
            file.data[k] = (uint8_t)((k * 13 + (size_t)i) % 251); // compresses, but not to nothing
        manifest.aFiles.push_back(file);
    }
    return manifest;
}

// Bytes that do not compress, so that a compressed copy is about as long as the archive.
fixtures::BiffManifest MakeNoisyArchive(uint32_t nArchive, int nFiles, size_t nFileBytes)
{
    fixtures::BiffManifest manifest;
    // The seed differs per archive, so a copy filed under the wrong archive would not compare
    // equal.
    uint32_t nSeed = 2026 + nArchive;
    for (int i = 0; i < nFiles; ++i) {
        fixtures::BiffFile file;
        file.nLocator = fixtures::ArchiveLocator(nArchive, (uint32_t)i);
        file.nType = CACHE_TYPE_2DA;
        file.data.resize(nFileBytes);
        // The state runs on from one file to the next and wraps as unsigned arithmetic does. The
        // byte is taken from bits 23 to 30, because the low bits of such a generator repeat after
        // short periods and would compress.
        for (uint8_t& nByte : file.data)
            nByte = (uint8_t)((nSeed = nSeed * 1103515245u + 12345u) >> 23);
        manifest.aFiles.push_back(file);
    }
    return manifest;
}

// Reads the file to its end in binary mode. A file that cannot be opened gives an empty buffer,
// which then fails the comparison with the expected bytes.
fixtures::Bytes CacheReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return fixtures::Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Entry 5 of archive 0 becomes P0_5. The key and the demands both take their names from here, so
// the two cannot drift apart.
std::string CacheResName(uint32_t nArchive, int i)
{
    return "P" + std::to_string(nArchive) + "_" + std::to_string(i);
}

// Gives every archive the same number of resources, whether or not a file for it exists. The
// position in aArchives becomes the archive number of the locators, so the order of that list has
// to match the numbers the archives were built with.
fixtures::KeyManifest MakeCacheKey(const std::vector<fixtures::KeyArchive>& aArchives, int nFiles)
{
    fixtures::KeyManifest key;
    key.aArchives = aArchives;
    for (uint32_t a = 0; a < aArchives.size(); ++a)
        for (int i = 0; i < nFiles; ++i)
            key.aResources.push_back({CacheResName(a, i), CACHE_TYPE_2DA, fixtures::ArchiveLocator(a, (uint32_t)i)});
    return key;
}

class CResCacheFixture : public ::testing::Test {
protected:
    // The application is made before the key table is loaded into it. A failed ASSERT in here
    // leaves this helper alone; the calling test still runs on. The default of 12 resources
    // matches the archives built with 12 files.
    void Load(const std::vector<fixtures::KeyArchive>& aArchives, int nFiles = 12)
    {
        ASSERT_TRUE(m_data.Write(m_data.KeyFile(), fixtures::WriteKeyFile(MakeCacheKey(aArchives, nFiles))));
        m_pApp = m_data.MakeApp();
        ASSERT_TRUE(Dimm().LoadKeyTable(m_data.KeyFile().c_str()));
    }
    // Both accessors go through m_pApp, so they work only after Load, and a reference taken from
    // them ends with that application.
    CDimm& Dimm() { return m_pApp->App().cDimm; }
    CResCache& Cache() { return *Dimm().m_pResCache; }

    // Members are destroyed in reverse order, so the application goes before m_data, over whose
    // folders it was started.
    CArchiveData m_data;
    std::unique_ptr<CTestApplication> m_pApp;
};

} // namespace

TEST_F(CResCacheFixture, CResCacheExpandsADiscArchiveOnceAndFindsItInTheNextRun)
{
    fixtures::BiffManifest archive = MakeCacheArchive(0, 12);
    fixtures::Bytes biff = fixtures::WriteBiff(archive);
    // Only the compressed copy, and only on the disc.
    ASSERT_TRUE(m_data.Write(m_data.Disc() / "data" / "PACKED.cbf", fixtures::WriteBifc(biff, 1000)));
    // The key names the expanded archive and its expanded length, although the disc holds just
    // PACKED.cbf. Validation further down compares the copy with this length.
    const std::vector<fixtures::KeyArchive> aArchives = {{"data\\PACKED.BIF", (uint32_t)biff.size(), 0x0002}};
    Load(aArchives);
    ASSERT_TRUE(Cache().CacheInitialized());
    // Loading the key expands nothing; the first demand does.
    EXPECT_EQ(Cache().GetCount(), 0);

    // One demanded entry of 785 bytes brings the whole archive into the cache, as the file size
    // and the budget below show.
    EXPECT_EQ(DemandBytes(Dimm(), CacheResName(0, 5).c_str(), CACHE_TYPE_2DA), archive.aFiles[5].data);
    const fs::path cached = m_data.Cache() / "data" / "PACKED.BIF";
    ASSERT_TRUE(fs::exists(cached));
    EXPECT_EQ(fs::file_size(cached), biff.size());
    EXPECT_EQ(Cache().GetCount(), 1);
    EXPECT_EQ(Cache().GetBudgetLeft(), Cache().GetLimit() - biff.size());
    EXPECT_NE(Dimm().GetArchiveEntry(0)->nFlags & DIMM_LOCATION_CACHED, 0);
    EXPECT_TRUE(Cache().ValidateArchive(fixtures::ArchiveLocator(0, 0)));
    EXPECT_EQ(Cache().GetCount(), 1); // the size matches the key file

    // A second run over the same folders finds the copy; the disc is no longer needed.
    m_pApp.reset();
    // With the disc folder gone, the bytes demanded below can come from the cached copy alone. The
    // old application is reset beforehand, since the assignment in Load would otherwise build the
    // second one while the first still lives.
    fs::remove_all(m_data.Disc());
    Load(aArchives);
    // The entry is listed before anything is demanded, so the copy was found while loading.
    EXPECT_EQ(Cache().GetEntryIndexes(), std::vector<int>{0});
    EXPECT_NE(Dimm().GetArchiveEntry(0)->nFlags & DIMM_LOCATION_CACHED, 0);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DemandBytes(Dimm(), CacheResName(0, i).c_str(), CACHE_TYPE_2DA), archive.aFiles[(size_t)i].data);
    }
}

TEST_F(CResCacheFixture, CResCacheFaultyCompressedArchivesLeaveNoCachedFile)
{
    struct Case { const char* pszName; fixtures::BifcFault fault; };
    // The position in this table serves as archive number, as file name F0 to F5 and as position
    // in the key.
    const Case aCases[] = {
        {"truncated-last-block", fixtures::BifcFault::TruncatedLastBlock},
        {"block-length-past-end", fixtures::BifcFault::BlockLengthPastEnd},
        {"bad-stream", fixtures::BifcFault::BadStream},
        {"expanded-length-wrong", fixtures::BifcFault::ExpandedLengthWrong},
        {"expanded-length-short", fixtures::BifcFault::ExpandedLengthShort},
        {"expanded-size-huge", fixtures::BifcFault::ExpandedSizeHuge},
    };
    std::vector<fixtures::KeyArchive> aArchives;
    for (uint32_t i = 0; i < std::size(aCases); ++i) {
        fixtures::Bytes bifc = fixtures::WriteBifc(fixtures::WriteBiff(MakeCacheArchive(i, 12)), 700, aCases[i].fault);
        ASSERT_TRUE(m_data.Write(m_data.Disc() / "data" / ("F" + std::to_string(i) + ".cbf"), bifc));
        // The key states size 0 instead of the true length, so nothing in the key tells a bad copy
        // from a good one; the failure has to come from expanding the data.
        aArchives.push_back({"data\\F" + std::to_string(i) + ".BIF", 0, 0x0002});
    }
    Load(aArchives);
    for (uint32_t i = 0; i < std::size(aCases); ++i) {
        SCOPED_TRACE(aCases[i].pszName);
        // The first and the last entry are both asked for. A copy broken off halfway could still
        // serve the early entries, and the second demand also shows that a failed first try left
        // nothing behind to read.
        EXPECT_TRUE(DemandBytes(Dimm(), CacheResName(i, 0).c_str(), CACHE_TYPE_2DA).empty());
        EXPECT_TRUE(DemandBytes(Dimm(), CacheResName(i, 11).c_str(), CACHE_TYPE_2DA).empty());
        EXPECT_FALSE(fs::exists(m_data.Cache() / "data" / ("F" + std::to_string(i) + ".BIF")));
        EXPECT_EQ(Dimm().GetArchiveEntry((int)i)->nFlags & DIMM_LOCATION_CACHED, 0);
    }
    // Checked after all six failures, so a charge that was made for one of them and not given back
    // would show here.
    EXPECT_EQ(Cache().GetCount(), 0);
    EXPECT_EQ(Cache().GetBudgetLeft(), Cache().GetLimit());
}

TEST_F(CResCacheFixture, CResCacheFaultyArchiveOverACopyOfItsLengthLeavesNoCachedFile)
{
    // The copy is written over in place, so a failed expansion must take it away as well.
    fixtures::Bytes biff = fixtures::WriteBiff(MakeCacheArchive(0, 12));
    fixtures::Bytes bifc = fixtures::WriteBifc(biff, 700, fixtures::BifcFault::BadStream);
    ASSERT_TRUE(m_data.Write(m_data.Disc() / "data" / "F0.cbf", bifc));
    // The key carries the right expanded length, and the stale copy below has that same length, so
    // a comparison of sizes could not tell that its content is wrong.
    Load({{"data\\F0.BIF", (uint32_t)biff.size(), 0x0002}});
    const fs::path cached = m_data.Cache() / "data" / "F0.BIF";
    // Written after Load, so the cache did not take it in at start, and the expansion meets a file
    // it has no entry for.
    ASSERT_TRUE(m_data.Write(cached, fixtures::Bytes(biff.size(), 0xAA)));
    // Called directly instead of through a demand, because the result of the expansion itself is
    // wanted.
    EXPECT_FALSE(Dimm().GetArchive(fixtures::ArchiveLocator(0, 0))->ExpandToCache());
    EXPECT_FALSE(fs::exists(cached));
    EXPECT_EQ(Dimm().GetArchiveEntry(0)->nFlags & DIMM_LOCATION_CACHED, 0);
}

TEST_F(CResCacheFixture, CResCacheCopiesAnUncompressedDiscArchiveBytewise)
{
    fixtures::BiffManifest archive = MakeCacheArchive(0, 12);
    // A container with this version, stored under the plain .BIF name, is copied as it stands. The
    // sizes expected below are therefore those of bifc and not of the archive inside it.
    fixtures::Bytes bifc = fixtures::WriteBifc(fixtures::WriteBiff(archive), 500, fixtures::BifcFault::BadVersion);
    ASSERT_TRUE(m_data.Write(m_data.Disc() / "data" / "COPY.BIF", bifc));
    Load({{"data\\COPY.BIF", 0, 0x0002}});
    CResFile* pFile = Dimm().GetArchive(0);
    // Before the copy exists this is the number of bytes the cache will need; once it exists, the
    // answer drops to 0.
    EXPECT_EQ(pFile->GetExpansionSize(), bifc.size());
    ASSERT_TRUE(pFile->ExpandToCache());
    EXPECT_EQ(fs::file_size(m_data.Cache() / "data" / "COPY.BIF"), bifc.size());
    EXPECT_EQ(pFile->GetExpansionSize(), 0u); // cached now
    EXPECT_TRUE(pFile->ExpandToCache());      // touches the copy
    // Neither the copy nor the touch may leave the cache marked busy.
    EXPECT_FALSE(Cache().IsBusy());
}

TEST_F(CResCacheFixture, CResCacheExpandsArchivesLongerThanOneRead)
{
    // Archives of 800,000 bytes that hardly compress: block headers fall across the reads of
    // the source, and one block is longer than a read or a write. A stale copy of the same
    // length is written over in place, any other is replaced.
    enum class Stale { None, Longer, SameLength, Shorter };
    struct Case {
        const char* pszName;
        uint32_t nBlock;
        fixtures::BifcFault fault;
        Stale stale;
    };
    // Blocks of 10007 bytes cut such an archive into about 80 pieces. Blocks of 600 * 1024 =
    // 614,400 bytes give two, the first of them far longer than the second.
    const Case aCases[] = {
        {"block headers across reads", 10007, fixtures::BifcFault::None, Stale::None},
        {"a block longer than a read", 600 * 1024, fixtures::BifcFault::None, Stale::None},
        {"over a longer stale copy", 10007, fixtures::BifcFault::None, Stale::Longer},
        {"plain copy over several reads", 10007, fixtures::BifcFault::BadVersion, Stale::None},
        {"over a stale copy of the same length", 10007, fixtures::BifcFault::None, Stale::SameLength},
        {"plain copy over a stale copy of the same length", 10007, fixtures::BifcFault::BadVersion,
         Stale::SameLength},
        {"over a shorter stale copy", 10007, fixtures::BifcFault::None, Stale::Shorter},
    };
    std::vector<fixtures::Bytes> aExpected;
    std::vector<fixtures::KeyArchive> aArchives;
    for (uint32_t i = 0; i < std::size(aCases); ++i) {
        const Case& c = aCases[i];
        fixtures::Bytes biff = fixtures::WriteBiff(MakeNoisyArchive(i, 40, 20000));
        fixtures::Bytes bifc = fixtures::WriteBifc(biff, c.nBlock, c.fault);
        // This fault selects the plain copy, and three things follow from it: the name on the disc
        // ends in .BIF, the key gives the length of the file itself, and the expected result is
        // that file and not the archive inside.
        bool bPlain = c.fault == fixtures::BifcFault::BadVersion;
        std::string sName = "L" + std::to_string(i);
        ASSERT_TRUE(m_data.Write(m_data.Disc() / "data" / (sName + (bPlain ? ".BIF" : ".cbf")), bifc));
        aArchives.push_back({"data\\" + sName + ".BIF", (uint32_t)(bPlain ? bifc.size() : biff.size()), 0x0002});
        aExpected.push_back(bPlain ? bifc : biff);
    }
    // Loaded before the stale copies are written, so none of them is in the cache's list when its
    // expansion starts.
    Load(aArchives);
    for (uint32_t i = 0; i < std::size(aCases); ++i) {
        SCOPED_TRACE(aCases[i].pszName);
        const fs::path cached = m_data.Cache() / "data" / ("L" + std::to_string(i) + ".BIF");
        if (aCases[i].stale != Stale::None) {
            // For about 800,000 expected bytes the longer copy has about 1,100,000 and the shorter
            // about 267,000.
            size_t nStale = aCases[i].stale == Stale::Longer       ? aExpected[i].size() + 300000
                            : aCases[i].stale == Stale::SameLength ? aExpected[i].size()
                                                                   : aExpected[i].size() / 3;
            // The 0xAA filling marks what was there before; any of it that survives the expansion
            // spoils the comparison.
            ASSERT_TRUE(m_data.Write(cached, fixtures::Bytes(nStale, 0xAA)));
        }
        ASSERT_TRUE(Dimm().GetArchive(fixtures::ArchiveLocator(i, 0))->ExpandToCache());
        // The whole file is compared, so a tail left over from the longer copy is caught along
        // with wrong bytes inside.
        EXPECT_TRUE(CacheReadAll(cached) == aExpected[i]);
        EXPECT_NE(Dimm().GetArchiveEntry((int)i)->nFlags & DIMM_LOCATION_CACHED, 0);
    }
    // One entry per archive, stale copy or not. Seven archives of about 800,000 bytes come to some
    // 5.6 million, far below even the lowest limit of 125 million, so none had to make way for
    // another.
    EXPECT_EQ(Cache().GetCount(), (int)std::size(aCases));
}

TEST_F(CResCacheFixture, CResCacheLimitComesFromTheSettings)
{
    struct Case { const char* pszName; const char* pszValue; uint64_t nLimit; };
    // The setting counts in millions of bytes. A value outside 125 to 2147 is not moved to the
    // nearer bound but replaced by the default: "100" gives 175,000,000 and not 125,000,000. The
    // highest value stays just under the signed 32-bit maximum of 2,147,483,647.
    const Case aCases[] = {
        {"missing", nullptr, 175000000},
        {"below the floor", "100", 175000000},
        {"above the ceiling", "3000", 175000000},
        {"lowest", "125", 125000000},
        {"highest", "2147", 2147000000},
    };
    // No such archive is written; the cache needs a loaded key here and no data.
    Load({{"data\\NONE.BIF", 0, 0x0001}});
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A null value removes the setting, as on Windows. The write has to come before InitCache,
        // which picks up the new limit.
        WritePrivateProfileStringA("Config", "CacheSize", c.pszValue, m_pApp->App().GetIniFileName());
        ASSERT_TRUE(Cache().InitCache(""));
        EXPECT_EQ(Cache().GetLimit(), c.nLimit);
        // With no entries in the cache, the budget starts again at the full new limit on each
        // InitCache.
        EXPECT_EQ(Cache().GetBudgetLeft(), c.nLimit);
    }
}

TEST_F(CResCacheFixture, CResCacheKeepsEntriesNewestFirstWithinTheBudget)
{
    // None of these archives exists as a file. AddToCache is given the index, time and size, so
    // order and budget can be tested with made-up numbers.
    Load({{"data\\A.BIF", 0, 0x0001}, {"data\\B.BIF", 0, 0x0001}, {"data\\C.BIF", 0, 0x0001}});
    struct Step { int nIndex; int64_t nTime; uint64_t nSize; std::vector<int> aOrder; uint64_t nUsed; };
    // aOrder and nUsed are the state after the step. In the second step time 200 falls between 300
    // and 100, which puts archive 2 in the middle. In the fourth, archive 0 gives back its 10
    // bytes and is charged 5: 60 - 10 + 5 = 55. In the last, archive 2 moves to the end with its
    // size unchanged, so the sum stays at 55.
    const Step aSteps[] = {
        {0, 100, 10, {0}, 10},
        {1, 300, 20, {1, 0}, 30},
        {2, 200, 30, {1, 2, 0}, 60},
        {0, 400, 5, {0, 1, 2}, 55},   // an existing entry moves and takes its new size
        {2, 50, 30, {0, 1, 2}, 55},   // older than all: last
    };
    for (const Step& s : aSteps) {
        SCOPED_TRACE(s.nTime);
        Cache().AddToCache(s.nIndex, s.nTime, s.nSize);
        EXPECT_EQ(Cache().GetEntryIndexes(), s.aOrder);
        EXPECT_EQ(Cache().GetBudgetLeft(), Cache().GetLimit() - s.nUsed);
        EXPECT_EQ(Cache().GetCount(), (int)s.aOrder.size());
        EXPECT_NE(Dimm().GetArchiveEntry(s.nIndex)->nFlags & DIMM_LOCATION_CACHED, 0);
    }
    // The steps fix no exact figure for the free space, so it is held between nothing and the
    // budget left.
    EXPECT_GE(Cache().GetFreeSpace(), 0);
    EXPECT_LE(Cache().GetFreeSpace(), (int64_t)Cache().GetBudgetLeft());
}

TEST_F(CResCacheFixture, CResCacheMakeRoomSparesTheKeepList)
{
    const char* aszNames[] = {"OLD", "KEEP", "NEW"};
    std::vector<fixtures::KeyArchive> aArchives;
    for (const char* psz : aszNames) {
        // The copies are in place before Load and have the length the key states, so the start of
        // the cache takes in all three.
        ASSERT_TRUE(m_data.Write(m_data.Cache() / "data" / (std::string(psz) + ".BIF"), fixtures::Bytes(1000, 1)));
        aArchives.push_back({"data\\" + std::string(psz) + ".BIF", 1000, 0x0002});
    }
    Load(aArchives);
    ASSERT_EQ(Cache().GetCount(), 3);
    // These calls replace the entries' times with known ones, which makes the order NEW, KEEP,
    // OLD. The kept archive sits in the middle on purpose: making room has to pass over it and go
    // on to the next, not stop there.
    Cache().AddToCache(0, 100, 1000);
    Cache().AddToCache(1, 200, 1000);
    Cache().AddToCache(2, 300, 1000);

    // The keep list is global and holds the bare name, without folder or extension.
    g_asCacheKeepNames.assign(1, CString("KEEP"));
    Cache().MakeRoom(0); // the whole limit: more than can ever be had
    // Emptied at once, so that the list does not carry over into later tests in the same process.
    g_asCacheKeepNames.clear();

    EXPECT_EQ(Cache().GetEntryIndexes(), std::vector<int>{1});
    EXPECT_FALSE(fs::exists(m_data.Cache() / "data" / "OLD.BIF"));
    EXPECT_TRUE(fs::exists(m_data.Cache() / "data" / "KEEP.BIF"));
    EXPECT_FALSE(fs::exists(m_data.Cache() / "data" / "NEW.BIF"));
    EXPECT_EQ(Dimm().GetArchiveEntry(0)->nFlags & DIMM_LOCATION_CACHED, 0);
    EXPECT_NE(Dimm().GetArchiveEntry(1)->nFlags & DIMM_LOCATION_CACHED, 0);
    // Of the 3000 bytes charged, 2000 came back with the two deleted copies.
    EXPECT_EQ(Cache().GetBudgetLeft(), Cache().GetLimit() - 1000);
}

TEST_F(CResCacheFixture, CResCacheValidateDropsACopyOfTheWrongSize)
{
    ASSERT_TRUE(m_data.Write(m_data.Cache() / "data" / "SIZED.BIF", fixtures::Bytes(500, 2)));
    Load({{"data\\SIZED.BIF", 400, 0x0002}});
    // The cache takes the copy in at start although it has 500 bytes and the key says 400; the
    // comparison is left to ValidateArchive.
    ASSERT_EQ(Cache().GetCount(), 1);
    // True does not mean that the copy was kept: the call returns true for a matching copy as
    // well. The count and the flag tell the two outcomes apart.
    EXPECT_TRUE(Cache().ValidateArchive(fixtures::ArchiveLocator(0, 0)));
    EXPECT_EQ(Cache().GetCount(), 0);
    EXPECT_EQ(Dimm().GetArchiveEntry(0)->nFlags & DIMM_LOCATION_CACHED, 0);
    // All 500 bytes charged for the copy are given back, not the 400 of the key.
    EXPECT_EQ(Cache().GetBudgetLeft(), Cache().GetLimit());
}
