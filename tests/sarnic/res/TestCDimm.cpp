// The resource manager's key table: loading generated key files, refusing broken ones,
// loose files of the directory list shadowing archives, reloads and temporary keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sarnic/core/SnResType.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "sarnic/res/CResFile.h"
#include "fixtures/KeyFileWriter.h"
#include "support/CountingRes.h"
#include "support/TestApplication.h"
#include "support/TestSarnic.h"

namespace fs = std::filesystem;
using fixtures::KeyFault;

namespace {

// Builds small key files from text manifests, loads them into a CDimm and compares the locator
// found for a name and type with the expected one. The text goes through Manifest and WriteKey
// into Sarnic.key, and LoadKeyTable reads it back from there. ArchiveLocator and
// CKeyTableDirectoryLocator give the expected values for archived and loose resources. A directory
// locator depends on the folder's place in the directory list, so the order of the
// AddToDirectoryList calls in a test decides its expected numbers. The reload and relist tests
// attach counting objects to table entries, change the folders on disk and then call the manager
// again.
fixtures::KeyManifest Manifest(const std::string& sText)
{
    fixtures::KeyManifest manifest;
    std::string sError;
    EXPECT_TRUE(fixtures::ParseKeyManifest(sText, manifest, &sError)) << sError;
    return manifest;
}

// The file name is fixed, so two calls for one folder give the same path; a test that needs a good
// and a broken file side by side uses two folders. The fault is applied while the bytes are built,
// after the manifest itself has parsed. A failed write is recorded without ending the test.
std::string WriteKey(const fs::path& folder, const fixtures::KeyManifest& manifest, KeyFault fault = KeyFault::None)
{
    std::string sPath = (folder / "Sarnic.key").string();
    EXPECT_TRUE(fixtures::WriteFile(sPath, fixtures::WriteKeyFile(manifest, fault)));
    return sPath;
}

// The four bytes of "data" are what the last test reads back. The temporary stream closes at the
// end of its statement, so a file is complete before the manager looks at the folder. The returned
// path ends in "/", the form in which the tests expect folders back from the directory list.
std::string MakeFolder(const fs::path& folder, std::initializer_list<const char*> aFiles)
{
    fs::create_directories(folder);
    for (const char* pszFile : aFiles)
        std::ofstream(folder / pszFile) << "data";
    return folder.string() + "/";
}

// Packs a locator by hand: the archive index from bit 20 up, the tile set from bit 14, the file
// index in the 14 bits below. Archive 1, tile set 3, file 7 gives 0x100000 | 0xC000 | 7 =
// 0x10C007. Nothing is masked, so a file index of 0x4000 or more would run into the tile set bits.
constexpr DWORD ArchiveLocator(DWORD nArchive, DWORD nFile, DWORD nTileSet = 0)
{
    return (nArchive << 20) | (nTileSet << 14) | nFile;
}

// Three archives and fifty resources, some of them in tile sets, names in either case.
const char* const s_pszArchives = "archive data\\ARCH0.BIF size 1000 flags hd0\n"
                                  "archive data\\ARCH1.BIF size 2000 flags cd0,cd1\n"
                                  "archive sub\\ARCH2.BIF size 3000 flags cd2,0x0200\n";

// The expected side of one resource line: FiftyResourceManifest writes it out as text, and the
// tests turn the same values into a locator.
struct CListedResource {
    std::string sName;
    WORD nType;
    DWORD nArchive, nFile, nTileSet;
};

// Everything follows from the index, so the manifest and the checks can call this separately and
// still agree. Entry 7 is "res7", type 1003, archive 1, file 7, tile set 3 (7 % 5 + 1); entry 8 is
// "RES8", type 1000, archive 2, without a tile set. Tile set 0 means none.
std::vector<CListedResource> FiftyResources()
{
    std::vector<CListedResource> aResources;
    for (DWORD i = 0; i < 50; ++i)
        aResources.push_back({(i % 2 ? "res" : "RES") + std::to_string(i), (WORD)(1000 + i % 4), i % 3, i,
                              i % 7 == 0 ? i % 5 + 1 : 0});
    return aResources;
}

// The tile set is written when it is not 0, so lines with and without this optional part both go
// through the parser. Entry 7 becomes "resource res7 1003 1 7 tileset 3".
std::string FiftyResourceManifest()
{
    std::string sText = s_pszArchives;
    for (const CListedResource& r : FiftyResources()) {
        sText += "resource " + r.sName + " " + std::to_string(r.nType) + " " + std::to_string(r.nArchive) + " " +
                 std::to_string(r.nFile);
        if (r.nTileSet != 0)
            sText += " tileset " + std::to_string(r.nTileSet);
        sText += "\n";
    }
    return sText;
}

} // namespace

