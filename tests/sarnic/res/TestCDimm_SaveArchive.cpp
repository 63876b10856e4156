// Save archives and folder operations of the resource manager: packing a save folder,
// unpacking generated archives, refusing hostile ones, and the folder helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "platform/Files.h"
#include "fixtures/KeyFileWriter.h"
#include "fixtures/SaveArchiveWriter.h"
#include "support/OverrideFolder.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;
using fixtures::SaveFault;

namespace {

// Binary mode keeps the bytes as given on each platform. The temporary stream closes at the end of
// the statement, so the file is complete when the function returns; an existing file is replaced.
void SaveArchiveWriteText(const fs::path& path, const std::string& sText)
{
    std::ofstream(path, std::ios::binary) << sText;
}

// A file that cannot be opened reads as an empty string. Comparing with "" therefore does not
// prove that a file exists, which is why the tests with empty files also compare FileNames.
std::string SaveArchiveReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks at one level and lists subfolders as well as files, with names in the case the disc gives
// them. The set makes comparisons independent of directory order. A missing folder throws.
std::set<std::string> FileNames(const fs::path& folder)
{
    std::set<std::string> aNames;
    for (const auto& entry : fs::directory_iterator(folder))
        aNames.insert(entry.path().filename().string());
    return aNames;
}

// The same size gives the same bytes each time, so a test can call this again for the expected
// content instead of keeping a copy.
fixtures::Bytes SaveArchivePattern(size_t nSize)
{
    fixtures::Bytes data(nSize);
    // The shifted term keeps the data from repeating each 256 bytes; with it the pattern repeats
    // after 8192. For i = 40: 280 ^ 1 = 281, which the cast cuts to 25.
    for (size_t i = 0; i < nSize; ++i)
        data[i] = (uint8_t)((i * 7) ^ (i >> 5));
    return data;
}

} // namespace

TEST(CDimmSaveArchive, PacksOnlyTheFilesNotKeptOutsideAndUnpacksThem)
{
    CTempFolder temp;
    std::string sFolder = temp.Directory();
    // The letter case is mixed on purpose: these names must be recognised as kept in either case,
    // and a backup of the game file counts as kept too.
    const char* aKept[] = {"VELKARA2.GAM", "worldmap.wmp", "EXPMAP.WMP", "PORTRAIT.bmp", "velkara2.gam.bak"};
    for (const char* pszName : aKept)
        SaveArchiveWriteText(temp.Path() / pszName, "kept");
    SaveArchiveWriteText(temp.Path() / "AR0100.ARE", "area one");
    SaveArchiveWriteText(temp.Path() / "Party.dat", std::string(200000, 'p'));
    SaveArchiveWriteText(temp.Path() / "empty.txt", "");

    CDimm dimm;
    // The form with one argument packs in place: files that went into the archive are gone from
    // the folder afterwards, and what remains is the kept files plus VELKARA2.SAV.
    ASSERT_TRUE(dimm.WriteSaveArchive(sFolder.c_str()));
    std::set<std::string> aAfterPack(std::begin(aKept), std::end(aKept));
    aAfterPack.insert("VELKARA2.SAV");
    EXPECT_EQ(FileNames(temp.Path()), aAfterPack);

    // The save's name would give Quick.SAV, which is not there, so the read falls back to
    // VELKARA2.SAV. Unpacking also uses the archive up, hence its absence from the expected set.
    ASSERT_TRUE(dimm.ReadSaveArchive(sFolder.c_str(), "000000003-Quick"));
    std::set<std::string> aAfterUnpack(std::begin(aKept), std::end(aKept));
    aAfterUnpack.insert({"AR0100.ARE", "Party.dat", "empty.txt"});
    EXPECT_EQ(FileNames(temp.Path()), aAfterUnpack);
    EXPECT_EQ(SaveArchiveReadText(temp.Path() / "AR0100.ARE"), "area one");
    EXPECT_EQ(SaveArchiveReadText(temp.Path() / "Party.dat"), std::string(200000, 'p'));
    EXPECT_EQ(SaveArchiveReadText(temp.Path() / "empty.txt"), "");
}

