// Settings files: the lookup rules callers rely on, writes that keep what they do not
// touch, and writes from several threads at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/CProfileBatch.h"
#include "platform/Profile.h"
#include "platform/ProfileTest.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& path, const std::string& sText)
{
    std::ofstream(path, std::ios::binary) << sText;
}

std::string GetString(LPCSTR pszSection, LPCSTR pszKey, const fs::path& path, LPCSTR pszDefault = "<default>")
{
    char szValue[256];
    DWORD n = GetPrivateProfileStringA(pszSection, pszKey, pszDefault, szValue, sizeof(szValue), path.c_str());
    EXPECT_EQ(n, strlen(szValue));
    return szValue;
}

// A double-terminated list as its items.
std::vector<std::string> SplitList(const char* pList, DWORD nLength)
{
    std::vector<std::string> aItems;
    for (DWORD i = 0; i < nLength; i += (DWORD)aItems.back().size() + 1)
        aItems.emplace_back(pList + i);
    return aItems;
}

const char s_szSettings[] = "; written by hand\r\n"
                            "[Program Options]\r\n"
                            "Full Screen=1\r\n"
                            "  Spaced Key  =  spaced value  \r\n"
                            "Quoted=\"  inner  \"\r\n"
                            "Empty=\r\n"
                            "[Alias]\r\n"
                            "HD0:=C:\\Game\r\n"
                            "Dup=first\r\n"
                            "Dup=second\r\n"
                            "a line without a value\r\n"
                            "[program options]\r\n"
                            "Full Screen=0\r\n"
                            "Late=in the second copy\r\n";

// Makes the writes one by one into single and as one batch into batch, both from the same
// settings: the two files must come out alike.
void ExpectBatchAsSingleWrites(const fs::path& single, const fs::path& batch, const PROFILEWRITE* pWrites, int nWrites)
{
    WriteText(single, s_szSettings);
    WriteText(batch, s_szSettings);
    for (int i = 0; i < nWrites; ++i)
        ASSERT_TRUE(WritePrivateProfileStringA(pWrites[i].pszSection, pWrites[i].pszKey, pWrites[i].pszValue,
                                               single.c_str()));
    ASSERT_TRUE(WritePrivateProfileBatchA(batch.c_str(), pWrites, nWrites));
    EXPECT_EQ(ReadFileBytes(batch), ReadFileBytes(single));
}

} // namespace