// The misses matter as much as the hits. RES0 exists as type 1000, so asking for 1001 shows that
// name and type together form the key, and archive 3 is one past the last of the three.
TEST(CDimm, LoadsEveryResourceOfAGeneratedKeyFile)
{
    CTempFolder folder;
    CDimm dimm;
    ASSERT_TRUE(dimm.LoadKeyTable(WriteKey(folder.Path(), Manifest(FiftyResourceManifest())).c_str()));
    EXPECT_TRUE(dimm.m_cKeyTable.m_bLoaded);
    EXPECT_EQ(dimm.m_cKeyTable.GetTableSize(), 1082u);

    ASSERT_EQ(dimm.GetArchiveCount(), 3);
    struct Archive {
        const char* pszName;
        DWORD nSize;
        WORD nFlags;
    };
    // The cached flag is the archive cache's to set: a key file does not carry it in.
    const Archive aArchives[] = {{"data\\ARCH0.BIF", 1000, DIMM_LOCATION_HD0},
                                 {"data\\ARCH1.BIF", 2000, DIMM_LOCATION_CD0 | DIMM_LOCATION_CD1},
                                 {"sub\\ARCH2.BIF", 3000, DIMM_LOCATION_CD2}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(aArchives[i].pszName);
        CDimmArchive* pArchive = dimm.GetArchiveEntry(i);
        ASSERT_NE(pArchive, nullptr);
        EXPECT_STREQ(pArchive->sName, aArchives[i].pszName);
        EXPECT_EQ(pArchive->nSize, aArchives[i].nSize);
        // ARCH2 was written with 0x0200 besides cd2. Comparing the whole word instead of single
        // bits is what catches such an extra bit.
        EXPECT_EQ(pArchive->nFlags, aArchives[i].nFlags);
    }
    EXPECT_EQ(dimm.GetArchiveEntry(3), nullptr);
    // The index comes back already shifted to its place in a locator, so ARCH1 gives 0x100000 and
    // not 1. The name is matched without folder and extension, in either case and in full: the
    // prefix "ARCH" finds nothing and gives -1.
    EXPECT_EQ(dimm.GetArchiveIndex("ARCH1"), 1 << 20);
    EXPECT_EQ(dimm.GetArchiveIndex("arch2"), 2 << 20);
    EXPECT_EQ(dimm.GetArchiveIndex("ARCH"), -1);

    for (const CListedResource& r : FiftyResources()) {
        SCOPED_TRACE(r.sName);
        DWORD nLocator = dimm.GetResLocator(CResRef(r.sName.c_str()), r.nType);
        EXPECT_EQ(nLocator, ArchiveLocator(r.nArchive, r.nFile, r.nTileSet));
        CResFile* pArchive = dimm.GetArchive(nLocator);
        ASSERT_NE(pArchive, nullptr);
        EXPECT_EQ(pArchive->GetIndex(), (int)r.nArchive);
    }
    EXPECT_EQ(dimm.GetResLocator(CResRef("RES0"), 1001), CKEYTABLE_NO_LOCATION);
    EXPECT_EQ(dimm.GetArchive(ArchiveLocator(3, 0)), nullptr);

    // Lookups that succeeded above must now miss, for archives and resources alike, instead of
    // answering from the old table.
    dimm.DestroyKeyTable();
    EXPECT_EQ(dimm.GetArchiveCount(), 0);
    EXPECT_EQ(dimm.GetArchive(ArchiveLocator(0, 0)), nullptr);
    EXPECT_EQ(dimm.GetResLocator(CResRef("RES0"), 1000), CKEYTABLE_NO_LOCATION);
}