// The save builds its folder from the working folder in one pass: what the archive packs goes
// into it, what it keeps outside is copied beside it, and the working folder stays whole.
TEST(CDimmSaveArchive, BuildsASaveFolderFromAWorkingFolderLeftWhole)
{
    CTempFolder temp;
    const fs::path work = temp.Path() / "temp";
    fs::create_directories(work);
    const std::set<std::string> asKept = {"VELKARA2.GAM", "WORLDMAP.WMP", "PORTRT0.BMP"};
    for (const std::string& sName : asKept)
        SaveArchiveWriteText(work / sName, "kept " + sName);
    SaveArchiveWriteText(work / "AR0100.ARE", "area one");
    // This has the name the new archive will get and is not a valid archive, so copying it over
    // the new one would make the read below fail.
    SaveArchiveWriteText(work / "VELKARA2.SAV", "an old archive");
    const std::set<std::string> asWork = FileNames(work);

    CDimm dimm;
    // Neither mpsave nor the folder below it exists yet; the call has to create both.
    const fs::path save = temp.Path() / "mpsave" / "000000004-Mine";
    ASSERT_TRUE(dimm.WriteSaveArchive((work.string() + "/").c_str(), (save.string() + "/").c_str()));
    EXPECT_EQ(FileNames(work), asWork);
    std::set<std::string> asSaved = asKept;
    asSaved.insert("VELKARA2.SAV");
    EXPECT_EQ(FileNames(save), asSaved);
    // The kept files are checked before the archive is read, so what is seen here came from the
    // copy and not from unpacking.
    for (const std::string& sName : asKept)
        EXPECT_EQ(SaveArchiveReadText(save / sName), "kept " + sName);
    ASSERT_TRUE(dimm.ReadSaveArchive((save.string() + "/").c_str(), "000000004-Mine"));
    EXPECT_EQ(SaveArchiveReadText(save / "AR0100.ARE"), "area one");
    EXPECT_EQ(FileNames(save).count("VELKARA2.SAV"), 0u) << "the old archive was neither packed nor copied";

    // A working folder that does not exist is a failure, even though the target folder is there
    // from the save above.
    EXPECT_FALSE(dimm.WriteSaveArchive((temp.Path() / "none/").c_str(), (save.string() + "/").c_str()));
}