TEST(Profile, FindsTheFirstSectionAndKeyWithoutRegardToCase)
{
    CTempFolder folder;
    fs::path ini = folder.Path() / "game.ini";
    WriteText(ini, s_szSettings);
    struct Case {
        const char* pszName;
        const char* pszSection;
        const char* pszKey;
        const char* pszValue;
    };
    const Case aCases[] = {
        {"exact spelling", "Program Options", "Full Screen", "1"},
        {"other case", "PROGRAM OPTIONS", "full screen", "1"},
        {"first key of two", "alias", "DUP", "first"},
        {"key with a colon", "Alias", "hd0:", "C:\\Game"},
        {"blanks trimmed", "Program Options", "Spaced Key", "spaced value"},
        {"quotes removed, inner blanks kept", "Program Options", "Quoted", "  inner  "},
        {"empty value is no default", "Program Options", "Empty", ""},
        {"second section of the name ignored", "Program Options", "Late", "<default>"},
        {"line without '='", "Alias", "a line without a value", "<default>"},
        {"missing section", "Sound", "Full Screen", "<default>"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(GetString(c.pszSection, c.pszKey, ini), c.pszValue);
    }

    char szShort[4];
    EXPECT_EQ(GetPrivateProfileStringA("Alias", "HD0:", "", szShort, sizeof(szShort), ini.c_str()), 3u);
    EXPECT_STREQ(szShort, "C:\\");
}

TEST(Profile, ReadsIntegers)
{
    CTempFolder folder;
    fs::path ini = folder.Path() / "game.ini";
    WriteText(ini, "[N]\nplain=42\nnegative=-12\nplus=+7\ntrailing=25 fps\nletters=abc\nempty=\nhex=0x1F\n");
    struct Case {
        const char* pszKey;
        int nValue;
    };
    const Case aCases[] = {
        {"plain", 42}, {"negative", -12}, {"plus", 7},  {"trailing", 25},
        {"letters", 0}, {"empty", 0},      {"hex", 31}, {"missing", -3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszKey);
        EXPECT_EQ((int)GetPrivateProfileIntA("N", c.pszKey, -3, ini.c_str()), c.nValue);
    }
}

TEST(Profile, MissingFileGivesDefaults)
{
    CTempFolder folder;
    fs::path ini = folder.Path() / "absent.ini";
    EXPECT_EQ(GetString("Program Options", "Full Screen", ini, "fallback  "), "fallback");
    EXPECT_EQ((int)GetPrivateProfileIntA("Program Options", "Full Screen", -1, ini.c_str()), -1);
    char aList[16] = {'x', 'x'};
    EXPECT_EQ(GetPrivateProfileStringA("Program Options", nullptr, "", aList, sizeof(aList), ini.c_str()), 0u);
    EXPECT_EQ(aList[0], '\0');
    EXPECT_FALSE(fs::exists(ini));
}

TEST(Profile, WritesKeepEverythingElse)
{
    CTempFolder folder;
    fs::path ini = folder.Path() / "game.ini";
    WriteText(ini, "; comment\r\n"
                   "[A]\r\n"
                   "one=1\r\n"
                   "; inside\r\n"
                   "one=shadowed\r\n"
                   "\r\n"
                   "[B]\r\n"
                   "x=y\r\n");
    EXPECT_TRUE(WritePrivateProfileStringA("a", "ONE", "changed", ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("A", "two", "2", ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("C", "new", "-5", ini.c_str()));
    // The first occurrence takes the value, a new key goes before the blank separator.
    EXPECT_EQ(ReadFileBytes(ini), "; comment\r\n"
                             "[A]\r\n"
                             "ONE=changed\r\n"
                             "; inside\r\n"
                             "one=shadowed\r\n"
                             "two=2\r\n"
                             "\r\n"
                             "[B]\r\n"
                             "x=y\r\n"
                             "[C]\r\n"
                             "new=-5\r\n");
    EXPECT_EQ((int)GetPrivateProfileIntA("C", "new", 0, ini.c_str()), -5);

    fs::path fresh = folder.Path() / "fresh.ini";
    EXPECT_TRUE(WritePrivateProfileStringA("Alias", "HD0:", ".\\", fresh.c_str()));
    EXPECT_EQ(GetString("alias", "hd0:", fresh), ".\\");
}

TEST(Profile, DeletesKeysAndSections)
{
    CTempFolder folder;
    fs::path ini = folder.Path() / "game.ini";
    WriteText(ini, "[A]\nkeep=1\ngone=2\n[B]\nb=3\n[C]\nc=4\n");
    EXPECT_TRUE(WritePrivateProfileStringA("a", "GONE", nullptr, ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("b", nullptr, nullptr, ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("A", "never there", nullptr, ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Z", nullptr, nullptr, ini.c_str()));
    // A file without CRLF keeps its line ends.
    EXPECT_EQ(ReadFileBytes(ini), "[A]\nkeep=1\n[C]\nc=4\n");
}

TEST(Profile, ListsKeysSectionsAndLines)
{
    CTempFolder folder;
    fs::path ini = folder.Path() / "game.ini";
    WriteText(ini, "[Keys]\nCD1:=D:\\\n; note\nCD2: = E:\\ \n[Other]\n[Last]\n");
    char aList[64];

    DWORD n = GetPrivateProfileStringA("keys", nullptr, "", aList, sizeof(aList), ini.c_str());
    EXPECT_EQ(SplitList(aList, n), (std::vector<std::string>{"CD1:", "CD2:"}));
    EXPECT_EQ(aList[n], '\0');

    n = GetPrivateProfileStringA(nullptr, nullptr, "", aList, sizeof(aList), ini.c_str());
    EXPECT_EQ(SplitList(aList, n), (std::vector<std::string>{"Keys", "Other", "Last"}));

    n = GetPrivateProfileSectionA("KEYS", aList, sizeof(aList), ini.c_str());
    EXPECT_EQ(SplitList(aList, n), (std::vector<std::string>{"CD1:=D:\\", "CD2:=E:\\"}));

    // A list that does not fit ends with two terminators and answers nSize - 2.
    char aShort[8];
    n = GetPrivateProfileStringA(nullptr, nullptr, "", aShort, sizeof(aShort), ini.c_str());
    EXPECT_EQ(n, sizeof(aShort) - 2);
    EXPECT_EQ(aShort[6], '\0');
    EXPECT_EQ(aShort[7], '\0');
}

TEST(Profile, ListsThatFillAllButTheLastByteEndThere)
{
    // The first item and its terminator take 15 of 16 bytes; the next item finds no room.
    struct Case {
        const char* pszName;
        const char* pszText;
        const char* pszSection; // null: section names; with a null key: key names
        bool bLines;            // GetPrivateProfileSectionA
    };
    const Case aCases[] = {
        {"section names", "[Fourteen chars]\n[b]\n", nullptr, false},
        {"key names", "[s]\nFourteen chars=1\nb=2\n", "s", false},
        {"section lines", "[s]\nkey=ten chars.\nb=2\n", "s", true},
    };
    CTempFolder folder;
    fs::path ini = folder.Path() / "game.ini";
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        WriteText(ini, c.pszText);
        std::vector<char> aBuffer(16, 'x'); // on the heap, so that a byte past it is seen
        DWORD n = c.bLines ? GetPrivateProfileSectionA(c.pszSection, aBuffer.data(), 16, ini.c_str())
                           : GetPrivateProfileStringA(c.pszSection, nullptr, "", aBuffer.data(), 16, ini.c_str());
        EXPECT_EQ(n, 14u);
        EXPECT_EQ(std::string(aBuffer.data()).size(), 14u);
        EXPECT_EQ(aBuffer[14], '\0');
        EXPECT_EQ(aBuffer[15], '\0');
    }
}

TEST(Profile, SavesKeepTheFileAsTheUserSetItUp)
{
    CTempFolder folder;
    fs::permissions(folder.Path(), fs::perms(0755));
    const fs::path ini = folder.Path() / "game.ini";
    const fs::path target = folder.Path() / "real.ini";
    struct Case {
        const char* pszName;
        int nMode;          // of the settings file
        bool bLink;         // game.ini links to real.ini
        bool bLockedFolder; // the folder refuses new files (written by another user)
        bool bSaved;
        const char* pszLog; // expected in the log, or ""
    };
    const Case aCases[] = {
        {"private file keeps its mode", 0600, false, false, true, ""},
        {"link written through to its target", 0640, true, false, true, ""},
        {"read-only file left alone", 0444, false, false, false, "is read-only: settings are not saved"},
        {"folder without write permission", 0666, false, true, false, "cannot be saved: Permission denied"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fs::remove(ini);
        fs::remove(target);
        const fs::path file = c.bLink ? target : ini;
        WriteText(file, "[A]\nkey=old\n");
        chmod(file.c_str(), (mode_t)c.nMode);
        if (c.bLink)
            fs::create_symlink("real.ini", ini);
        if (c.bLockedFolder)
            chmod(folder.Path().c_str(), 0555);
        testing::internal::CaptureStderr();
        // Root writes into any folder: the locked one is tried by a second user.
        auto save = [&] { return WritePrivateProfileStringA("A", "key", "new", ini.c_str()) ? 1 : 0; };
        int nSaved = c.bLockedFolder ? RunAsOtherUser(save) : save();
        std::string sLog = testing::internal::GetCapturedStderr();
        chmod(folder.Path().c_str(), 0755);
        EXPECT_EQ(nSaved, c.bSaved ? 1 : 0);
        EXPECT_EQ(ReadFileBytes(file), c.bSaved ? "[A]\nkey=new\n" : "[A]\nkey=old\n");
        EXPECT_EQ(fs::is_symlink(ini), c.bLink);
        struct stat st;
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ((int)(st.st_mode & 0777), c.nMode);
        EXPECT_NE(sLog.find(c.pszLog), std::string::npos) << sLog;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), c.bLink ? 2 : 1);
    }
}

TEST(Profile, RefusesFoldersThatCannotBeWritten)
{
    CTempFolder folder;
    WriteText(folder.Path() / "plain file", "x");
    fs::create_directory(folder.Path() / "locked");
    chmod((folder.Path() / "locked").c_str(), 0555);
    struct Case {
        const char* pszName;
        const char* pszFile;
        bool bNeedsPermissions; // root writes into read-only folders anyway
    };
    const Case aCases[] = {
        {"missing folder", "missing/game.ini", false},
        {"a file where the folder should be", "plain file/game.ini", false},
        {"read-only folder", "locked/game.ini", true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        if (c.bNeedsPermissions && geteuid() == 0)
            continue;
        fs::path ini = folder.Path() / c.pszFile;
        EXPECT_FALSE(WritePrivateProfileStringA("A", "key", "value", ini.c_str()));
        EXPECT_FALSE(fs::exists(ini));
    }
    EXPECT_TRUE(fs::is_empty(folder.Path() / "locked"));
    chmod((folder.Path() / "locked").c_str(), 0755);
}

TEST(Profile, WritesFromSeveralThreadsAllLand)
{
    CTempFolder folder;
    fs::path ini = folder.Path() / "game.ini";
    constexpr int THREADS = 8;
    constexpr int KEYS = 25;
    std::vector<std::thread> aThreads;
    for (int t = 0; t < THREADS; ++t) {
        aThreads.emplace_back([&ini, t] {
            std::string sSection = "Thread" + std::to_string(t % 2);
            for (int k = 0; k < KEYS; ++k) {
                std::string sKey = "k" + std::to_string(t) + "_" + std::to_string(k);
                WritePrivateProfileStringA(sSection.c_str(), sKey.c_str(), std::to_string(t * 1000 + k).c_str(),
                                           ini.c_str());
            }
        });
    }
    for (std::thread& thread : aThreads)
        thread.join();
    for (int t = 0; t < THREADS; ++t) {
        std::string sSection = "Thread" + std::to_string(t % 2);
        for (int k = 0; k < KEYS; ++k) {
            std::string sKey = "k" + std::to_string(t) + "_" + std::to_string(k);
            EXPECT_EQ((int)GetPrivateProfileIntA(sSection.c_str(), sKey.c_str(), -1, ini.c_str()), t * 1000 + k)
                << sKey;
        }
    }
    // Only the settings file is left: every temporary file was renamed over it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(Profile, BatchWritesAsTheSingleWritesDoOrNotAtAll)
{
    CTempFolder folder;
    const fs::path single = folder.Path() / "single.ini", batch = folder.Path() / "batch.ini";
    const PROFILEWRITE aWrites[] = {
        {"Program Options", "Full Screen", "0"},   // in place, first occurrence
        {"program options", "New Key", "1"},       // added to the first copy of the section
        {"Alias", "Dup", nullptr},                  // deleted
        {"Alias", "Dup", "again"},                  // the second occurrence is now the first
        {"Missing", "Gone", nullptr},               // nothing to delete
        {"New Section", "Key", "value"},            // a section at the end
        {"New Section", "Key", "changed"},          // a write seeing the one before it
        {"Absent", nullptr, nullptr},               // no section to delete
        {"Alias", nullptr, nullptr},                // a whole section deleted
    };
    ASSERT_NO_FATAL_FAILURE(ExpectBatchAsSingleWrites(single, batch, aWrites, (int)std::size(aWrites)));

    // A failed rewrite leaves every byte, and no temporary file.
    const std::string sBefore = ReadFileBytes(batch);
    ProfileInjectWriteFailures(1);
    EXPECT_FALSE(WritePrivateProfileBatchA(batch.c_str(), aWrites, 1));
    EXPECT_EQ(ReadFileBytes(batch), sBefore);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
    const PROFILEWRITE noSection = {nullptr, "Key", "value"};
    EXPECT_FALSE(WritePrivateProfileBatchA(batch.c_str(), &noSection, 1));
    EXPECT_TRUE(WritePrivateProfileBatchA(batch.c_str(), nullptr, 0));
    EXPECT_EQ(ReadFileBytes(batch), sBefore);
}

// A batch remembers the section its last write found; every way a write moves lines, or makes a
// header of a key, must leave the later writes where the single writes put them.
TEST(Profile, ABatchRunOfWritesLandsAsTheSingleWritesDo)
{
    CTempFolder folder;
    const fs::path single = folder.Path() / "single.ini", batch = folder.Path() / "batch.ini";
    const PROFILEWRITE aWrites[] = {
        {"Program Options", "Added", "1"},        // inserted: the section grows
        {"Program Options", "Added Too", "2"},    // after the one just added
        {"Program Options", "full screen", "5"},  // in place, another case
        {"Program Options", "Quoted", nullptr},   // deleted: the section shrinks
        {"Program Options", "Last", "3"},         // still inside the shrunk section
        {"Alias", "Dup", "one"},                  // another section, then back
        {"Program Options", "Back", "4"},
        {"Alias", "[Trap", "x"},                  // a key that reads as a header
        {"Alias", "After Trap", "y"},             // lands in the section the trap began
        {"Trap", "Inside", "z"},
        {"New", "Key", "1"},                      // appended, then written again
        {"New", "Other", "2"},
        {"Program Options", "", "empty key"},     // no first character to compare
        {"Program Options", "", "again"},
        {"Alias", nullptr, nullptr},              // a section gone, its followers moved up
        {"program options", "Late", "moved"},
        {"New", "Key", "3"},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectBatchAsSingleWrites(single, batch, aWrites, (int)std::size(aWrites)));
}

// A save whose values the file already holds leaves the file itself alone (the same inode, no
// rename); a batch makes its writes in one rewrite, and a key spelt otherwise is rewritten.
TEST(Profile, WritesThatChangeNothingLeaveTheFile)
{
    CTempFolder folder;
    const fs::path path = folder.Path() / "settings.ini";
    WriteText(path, s_szSettings);
    auto inode = [&path]() {
        struct stat st = {};
        EXPECT_EQ(stat(path.c_str(), &st), 0);
        return st.st_ino;
    };
    const ino_t nBefore = inode();
    EXPECT_TRUE(WritePrivateProfileStringA("Program Options", "Full Screen", "1", path.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Alias", "HD0:", "C:\\Game", path.c_str()));
    EXPECT_EQ(inode(), nBefore);
    EXPECT_EQ(ReadFileBytes(path), s_szSettings);

    CProfileBatch batch(path.c_str());
    batch.Write("Program Options", "Full Screen", "1");
    batch.WriteInt("Program Options", "Resolution", 1024);
    batch.Write("Alias", "Dup", nullptr);
    EXPECT_EQ(GetString("Program Options", "Resolution", path), "<default>"); // not before the commit
    EXPECT_TRUE(batch.Commit());
    EXPECT_NE(inode(), nBefore);
    EXPECT_EQ(GetString("Program Options", "Resolution", path), "1024");
    EXPECT_EQ(GetString("Alias", "Dup", path), "second");
    const ino_t nAfter = inode();
    batch.WriteInt("Program Options", "Resolution", 1024);
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(inode(), nAfter);
    // "Spaced Key  =  spaced value" reads as the value, but a write gives its own spelling.
    EXPECT_TRUE(WritePrivateProfileStringA("Program Options", "Spaced Key", "spaced value", path.c_str()));
    EXPECT_NE(inode(), nAfter);
    EXPECT_NE(ReadFileBytes(path).find("Spaced Key=spaced value\r\n"), std::string::npos);
}

// A number the batch keeps from the file is what a read of it, then a write of the read number
// or the fallback, would leave.
TEST(Profile, ABatchKeepsANumberInItsRangeAsAReadAndAWriteWould)
{
    CTempFolder folder;
    const fs::path ini = folder.Path() / "keep.ini";
    struct Case {
        const char* pszLine; // the key's line, or null when it is missing
        const char* pszKept;
    } aCases[] = {
        {"Rate=45", "45"},   {"Rate=10", "10"},     {"Rate=60", "60"},     {"Rate=9", "30"},
        {"Rate=61", "30"},   {"Rate=-20", "30"},    {"Rate=0x20", "32"},   {"Rate=\"50\"", "50"},
        {"Rate=12fps", "12"}, {"rate = 40 ", "40"}, {"Rate=", "30"},       {nullptr, "30"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszLine != nullptr ? c.pszLine : "(missing)");
        WriteText(ini, std::string("[Options]\r\nOther=1\r\n") + (c.pszLine != nullptr ? std::string(c.pszLine) + "\r\n" : ""));
        const UINT nRead = GetPrivateProfileIntA("Options", "Rate", 30, ini.c_str());
        const std::string sByRead = std::to_string(nRead < 10 || nRead > 60 ? 30 : (int)nRead);
        EXPECT_EQ(sByRead, c.pszKept);
        CProfileBatch batch(ini.c_str());
        batch.WriteInt("Options", "Other", 2);
        batch.WriteIntKeptInRange("Options", "Rate", 10, 60, 30);
        EXPECT_TRUE(batch.Commit());
        char szValue[16];
        GetPrivateProfileStringA("Options", "Rate", "", szValue, sizeof(szValue), ini.c_str());
        EXPECT_STREQ(szValue, c.pszKept);
        EXPECT_EQ(GetPrivateProfileIntA("Options", "Other", 0, ini.c_str()), 2u);
    }
}