// The expected sizes fit 1024 + n / 0.85 rounded down: 50 resources add 58 slots and make 1082,
// 10000 add 11764 and make 12788. A file with an archive and no resources still loads and gets
// 1024.
TEST(CDimm, SizesTheTableFromTheResourceCount)
{
    struct Case {
        const char* pszName;
        int nResources;
        DWORD nSlots;
    };
    const Case aCases[] = {
        {"archives only", 0, 1024},
        {"fifty resources", 50, 1082},
        {"ten thousand resources", 10000, 12788},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::KeyManifest manifest = Manifest("archive data\\ONE.BIF\n");
        // The entries go straight into the parsed manifest, past the text parser. The modulo keeps
        // the file index within its 14 bits; 10000 entries do not reach that bound yet, since
        // 0x4000 is 16384.
        for (int i = 0; i < c.nResources; ++i)
            manifest.aResources.push_back({"R" + std::to_string(i), 1000, ArchiveLocator(0, (DWORD)i % 0x4000)});
        CTempFolder folder;
        CDimm dimm;
        ASSERT_TRUE(dimm.LoadKeyTable(WriteKey(folder.Path(), manifest).c_str()));
        EXPECT_EQ(dimm.m_cKeyTable.GetTableSize(), c.nSlots);
    }
}

// The faults are applied to one and the same manifest, and the unbroken file runs through the same
// checks as a control: without it, a manager that refused everything would pass.
TEST(CDimm, RefusesBrokenKeyFiles)
{
    struct Case {
        const char* pszName;
        KeyFault fault;
        bool bLoads;
    };
    const Case aCases[] = {
        {"valid file", KeyFault::None, true},
        {"bad signature", KeyFault::BadSignature, false},
        {"bad version", KeyFault::BadVersion, false},
        {"both counts 0", KeyFault::ZeroCounts, false},
        {"archive count past the end", KeyFault::ArchiveCountPastEnd, false},
        {"resource count past the end", KeyFault::ResourceCountPastEnd, false},
        {"resource table offset past the end", KeyFault::OffsetPastEnd, false},
        {"archive name offset outside the block", KeyFault::NameOffsetPastEnd, false},
        {"unterminated archive name", KeyFault::NameUnterminated, false},
        {"archive name with ..", KeyFault::NameWithDotDot, false},
        {"absolute archive name", KeyFault::NameAbsolute, false},
        {"archive name with a drive", KeyFault::NameWithDrive, false},
        {"truncated header", KeyFault::Truncated, false},
    };
    const fixtures::KeyManifest manifest = Manifest("archive data\\A.BIF\n"
                                                    "archive data\\B.BIF\n"
                                                    "resource FIRST 1000 0 0\n"
                                                    "resource SECOND 1001 1 4\n"
                                                    "resource THIRD 1 1 5 tileset 2\n");
    // The good file needs a folder of its own, as WriteKey would otherwise put the broken one at
    // the same path.
    CTempFolder goodFolder;
    const std::string sGood = WriteKey(goodFolder.Path(), manifest);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder folder;
        std::string sPath = WriteKey(folder.Path(), manifest, c.fault);
        // A manager that held a table before ends up without one.
        CDimm dimm;
        ASSERT_TRUE(dimm.LoadKeyTable(sGood.c_str()));
        EXPECT_EQ(dimm.LoadKeyTable(sPath.c_str()) == TRUE, c.bLoads);
        EXPECT_EQ(dimm.m_cKeyTable.m_bLoaded == TRUE, c.bLoads);
        EXPECT_EQ(dimm.GetArchiveCount(), c.bLoads ? 2 : 0);
        EXPECT_EQ(dimm.GetArchive(ArchiveLocator(0, 0)) != nullptr, c.bLoads);
        EXPECT_EQ(dimm.GetResLocator(CResRef("SECOND"), 1001),
                  c.bLoads ? ArchiveLocator(1, 4) : CKEYTABLE_NO_LOCATION);
        // The good file is still on disk at this point, so a manager that remembered it after the
        // failed load would reload it and fail this check.
        if (!c.bLoads) {
            EXPECT_FALSE(dimm.ReloadKeyTable());
        }
    }
    CDimm dimm;
    // This folder exists and holds a good Sarnic.key, so the failure comes from the missing file
    // alone.
    EXPECT_FALSE(dimm.LoadKeyTable((goodFolder.Path() / "missing.key").string().c_str()));
    EXPECT_FALSE(dimm.m_cKeyTable.m_bLoaded);
}