// An empty file is a member like any other: an archive holding one unpacks, is packed again by
// the next save and reads back, whether the empty file is packed or kept beside the archive,
// and whether it is the first file the packer reads or the only one.
TEST(CDimmSaveArchive, AnEmptyFileSavesAndReadsBackAsAMember)
{
    // One archive content, given as members in the order they are written.
    struct Case {
        const char* pszName;
        std::vector<fixtures::SaveMember> aMembers;
    };
    const Case aCases[] = {
        {"the only member", {{"EMPTY.TXT", {}}}},
        {"the first of two", {{"EMPTY.TXT", {}}, {"AR0100.ARE", SaveArchivePattern(3000)}}},
        {"the last of two", {{"AR0100.ARE", SaveArchivePattern(3000)}, {"EMPTY.TXT", {}}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder temp;
        const fs::path save = temp.Path() / "000000001-Slot";
        fs::create_directories(save);
        // The first archive comes from the fixture writer and not from CDimm, so reading is tried
        // on its own before the packer's output is read back.
        ASSERT_TRUE(fixtures::WriteFile((save / "VELKARA2.SAV").string(), fixtures::WriteSaveArchive(c.aMembers)));
        CDimm dimm;
        const std::string sSave = save.string() + "/";
        ASSERT_TRUE(dimm.ReadSaveArchive(sSave.c_str(), "000000001-Slot"));
        // The archives above hold no game file. Adding one here gives the later saves a file that
        // stays outside the archive, and puts it into the asUnpacked snapshot.
        SaveArchiveWriteText(save / "VELKARA2.GAM", "GAMEV2.2");
        const std::set<std::string> asUnpacked = FileNames(save);

        // Saved again in place, as the in-place packer does, and read back.
        ASSERT_TRUE(dimm.WriteSaveArchive(sSave.c_str()));
        ASSERT_TRUE(dimm.ReadSaveArchive(sSave.c_str(), "000000001-Slot"));
        // A packer that dropped the empty file would show here as a missing name; the content
        // check below could not tell, since a missing file also reads as empty.
        EXPECT_EQ(FileNames(save), asUnpacked);
        for (const fixtures::SaveMember& member : c.aMembers)
            EXPECT_EQ(SaveArchiveReadText(save / member.sName), std::string(member.data.begin(), member.data.end()));

        // Saved into a new folder, as a game's save is, with its game file held and an empty
        // picture, the one file read from the disc, kept beside the archive.
        SaveArchiveWriteText(save / "PORTRT0.BMP", "");
        const std::string sGame = "GAMEV2.2";
        const std::vector<CDimmHeldFile> aHeld = {{"VELKARA2.GAM", (const BYTE*)sGame.data(), (DWORD)sGame.size()}};
        const fs::path next = temp.Path() / "000000002-Next";
        ASSERT_TRUE(dimm.WriteSaveArchive(sSave.c_str(), (next.string() + "/").c_str(), aHeld));
        ASSERT_TRUE(dimm.ReadSaveArchive((next.string() + "/").c_str(), "000000002-Next"));
        // The new folder must end up with the same names as the old one plus the picture, which
        // was added after the snapshot was taken.
        std::set<std::string> asNext = asUnpacked;
        asNext.insert("PORTRT0.BMP");
        EXPECT_EQ(FileNames(next), asNext);
        EXPECT_EQ(SaveArchiveReadText(next / "EMPTY.TXT"), "");
        EXPECT_EQ(SaveArchiveReadText(next / "PORTRT0.BMP"), "");
    }
}

// Files the saver holds are taken from memory under the name the folder lists them by, case
// and all; any other file of the folder is read from the disc.
TEST(CDimmSaveArchive, TakesHeldFilesFromMemoryByTheirListedName)
{
    CTempFolder temp;
    const fs::path work = temp.Path() / "temp";
    fs::create_directories(work);
    // Each file on the disc contains "disc " and its own name, so the content found in the save
    // tells whether it came from the disc or from memory.
    for (const char* pszName : {"VELKARA2.GAM", "AR0100.ARE", "AR0200.ARE", "WORLDMAP.WMP"})
        SaveArchiveWriteText(work / pszName, std::string("disc ") + pszName);
    const std::string sGame = "held game", sArea = "held area", sOther = "held under another case";
    const std::vector<CDimmHeldFile> aHeld = {
        {"VELKARA2.GAM", (const BYTE*)sGame.data(), (DWORD)sGame.size()},
        {"AR0100.ARE", (const BYTE*)sArea.data(), (DWORD)sArea.size()},
        {"ar0200.are", (const BYTE*)sOther.data(), (DWORD)sOther.size()},
    };
    CDimm dimm;
    const fs::path save = temp.Path() / "mpsave" / "000000004-Mine";
    ASSERT_TRUE(dimm.WriteSaveArchive((work.string() + "/").c_str(), (save.string() + "/").c_str(), aHeld));
    // The two kept files can be read directly in the save folder; the two areas are inside the
    // archive until ReadSaveArchive unpacks them.
    EXPECT_EQ(SaveArchiveReadText(save / "VELKARA2.GAM"), sGame);
    EXPECT_EQ(SaveArchiveReadText(save / "WORLDMAP.WMP"), "disc WORLDMAP.WMP");
    ASSERT_TRUE(dimm.ReadSaveArchive((save.string() + "/").c_str(), "000000004-Mine"));
    EXPECT_EQ(SaveArchiveReadText(save / "AR0100.ARE"), sArea);
    EXPECT_EQ(SaveArchiveReadText(save / "AR0200.ARE"), "disc AR0200.ARE");
    // The exact set also shows that the unmatched held name ar0200.are did not become an extra
    // file.
    EXPECT_EQ(FileNames(save), (std::set<std::string>{"AR0100.ARE", "AR0200.ARE", "VELKARA2.GAM", "WORLDMAP.WMP"}));
}

// A held file that may move goes into the save by a rename and is reported, so that the saver
// can give the working folder its copy back; only with a list to report it in, only a plain
// file (a link is written from the held bytes, and stays), and only when the caller lets it.
TEST(CDimmSaveArchive, MovesAHeldPlainFileThatMayMove)
{
    // The same folder is saved twice, with and without a list for the moved names. Without the
    // list nothing may move, whatever the held files allow.
    for (bool bReported : {true, false}) {
        SCOPED_TRACE(bReported ? "reported" : "no list");
        CTempFolder temp;
        const fs::path work = temp.Path() / "temp";
        fs::create_directories(work);
        // The game and map bytes held are the same as those on the disc, so their content cannot
        // tell a move from a copy. Whether the file is still in the working folder does.
        const std::string sGame = "the game", sMap = "the map", sPicture = "the picture";
        SaveArchiveWriteText(work / "VELKARA2.GAM", sGame);
        SaveArchiveWriteText(work / "WORLDMAP.WMP", sMap);
        SaveArchiveWriteText(temp.Path() / "elsewhere.bmp", "outside");
        // The link's target says "outside" while the held bytes say "the picture", so following
        // the link and using the held bytes give different results.
        fs::create_symlink(temp.Path() / "elsewhere.bmp", work / "PORTRT0.BMP");
        SaveArchiveWriteText(work / "AR0100.ARE", "area one");
        // The last value of each entry says whether the file may move. The game file may, the map
        // may not, and the picture may but is a link, so one move is expected at most.
        const std::vector<CDimmHeldFile> aHeld = {
            {"VELKARA2.GAM", (const BYTE*)sGame.data(), (DWORD)sGame.size(), TRUE},
            {"WORLDMAP.WMP", (const BYTE*)sMap.data(), (DWORD)sMap.size(), FALSE},
            {"PORTRT0.BMP", (const BYTE*)sPicture.data(), (DWORD)sPicture.size(), TRUE},
        };
        CDimm dimm;
        const fs::path save = temp.Path() / "mpsave" / "000000004-Mine";
        std::vector<CString> aMoved;
        ASSERT_TRUE(dimm.WriteSaveArchive((work.string() + "/").c_str(), (save.string() + "/").c_str(), aHeld,
                                          bReported ? &aMoved : nullptr));
        EXPECT_EQ(aMoved.size(), bReported ? 1u : 0u);
        // The expectation on the size does not end the test, and in the round without a list
        // aMoved is empty, so the first element is looked at only when one is expected.
        if (bReported)
            EXPECT_EQ(aMoved[0].Str(), "VELKARA2.GAM");
        // The rename takes the game file out of the working folder. In the round without a list it
        // is copied and must still be there.
        EXPECT_EQ(fs::exists(work / "VELKARA2.GAM"), !bReported);
        EXPECT_EQ(SaveArchiveReadText(save / "VELKARA2.GAM"), sGame);
        EXPECT_EQ(SaveArchiveReadText(work / "WORLDMAP.WMP"), sMap);
        EXPECT_EQ(SaveArchiveReadText(save / "WORLDMAP.WMP"), sMap);
        // The link stays a link, the save gets a plain file with the held bytes, and the link's
        // target keeps its text: nothing was written through the link.
        EXPECT_TRUE(fs::is_symlink(work / "PORTRT0.BMP"));
        EXPECT_FALSE(fs::is_symlink(save / "PORTRT0.BMP"));
        EXPECT_EQ(SaveArchiveReadText(save / "PORTRT0.BMP"), sPicture);
        EXPECT_EQ(SaveArchiveReadText(temp.Path() / "elsewhere.bmp"), "outside");
    }
}

TEST(CDimmSaveArchive, FindsTheArchiveNamedAfterTheSave)
{
    // A null pszArchive means that no archive is put into the folder.
    struct Case { const char* pszName; const char* pszSave; const char* pszArchive; bool bOk; };
    const Case aCases[] = {
        {"numbered save", "000000003-Quick", "Quick.SAV", true},
        {"trailing separator", "save\\000000007-Auto\\", "Auto.SAV", true},
        {"no number", "Chapter", "Chapter.SAV", true},
        {"fixed name fallback", "000000001-Other", "VELKARA2.SAV", true},
        {"missing archive", "000000001-Other", nullptr, false},
        {"missing default archive", "000000000-default", nullptr, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder temp;
        // A leftover from before the read. A successful read clears it, so its presence afterwards
        // tells whether the folder was touched.
        SaveArchiveWriteText(temp.Path() / "stale.cre", "old");
        if (c.pszArchive != nullptr)
            fixtures::WriteFile((temp.Path() / c.pszArchive).string(),
                                fixtures::WriteSaveArchive({{"A.CRE", SaveArchivePattern(3000)}}));
        CDimm dimm;
        // The comparison with TRUE and not just non-zero pins the exact return value.
        EXPECT_EQ(dimm.ReadSaveArchive(temp.Directory().c_str(), c.pszSave) == TRUE, c.bOk);
        // Without an archive only the default save is cleared (as by an empty archive).
        EXPECT_EQ(fs::exists(temp.Path() / "stale.cre"), c.pszArchive == nullptr && !c.bOk);
        // The default save succeeds without an archive but has nothing to unpack, so A.CRE is
        // expected just where an archive was given.
        EXPECT_EQ(fs::exists(temp.Path() / "A.CRE"), c.pszArchive != nullptr);
        if (c.pszArchive != nullptr) {
            EXPECT_FALSE(fs::exists(temp.Path() / c.pszArchive));
        }
    }
}

// Each case writes an archive with one fault into a save folder that has files of its own, then
// compares the folder, the log and the archive itself. Two oddities are tolerated and must unpack
// in full: a signature in lower case and a data length that is too short.
TEST(CDimmSaveArchive, RefusesHostileArchivesAndKeepsThemWithTheSave)
{
    struct Case { const char* pszName; SaveFault fault; bool bOk; };
    const Case aCases[] = {
        {"bad-signature", SaveFault::BadSignature, false},
        {"lower-case-signature", SaveFault::LowerCaseSignature, true},
        {"name-with-dotdot", SaveFault::NameWithDotDot, false},
        {"name-with-separator", SaveFault::NameWithSeparator, false},
        {"name-with-drive", SaveFault::NameWithDrive, false},
        {"name-empty", SaveFault::NameEmpty, false},
        {"name-unterminated", SaveFault::NameUnterminated, false},
        {"name-length-past-end", SaveFault::NameLengthPastEnd, false},
        {"length-past-end", SaveFault::LengthPastEnd, false},
        {"data-length-huge", SaveFault::DataLengthHuge, false},
        {"data-length-short", SaveFault::DataLengthShort, true},
        {"corrupt-data", SaveFault::CorruptData, false},
        {"truncated", SaveFault::Truncated, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder temp;
        // The save lies one level below the temporary folder, so a member name that climbs out
        // with ".." would leave a file where the listing of temp.Path() sees it.
        fs::path inner = temp.Path() / "save";
        fs::create_directories(inner);
        // OLD.ARE belongs to what an unpack replaces: it goes on success and stays on refusal.
        // VELKARA2.GAM is kept outside archives and must survive both.
        SaveArchiveWriteText(inner / "OLD.ARE", "the save's own");
        SaveArchiveWriteText(inner / "VELKARA2.GAM", "state");
        fixtures::Bytes data = SaveArchivePattern(100000);
        fixtures::Bytes archive =
            fixtures::WriteSaveArchive({{"FIRST.ARE", data}, {"SECOND.ARE", SaveArchivePattern(10)}}, c.fault);
        fixtures::WriteFile((inner / "VELKARA2.SAV").string(), archive);
        CDimm dimm;
        // Capturing starts just before the read and ends just after it, so the log holds this
        // call's output and the next case can start a capture of its own.
        testing::internal::CaptureStderr();
        BOOL bOk = dimm.ReadSaveArchive((inner.string() + "/").c_str(), "000000001-Slot");
        std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_EQ(bOk == TRUE, c.bOk);
        EXPECT_EQ(FileNames(temp.Path()), std::set<std::string>{"save"}); // nothing escapes the folder
        EXPECT_EQ(SaveArchiveReadText(inner / "VELKARA2.GAM"), "state");
        if (c.bOk) {
            // On success the archive and OLD.ARE are both gone, and the two members stand in their
            // place.
            EXPECT_EQ(FileNames(inner), (std::set<std::string>{"VELKARA2.GAM", "FIRST.ARE", "SECOND.ARE"}));
            // The whole 100000 bytes are compared, which matters most for the short data length:
            // the member must not be cut to the length stated.
            std::string sFirst = SaveArchiveReadText(inner / "FIRST.ARE");
            EXPECT_EQ(fixtures::Bytes(sFirst.begin(), sFirst.end()), data);
        } else {
            // The damaged archive stays beside the save's files, byte for byte, and is named in the log.
            EXPECT_EQ(FileNames(inner), (std::set<std::string>{"VELKARA2.GAM", "OLD.ARE", "VELKARA2.SAV"}));
            EXPECT_EQ(SaveArchiveReadText(inner / "OLD.ARE"), "the save's own");
            std::string sKept = SaveArchiveReadText(inner / "VELKARA2.SAV");
            EXPECT_EQ(fixtures::Bytes(sKept.begin(), sKept.end()), archive);
            EXPECT_NE(sLog.find((inner / "VELKARA2.SAV").string()), std::string::npos) << sLog;
        }
    }
}

// With a sound first member, a reader that unpacked as it went would leave FIRST.ARE behind before
// meeting the fault. The expected folder has no FIRST.ARE and still has OLD.ARE, so the fault must
// count before the folder changes.
TEST(CDimmSaveArchive, AFaultInALaterMemberUnpacksNothing)
{
    struct Case { const char* pszName; fixtures::SaveMember member; SaveFault fault; };
    const Case aCases[] = {
        {"truncated", {"SECOND.ARE", SaveArchivePattern(500)}, SaveFault::Truncated},
        {"corrupt-data", {"SECOND.ARE", SaveArchivePattern(500)}, SaveFault::CorruptData},
        {"length-past-end", {"SECOND.ARE", SaveArchivePattern(500)}, SaveFault::LengthPastEnd},
        {"name-with-separator", {"SECOND.ARE", SaveArchivePattern(500)}, SaveFault::NameWithSeparator},
        {"data-length-huge", {"SECOND.ARE", SaveArchivePattern(500)}, SaveFault::DataLengthHuge},
        {"state-file-member", {"VELKARA2.GAM", SaveArchivePattern(500)}, SaveFault::None},
        {"archive-member", {"Slot.SAV", SaveArchivePattern(500)}, SaveFault::None},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder temp;
        SaveArchiveWriteText(temp.Path() / "OLD.ARE", "the save's own");
        SaveArchiveWriteText(temp.Path() / "VELKARA2.GAM", "state");
        // A valid first member, then the faulty one without a second signature.
        fixtures::Bytes archive = fixtures::WriteSaveArchive({{"FIRST.ARE", SaveArchivePattern(3000)}});
        fixtures::Bytes later = fixtures::WriteSaveArchive({c.member}, c.fault);
        // The fault is put in before the first 8 bytes are dropped, so the joined data is one
        // signature, the sound member and then the faulty one.
        archive.insert(archive.end(), later.begin() + 8, later.end());
        fixtures::WriteFile((temp.Path() / "Slot.SAV").string(), archive);
        CDimm dimm;
        EXPECT_FALSE(dimm.ReadSaveArchive(temp.Directory().c_str(), "000000001-Slot"));
        // Slot.SAV is still there as well: an archive is removed after a successful unpack, not
        // after a refusal.
        EXPECT_EQ(FileNames(temp.Path()), (std::set<std::string>{"OLD.ARE", "VELKARA2.GAM", "Slot.SAV"}));
        EXPECT_EQ(SaveArchiveReadText(temp.Path() / "VELKARA2.GAM"), "state");
    }
}

TEST(CDimmSaveArchive, PackingFailureLeavesTheFolderAsItWas)
{
    CTempFolder temp;
    SaveArchiveWriteText(temp.Path() / "A.ARE", "a");
    fs::create_directories(temp.Path() / "VELKARA2.SAV"); // the archive cannot be created
    CDimm dimm;
    // Packing in place removes the files it packed, so it may do so only once the archive is
    // written. Here that step cannot succeed, and A.ARE has to remain.
    EXPECT_FALSE(dimm.WriteSaveArchive(temp.Directory().c_str()));
    EXPECT_EQ(SaveArchiveReadText(temp.Path() / "A.ARE"), "a");

    CTempFolder empty;
    // A folder that does not exist makes both directions fail, and neither call may throw or
    // report an empty save.
    fs::path missing = empty.Path() / "missing";
    EXPECT_FALSE(dimm.WriteSaveArchive((missing.string() + "/").c_str()));
    EXPECT_FALSE(dimm.ReadSaveArchive((missing.string() + "/").c_str(), "Quick"));
}

TEST(CDimmSaveArchive, CreatesEveryMissingFolderOfAPath)
{
    CTempFolder temp;
    CDimm dimm;
    CString sResolved;
    // The last part, foo.bar, stands for a file name; the folders wanted end at c. The resolved
    // path still includes it.
    std::string sPath = temp.Path().string() + "/a/b/c/foo.bar";
    ASSERT_TRUE(dimm.CreateDirectoryPath(sPath.c_str(), sResolved));
    EXPECT_EQ(std::string(sResolved.GetString()), sPath);
    EXPECT_TRUE(fs::is_directory(temp.Path() / "a" / "b" / "c"));
    EXPECT_TRUE(dimm.CreateDirectoryPath(sPath.c_str(), sResolved)); // existing folders are fine

    SaveArchiveWriteText(temp.Path() / "file", "x");
    // A plain file stands where a folder would be needed, so sub cannot be created below it and
    // the call must report that.
    EXPECT_FALSE(dimm.CreateDirectoryPath((temp.Path().string() + "/file/sub/foo.bar").c_str(), sResolved));
}

TEST(CDimmSaveArchive, CopiesAndDeletesTheFilesOfAFolder)
{
    CTempFolder temp;
    fs::path source = temp.Path() / "src";
    fs::create_directories(source / "sub");
    SaveArchiveWriteText(source / "one.cre", "1");
    SaveArchiveWriteText(source / "two.are", "2");
    // A file one level down: neither the copy nor the delete below goes into subfolders.
    SaveArchiveWriteText(source / "sub" / "deep.cre", "3");
    fs::path target = temp.Path() / "out" / "copy";
    fs::create_directories(target);
    // The target already has a file of this name with other content, so the copy has to overwrite
    // and not skip it.
    SaveArchiveWriteText(target / "one.cre", "old");

    CDimm dimm;
    std::string sSource = source.string() + "/";
    ASSERT_TRUE(dimm.CopyDirectory(sSource.c_str(), (target.string() + "/").c_str()));
    EXPECT_EQ(FileNames(target), (std::set<std::string>{"one.cre", "two.are"}));
    EXPECT_EQ(SaveArchiveReadText(target / "one.cre"), "1");

    fs::path picked = temp.Path() / "picked";
    // Three things are tried at once: a source path without a trailing separator, a target folder
    // that does not exist yet, and a pattern whose case differs from that of one.cre.
    ASSERT_TRUE(dimm.CopyDirectoryFiles(source.string().c_str(), "*.CRE", (picked.string() + "/").c_str()));
    EXPECT_EQ(FileNames(picked), std::set<std::string>{"one.cre"});
    // A pattern that matches nothing is a failure for the copy, unlike the delete below, which
    // succeeds on a folder that is not there.
    EXPECT_FALSE(dimm.CopyDirectoryFiles(sSource.c_str(), "*.none", (picked.string() + "/").c_str()));

    EXPECT_TRUE(dimm.DeleteDirectoryFiles(sSource.c_str()));
    // Only files are deleted; the subfolder stays.
    EXPECT_EQ(FileNames(source), std::set<std::string>{"sub"});
    EXPECT_TRUE(dimm.DeleteDirectoryFiles((temp.Path().string() + "/nothing/").c_str()));
}

TEST(CDimmSaveArchive, WritesFilesAndReportsTheirStatus)
{
    CTempFolder temp;
    CDimm dimm;
    std::string sFolder = temp.Path().string() + "/new/dir/";
    const BYTE aData[] = {1, 2, 3, 4, 5};
    // Neither new nor new/dir exists, so the write has to create the folders first.
    ASSERT_TRUE(dimm.WriteFileToDirectory(sFolder.c_str(), "X.CRE", aData, sizeof(aData)));
    fs::permissions(temp.Path() / "new" / "dir" / "X.CRE", fs::perms::owner_write, fs::perm_options::remove);
    ASSERT_TRUE(dimm.WriteFileToDirectory(sFolder.c_str(), "X.CRE", aData, 3)); // read-only is cleared

    CDimmFileStatus status;
    ASSERT_TRUE(dimm.GetFileStatus((sFolder + "X.CRE").c_str(), status));
    EXPECT_GT(status.nModifiedTime, 0);
    // The second write was shorter than the first: 3 bytes and not 5 shows that the old file was
    // replaced and left no tail.
    EXPECT_EQ(status.nSize, 3u);
    EXPECT_EQ(status.dwAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_FALSE(dimm.GetFileStatus((sFolder + "missing").c_str(), status));
}

// An empty name stops the program on a check, while a name that is merely missing returns FALSE as
// in the test above. The DeathTest suffix makes GoogleTest run this suite before the others.
TEST(CDimmSaveArchiveDeathTest, EmptyStatusNameIsOurBug)
{
    CDimm dimm;
    CDimmFileStatus status;
    // The second argument is a regular expression matched against the dying process's error
    // output, so the parentheses are escaped.
    EXPECT_DEATH(dimm.GetFileStatus("", status), "sFileName.GetLength\\(\\) > 0");
}

namespace {

constexpr WORD SAVEARCHIVE_TYPE_2DA = 1012;

// The application's resource manager over an override folder holding ROW.2DA.
class CWriteResFixture : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and GoogleTest then skips the test body, so the tests can
    // rely on both folder strings being set.
    void SetUp() override
    {
        m_pApp = std::make_unique<CTestApplication>();
        fs::path root = m_pApp->Folder().Path();
        COverrideFolder folder(root, Dimm());
        fs::create_directories(root / "save");
        ASSERT_TRUE(folder.AddText("ROW.2DA", "old row"));
        // Placed in the save folder directly and not through the override folder, so the resource
        // manager has no entry for it.
        SaveArchiveWriteText(root / "save" / "OTHER.2DA", "not listed");
        m_sOverride = folder.Path();
        m_sSave = (root / "save").string() + "/";
        // Loading comes last, when ROW.2DA is already on the disc.
        ASSERT_TRUE(folder.Load());
    }

    CDimm& Dimm() { return m_pApp->App().cDimm; }
    // The length is the resource's current m_nResSize, read at the time of the call, not a
    // terminator. A null pointer becomes visible text, so a failed demand shows up as a mismatch
    // instead of a crash.
    static std::string Text(void* pData, CRes* pRes)
    {
        return pData != nullptr ? std::string((const char*)pData, pRes->m_nResSize) : std::string("<null>");
    }

    std::unique_ptr<CTestApplication> m_pApp;
    std::string m_sOverride;
    std::string m_sSave;
};

} // namespace

// Writing a resource that is in use sends new lookups to the new file at once, but the object
// itself changes over only when its last user lets go. Three demands are made here and each has
// its own release before the object is given back.
TEST_F(CWriteResFixture, ADemandedResourceKeepsItsDataUntilTheLastRelease)
{
    CRes* pRes = Dimm().GetResObject(CResRef("ROW"), SAVEARCHIVE_TYPE_2DA, FALSE);
    ASSERT_NE(pRes, nullptr);
    void* pOld = pRes->Demand();
    ASSERT_EQ(Text(pOld, pRes), "old row");
    ASSERT_NE(pRes->Demand(), nullptr); // two users

    const std::string sNew = "new row data";
    ASSERT_TRUE(pRes->WriteToDirectory(m_sSave.c_str(), (const BYTE*)sNew.data(), (DWORD)sNew.size()));
    EXPECT_EQ(SaveArchiveReadText(fs::path(m_sSave) / "ROW.2DA"), sNew);
    // The write has to enter the save folder in the directory list, since the locators compared
    // below are built from its index.
    DWORD nSave = Dimm().GetDirectoryIndex(m_sSave.c_str());
    ASSERT_NE(nSave, DIMM_NOT_IN_DIRECTORY_LIST);
    EXPECT_EQ(Dimm().GetResObject(CResRef("OTHER"), SAVEARCHIVE_TYPE_2DA, FALSE), nullptr); // the folder's files stay unlisted
    // The key table already points at the save folder although the object still serves the old
    // data.
    EXPECT_EQ(Dimm().GetResLocator(CResRef("ROW"), SAVEARCHIVE_TYPE_2DA), CKeyTableDirectoryLocator(nSave));

    // Both users still read the old bytes, in place.
    EXPECT_EQ(Text(pOld, pRes), "old row");
    // The flag marks the change of place as pending while there are users.
    EXPECT_NE(pRes->m_dwFlags & CRES_REPOINT, 0u);
    // One user remains after this release, so the old buffer must still be valid.
    pRes->Release();
    EXPECT_EQ(Text(pOld, pRes), "old row");
    // The last release carries out the pending change: the flag is cleared and the object's
    // locator now names the save folder.
    pRes->Release();
    EXPECT_EQ(pRes->m_dwFlags & CRES_REPOINT, 0u);
    EXPECT_EQ(pRes->GetLocator(), CKeyTableDirectoryLocator(nSave));

    // The next demand reads the data anew, now from the file in the save folder.
    EXPECT_EQ(Text(pRes->Demand(), pRes), sNew);
    pRes->Release();
    Dimm().ReleaseResObject(pRes);
}

// With no user left there is nothing to wait for, so the locator changes within WriteToDirectory
// and the pending flag stays clear.
TEST_F(CWriteResFixture, AnUndemandedResourceMovesAtOnce)
{
    CRes* pRes = Dimm().GetResObject(CResRef("ROW"), SAVEARCHIVE_TYPE_2DA, FALSE);
    ASSERT_NE(pRes, nullptr);
    ASSERT_EQ(Text(pRes->Demand(), pRes), "old row");
    // The old bytes have been loaded once, so a write that left them in use would show up as "old
    // row" in the first round below.
    pRes->Release(); // loaded but releasable

    struct Case { const char* pszName; const char* pszText; };
    // In the second round the resource is already in the save folder, so its place does not change
    // and only the content can show that the old data was dropped. The text grows from 6 to 18
    // bytes, which tests the size too.
    const Case aCases[] = {{"first write", "second"}, {"same folder again", "third, longer text"}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::string sText = c.pszText;
        ASSERT_TRUE(pRes->WriteToDirectory(m_sSave.c_str(), (const BYTE*)sText.data(), (DWORD)sText.size()));
        EXPECT_EQ(pRes->GetLocator(), CKeyTableDirectoryLocator(Dimm().GetDirectoryIndex(m_sSave.c_str())));
        EXPECT_EQ(pRes->m_dwFlags & CRES_REPOINT, 0u);
        EXPECT_EQ(Text(pRes->Demand(), pRes), sText);
        pRes->Release();
    }
    // The writes went to the save folder; the file the resource first came from keeps its text.
    EXPECT_EQ(SaveArchiveReadText(fs::path(m_sOverride) / "ROW.2DA"), "old row");

    CRes loose; // made outside the key table: nothing to name the file by
    EXPECT_FALSE(loose.WriteToDirectory(m_sSave.c_str(), (const BYTE*)"x", 1));
    Dimm().ReleaseResObject(pRes);
}