// FOO lies in override (0), in save (1) and in archive 1, and save wins: of two folders the one
// with the higher index takes the entry. BAR moves from archive 0 to folder 2 although the table
// was already loaded when that folder came.
TEST(CDimm, LooseFilesShadowArchivedOnes)
{
    CTestApplication app;
    const fs::path root = app.Folder().Path();
    const std::string sOverride = MakeFolder(root / "override", {"FOO.BMP", "NEW.BMP"});
    const std::string sSave = MakeFolder(root / "save", {"foo.bmp", "GAME.GAM"});
    const std::string sLate = MakeFolder(root / "late", {"BAR.BMP"});
    const std::string sQuiet = MakeFolder(root / "quiet", {"QUIET.BMP"});
    const std::string sSounds = MakeFolder(root / "sounds", {"VOICE01.WAV", "VOICE01.BMP"});

    CDimm dimm;
    ASSERT_TRUE(dimm.AddToDirectoryList(sOverride, TRUE));
    ASSERT_TRUE(dimm.AddToDirectoryList(sSave, TRUE));
    ASSERT_TRUE(dimm.LoadKeyTable(WriteKey(root, Manifest("archive data\\A.BIF\n"
                                                          "archive data\\B.BIF\n"
                                                          "resource FOO 1 1 5\n"
                                                          "resource BAR 1 0 2\n"
                                                          "resource GAME 1013 0 3\n"))
                                      .c_str()));
    // Added once the table is loaded: with its files at once, or only as a folder.
    ASSERT_TRUE(dimm.AddToDirectoryList(sLate, TRUE));
    // The quiet folder takes index 3 though its file is not listed, which is why the sounds folder
    // after it has index 4.
    ASSERT_TRUE(dimm.AddToDirectoryList(sQuiet, FALSE));
    ASSERT_TRUE(dimm.AddToDirectoryList(sSounds, TRUE, SARNIC_RESTYPE_WAV));

    struct Case {
        const char* pszName;
        LPCSTR pszResRef;
        WORD nType;
        DWORD nLocator;
    };
    const Case aCases[] = {
        {"a later folder replaces an earlier one and the archive", "FOO", 1, CKeyTableDirectoryLocator(1)},
        {"override only", "NEW", 1, CKeyTableDirectoryLocator(0)},
        {"folder added after loading", "BAR", 1, CKeyTableDirectoryLocator(2)},
        {"save folder, game-layer type", "GAME", 1013, CKeyTableDirectoryLocator(1)},
        {"folder added without its files", "QUIET", 1, CKEYTABLE_NO_LOCATION},
        {"folder lending one type", "VOICE01", SARNIC_RESTYPE_WAV, CKeyTableDirectoryLocator(4)},
        {"its files of other types stay out", "VOICE01", 1, CKEYTABLE_NO_LOCATION},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(dimm.GetResLocator(CResRef(c.pszResRef), c.nType), c.nLocator);
    }
    // A reload lists the folder again with its one type.
    ASSERT_TRUE(dimm.ReloadKeyTable());
    EXPECT_EQ(dimm.GetResLocator(CResRef("VOICE01"), SARNIC_RESTYPE_WAV), CKeyTableDirectoryLocator(4));
    EXPECT_EQ(dimm.GetResLocator(CResRef("VOICE01"), 1), CKEYTABLE_NO_LOCATION);
    // Directory locators count down from the top of the 12 archive bits: 0xFFF - n, shifted left
    // by 20. Folder 2 gives 0xFFD00000, and the last of 64 folders would give 0xFC000000, far
    // above the archive indexes used here.
    EXPECT_EQ(CKeyTableDirectoryLocator(0), 0xFFF00000u);
    EXPECT_EQ(CKeyTableDirectoryLocator(2), 0xFFD00000u);
    // A directory locator names no archive.
    EXPECT_EQ(dimm.GetArchive(CKeyTableDirectoryLocator(0)), nullptr);
}

// Override takes index 0 and the loop adds d1 to d63, which fills the list to 64. The d folders
// are not created on disk, so adding a folder must not depend on its existence.
TEST(CDimm, KeepsADirectoryListOfAtMost64)
{
    CTestApplication app;
    const fs::path root = app.Folder().Path();
    CDimm dimm;
    ASSERT_TRUE(dimm.LoadKeyTable(WriteKey(root, Manifest("archive data\\A.BIF\n")).c_str()));

    const std::string sFirst = MakeFolder(root / "Override", {});
    ASSERT_TRUE(dimm.AddToDirectoryList(sFirst, TRUE));
    // MakeUpper changes the whole path, so the comparison has to ignore case in every part of it.
    // The refused duplicate must not take up a place either, or the loop below would run out of
    // room before d63.
    CString sUpper = sFirst.c_str();
    sUpper.MakeUpper();
    EXPECT_FALSE(dimm.AddToDirectoryList(sUpper, TRUE)) << "same folder in other case";
    EXPECT_EQ(dimm.GetDirectoryIndex(sUpper), 0u);
    for (int i = 1; i < DIMM_MAX_DIRECTORIES; ++i)
        ASSERT_TRUE(dimm.AddToDirectoryList(CString((root / ("d" + std::to_string(i))).string() + "/"), TRUE));
    EXPECT_EQ(dimm.GetDirectoryCount(), 64);

    const std::string sExtra = MakeFolder(root / "extra", {"EXTRA.BMP"});
    EXPECT_FALSE(dimm.AddToDirectoryList(sExtra, TRUE));
    EXPECT_EQ(dimm.GetDirectoryCount(), 64);
    // A refused folder must leave no trace: EXTRA.BMP exists on disk, but neither the key table,
    // the index lookup nor the file search may know of it.
    EXPECT_EQ(dimm.GetResLocator(CResRef("EXTRA"), 1), CKEYTABLE_NO_LOCATION);
    EXPECT_EQ(dimm.GetDirectoryIndex(sExtra), DIMM_NOT_IN_DIRECTORY_LIST);
    CString sPath;
    EXPECT_FALSE(dimm.FindInDirectoryList("EXTRA.BMP", sPath));

    EXPECT_TRUE(dimm.GetDirectory(63, sPath));
    EXPECT_EQ(sPath.Str(), (root / "d63").string() + "/");
    EXPECT_FALSE(dimm.GetDirectory(64, sPath));
    EXPECT_FALSE(dimm.GetDirectory(-1, sPath));
    EXPECT_FALSE(dimm.RemoveFromDirectoryList(sExtra, TRUE));
}

// Both folders are in the list before the load, so LATER starts at index 1, locator 0xFFE00000.
// Removing the first folder moves the second to index 0, and the entry must change to 0xFFF00000
// with it; a locator left as it was would name a place past the end of the list.
TEST(CDimm, RemovingADirectoryRenumbersTheLaterOnes)
{
    CTestApplication app;
    const fs::path root = app.Folder().Path();
    const std::string sFirst = MakeFolder(root / "first", {});
    const std::string sSecond = MakeFolder(root / "second", {"LATER.BMP"});
    CDimm dimm;
    ASSERT_TRUE(dimm.AddToDirectoryList(sFirst, TRUE));
    ASSERT_TRUE(dimm.AddToDirectoryList(sSecond, TRUE));
    ASSERT_TRUE(dimm.LoadKeyTable(WriteKey(root, Manifest("archive data\\A.BIF\n")).c_str()));
    EXPECT_EQ(dimm.GetResLocator(CResRef("LATER"), 1), CKeyTableDirectoryLocator(1));
    CString sFound;
    // The search ignores case and hands back the folder, not the full path of the file.
    ASSERT_TRUE(dimm.FindInDirectoryList("later.bmp", sFound));
    EXPECT_EQ(sFound.Str(), sSecond);

    ASSERT_TRUE(dimm.RemoveFromDirectoryList(sFirst, TRUE));
    EXPECT_EQ(dimm.GetDirectoryIndex(sSecond), 0u);
    EXPECT_EQ(dimm.GetResLocator(CResRef("LATER"), 1), CKeyTableDirectoryLocator(0));
    EXPECT_FALSE(dimm.RemoveFromDirectoryList(sFirst, TRUE));
}

TEST(CDimm, ReloadFallsBackToTheArchiveOrDropsTheLocation)
{
    struct Case {
        const char* pszName;
        LPCSTR pszResRef;
        bool bDeleted;
        bool bObject;
        LONG nDemands;
        DWORD nLocator;   // of the slot after the reload
        // How often the attached object is expected to have dropped its data; not checked where
        // bObject is false.
        int nDumps;
        BOOL bRepoint;
    };
    const DWORD nOverride = CKeyTableDirectoryLocator(0), nArchived = ArchiveLocator(1, 5);
    // These names start at folder 0, so LISTED and LISTED2 are shadowed until their files go.
    // LISTED then falls back to archive 1, file 5, 0x100005, and its object drops the data of the
    // loose file. HELD loses its location while a demand is outstanding, so its data stay and
    // CRES_REPOINT marks the object. BARE, unlisted and without an object, keeps its old locator.
    const Case aCases[] = {
        {"deleted, listed in the key file", "LISTED", true, true, 0, nArchived, 1, FALSE},
        {"deleted, listed, no object", "LISTED2", true, false, 0, ArchiveLocator(1, 6), 0, FALSE},
        {"deleted, unlisted, idle object", "GONE", true, true, 0, CKEYTABLE_NO_LOCATION, 1, FALSE},
        {"deleted, unlisted, demanded object", "HELD", true, true, 1, CKEYTABLE_NO_LOCATION, 0, TRUE},
        {"deleted, unlisted, no object keeps its locator", "BARE", true, false, 0, nOverride, 0, FALSE},
        {"still there", "KEPT", false, true, 0, nOverride, 0, FALSE},
    };
    CTestApplication app;
    const fs::path root = app.Folder().Path();
    const std::string sOverride = MakeFolder(root / "override", {});
    for (const Case& c : aCases)
        std::ofstream(root / "override" / (std::string(c.pszResRef) + ".BMP")) << "data";
    const std::string sKey = WriteKey(root, Manifest("archive data\\A.BIF\n"
                                                     "archive data\\B.BIF\n"
                                                     "resource LISTED 1 1 5\n"
                                                     "resource LISTED2 1 1 6\n"));
    CDimm dimm;
    ASSERT_TRUE(dimm.AddToDirectoryList(sOverride, TRUE));
    ASSERT_TRUE(dimm.LoadKeyTable(sKey.c_str()));

    std::vector<CCountingRes*> aObjects;
    // Each object is attached while its entry still points at the loose file. A null is pushed for
    // a case without an object, so that aObjects[i] keeps belonging to aCases[i].
    for (const Case& c : aCases) {
        CKeyTableEntry* pEntry = dimm.m_cKeyTable.Find(CResRef(c.pszResRef), 1);
        ASSERT_NE(pEntry, nullptr) << c.pszResRef;
        EXPECT_EQ(pEntry->nLocator, nOverride) << c.pszResRef;
        aObjects.push_back(c.bObject ? AttachCountingRes(pEntry, c.nDemands) : nullptr);
        if (c.bDeleted)
            fs::remove(root / "override" / (std::string(c.pszResRef) + ".BMP"));
    }
    ASSERT_TRUE(dimm.ReloadKeyTable());
    for (size_t i = 0; i < std::size(aCases); ++i) {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.pszName);
        CKeyTableEntry* pEntry = dimm.m_cKeyTable.Find(CResRef(c.pszResRef), 1);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->nLocator, c.nLocator);
        // The object attached before the reload must still hang on the entry of the same name and
        // type, even when that entry has lost its location.
        EXPECT_EQ(pEntry->pRes, aObjects[i]);
        if (aObjects[i] == nullptr)
            continue;
        EXPECT_EQ(aObjects[i]->m_nDumps, c.nDumps);
        EXPECT_EQ(aObjects[i]->m_dwFlags & CRES_REPOINT ? TRUE : FALSE, c.bRepoint);
        // An object waiting for its last release keeps reading from where it was.
        EXPECT_EQ(aObjects[i]->m_nLocator, c.bRepoint ? nOverride : c.nLocator);
    }

    // A reload reads the key file from disk again, so it fails once the file is gone.
    fs::remove(sKey);
    EXPECT_FALSE(dimm.ReloadKeyTable());
}

// A save lists its working folder again instead of reloading everything: each name must end
// where a full reload would put it, a loaded object that moves dropping its data.
TEST(CDimm, RelistingOneFolderLeavesWhatAFullReloadWould)
{
    struct Case {
        const char* pszName;
        LPCSTR pszResRef;
        std::vector<const char*> aFolders; // where the file lies after the save
        DWORD nLocator;
        int nDumps; // of an object attached before
    };
    const DWORD nFirst = CKeyTableDirectoryLocator(0), nWork = CKeyTableDirectoryLocator(1),
                nLast = CKeyTableDirectoryLocator(2);
    // LISTED moves from archive 0 to folder 1 and EARLY from folder 0 to folder 1, so their
    // objects dump once. LENT already sits at folder 2, which outranks work, so its object keeps
    // its data. NEW has no entry before the save, hence no object, and its dump count is not
    // checked.
    const Case aCases[] = {
        {"new in the folder", "NEW", {"work"}, nWork, 0},
        {"shadows the archive", "LISTED", {"work"}, nWork, 1},
        {"shadows an earlier folder", "EARLY", {"first", "work"}, nWork, 1},
        {"a later folder lends it", "LENT", {"work", "last"}, nLast, 0},
        {"only elsewhere", "ELSE", {"first"}, nFirst, 0},
    };
    CTestApplication app;
    const fs::path root = app.Folder().Path();
    const std::string sFolders[] = {MakeFolder(root / "first", {}), MakeFolder(root / "work", {}),
                                    MakeFolder(root / "last", {})};
    // Files outside work exist before the load. Those in work are held back until the objects are
    // attached, so that they appear as if a save had just written them.
    for (const Case& c : aCases)
        for (const char* pszFolder : c.aFolders)
            if (std::string(pszFolder) != "work")
                std::ofstream(root / pszFolder / (std::string(c.pszResRef) + ".BMP")) << "data";
    const std::string sKey = WriteKey(root, Manifest("archive data\\A.BIF\nresource LISTED 1 0 3\n"));
    CDimm dimm;
    EXPECT_FALSE(dimm.RelistDirectory(sFolders[1].c_str())) << "no table yet";
    for (const std::string& sFolder : sFolders)
        ASSERT_TRUE(dimm.AddToDirectoryList(sFolder.c_str(), TRUE));
    ASSERT_TRUE(dimm.LoadKeyTable(sKey.c_str()));
    std::vector<CCountingRes*> aObjects;
    for (const Case& c : aCases) {
        CKeyTableEntry* pEntry = dimm.m_cKeyTable.Find(CResRef(c.pszResRef), 1);
        aObjects.push_back(pEntry != nullptr ? AttachCountingRes(pEntry, 0) : nullptr);
        for (const char* pszFolder : c.aFolders)
            if (std::string(pszFolder) == "work")
                std::ofstream(root / pszFolder / (std::string(c.pszResRef) + ".BMP")) << "data";
    }
    // Relisting reads one folder but must respect the rank of the others: taking whatever lies in
    // work would pull LENT from folder 2 down to folder 1.
    ASSERT_TRUE(dimm.RelistDirectory(sFolders[1].c_str()));
    for (size_t i = 0; i < std::size(aCases); ++i) {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(dimm.GetResLocator(CResRef(c.pszResRef), 1), c.nLocator);
        if (aObjects[i] != nullptr)
            EXPECT_EQ(aObjects[i]->m_nDumps, c.nDumps);
    }
    // The full reload moves nothing further.
    ASSERT_TRUE(dimm.ReloadKeyTable());
    for (const Case& c : aCases)
        EXPECT_EQ(dimm.GetResLocator(CResRef(c.pszResRef), 1), c.nLocator) << c.pszName;
    EXPECT_FALSE(dimm.RelistDirectory((root / "elsewhere").string().c_str())) << "not in the list";
}

TEST(CDimm, TemporaryKeyComesAndGoesAlone)
{
    struct Case {
        const char* pszName;
        bool bListed;
    };
    const Case aCases[] = {
        {"folder outside the list", false},
        {"folder already in the list", true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestApplication app;
        const fs::path root = app.Folder().Path();
        const std::string sOverride = MakeFolder(root / "override", {"OVR.BMP"});
        const std::string sCharacters = MakeFolder(root / "characters", {});
        CDimm dimm;
        ASSERT_TRUE(dimm.AddToDirectoryList(sOverride, TRUE));
        ASSERT_TRUE(dimm.LoadKeyTable(WriteKey(root, Manifest(FiftyResourceManifest())).c_str()));
        if (c.bListed) {
            ASSERT_TRUE(dimm.AddToDirectoryList(sCharacters, TRUE));
        }

        // No HERO file exists in the characters folder, so the key has to be made without one.
        // Override holds index 0, so characters gets index 1 whether the test listed it or
        // AddTemporaryKey did.
        ASSERT_TRUE(dimm.AddTemporaryKey(sCharacters, CResRef("HERO"), CTESTSARNIC_RESTYPE_CHARACTER));
        EXPECT_EQ(dimm.GetDirectoryCount(), 2);
        EXPECT_EQ(dimm.GetResLocator(CResRef("HERO"), CTESTSARNIC_RESTYPE_CHARACTER), CKeyTableDirectoryLocator(1));
        ASSERT_TRUE(dimm.RemoveTemporaryKey(sCharacters, CResRef("HERO"), CTESTSARNIC_RESTYPE_CHARACTER));

        EXPECT_EQ(dimm.GetResLocator(CResRef("HERO"), CTESTSARNIC_RESTYPE_CHARACTER), CKEYTABLE_NO_LOCATION);
        // Removing the key undoes just what adding it did: a folder that came in with the key
        // leaves again, while one listed before stays.
        EXPECT_EQ(dimm.GetDirectoryCount(), c.bListed ? 2 : 1);
        EXPECT_EQ(dimm.GetResLocator(CResRef("OVR"), 1), CKeyTableDirectoryLocator(0));
        // The neighbours must survive: none of the fifty archived entries may be lost or moved
        // when the temporary one is taken out of the table.
        for (const CListedResource& r : FiftyResources())
            EXPECT_EQ(dimm.GetResLocator(CResRef(r.sName.c_str()), r.nType),
                      ArchiveLocator(r.nArchive, r.nFile, r.nTileSet))
                << r.sName;
        // The next temporary key may come.
        ASSERT_TRUE(dimm.AddTemporaryKey(sCharacters, CResRef("HERO2"), CTESTSARNIC_RESTYPE_CHARACTER));
        ASSERT_TRUE(dimm.RemoveTemporaryKey(sCharacters, CResRef("HERO2"), CTESTSARNIC_RESTYPE_CHARACTER));
    }
}

TEST(CDimm, LooseNamesOfTheKeyFileStayInTheirFolder)
{
    // The key file may list loose resources of its own; a name that climbs out of the
    // override folder reads as a missing resource, not as the file beside the folder.
    CTestApplication app;
    const fs::path root = app.Folder().Path();
    const std::string sOverride = MakeFolder(root / "override", {"INSIDE.2DA"});
    // Seen from the override folder, ../TOP.2DA names exactly this file. It has to exist, or the
    // nulls below would prove nothing.
    std::ofstream(root / "TOP.2DA") << "secret";
    CDimm dimm;
    // FALSE keeps the folder's own files out of the table, so INSIDE is known through the loose
    // line of the key file and nothing else.
    ASSERT_TRUE(dimm.AddToDirectoryList(sOverride, FALSE));
    ASSERT_TRUE(dimm.LoadKeyTable(WriteKey(root, Manifest("loose ../TOP 1012 0\n"
                                                          "loose ..\\TOP 1012 0\n"
                                                          "loose INSIDE 1012 0\n"))
                                      .c_str()));
    for (const char* pszName : {"../TOP", "..\\TOP"}) {
        SCOPED_TRACE(pszName);
        // The lookup still gives an object for such a name; the refusal shows at Demand.
        CRes* pRes = dimm.GetResObject(CResRef(pszName), 1012, FALSE);
        ASSERT_NE(pRes, nullptr);
        EXPECT_EQ(pRes->Demand(), nullptr);
        dimm.ReleaseResObject(pRes);
    }
    // An ordinary loose name from the same key file serves as the control: it reads its four
    // bytes, so the nulls above come from the names and not from loose lines failing in general.
    CRes* pInside = dimm.GetResObject(CResRef("INSIDE"), 1012, FALSE);
    ASSERT_NE(pInside, nullptr);
    BYTE* pData = (BYTE*)pInside->Demand();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(std::string((const char*)pData, pInside->m_nResSize), "data");
    // Release ends the demand before ReleaseResObject gives back the object, so no demand is
    // outstanding when it goes.
    pInside->Release();
    dimm.ReleaseResObject(pInside);
}
