// Files opened for reading and writing: only plain files open, so that a pipe or a folder
// named like a game file is refused at once instead of holding the caller.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/CFile.h"
#include "support/TempFolder.h"

// Each case makes its own CFile, so a file left open by one case cannot affect the next. Open's
// result and IsOpen are checked separately: a refused open must also leave the object closed.
TEST(CFile, OpensOnlyPlainFiles)
{
    CTempFolder folder;
    const std::filesystem::path root = folder.Path();
    std::ofstream(root / "plain.key") << "KEY";
    std::filesystem::create_directory(root / "folder.key");
    // No other process opens the far end of this pipe, so a plain blocking open for reading would
    // wait for a writer without end. A regression therefore hangs the test instead of failing it.
    ASSERT_EQ(mkfifo((root / "pipe.key").c_str(), 0600), 0);
    struct Case {
        const char* pszName;
        UINT nFlags;
        bool bOpens;
    };
    // The second case passes modeCreate on an existing file; modeNoTruncate keeps its three bytes,
    // which the read after the loop still expects.
    const Case aCases[] = {
        {"plain.key", CFile::modeRead, true},
        {"plain.key", CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate, true},
        {"new.key", CFile::modeWrite | CFile::modeCreate, true},
        {"missing.key", CFile::modeRead, false},
        {"folder.key", CFile::modeRead, false},
        {"pipe.key", CFile::modeRead, false},
        {"pipe.key", CFile::modeReadWrite, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszName) + " " + std::to_string(c.nFlags));
        CFile file;
        EXPECT_EQ(file.Open((root / c.pszName).c_str(), c.nFlags) == TRUE, c.bOpens);
        EXPECT_EQ(file.IsOpen() == TRUE, c.bOpens);
    }
    // A plain file reads normally after the open: blocking reads are restored.
    CFile file;
    ASSERT_TRUE(file.Open((root / "plain.key").c_str(), CFile::modeRead));
    char aText[8] = {};
    // Eight bytes are asked for and three are there: the short count comes back, and the zeroed
    // rest of the buffer ends the string.
    EXPECT_EQ(file.Read(aText, sizeof(aText)), 3u);
    EXPECT_EQ(std::string(aText), "KEY");
}

TEST(CFile, ReadsOnceAtAnOffset)
{
    CTempFolder folder;
    const std::filesystem::path path = folder.Path() / "ten.bin";
    std::ofstream(path) << "0123456789";
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    struct Case {
        const char* pszName;
        UINT nCount;
        uint64_t nOffset;
        int64_t nRead;
        const char* pszBytes;
    };
    // The count is cut to what is left: 8 bytes from offset 6 of 10 give 4. Starting at or past
    // the end gives 0, not an error; -1 is kept for a failure, here an offset beyond any signed
    // file offset.
    const Case aCases[] = {
        {"inside", 4, 3, 4, "3456"},
        {"cut at the end", 8, 6, 4, "6789"},
        {"at the end", 4, 10, 0, ""},
        {"past the end", 4, 50, 0, ""},
        {"nothing asked", 0, 2, 0, ""},
        {"an offset no file reaches", 4, UINT64_MAX, -1, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // No case returns more than 4 bytes, so a zero follows the text and the comparison also
        // shows stray writes after it.
        char aBytes[8] = {};
        EXPECT_EQ(file.ReadAtOnce(aBytes, c.nCount, c.nOffset), c.nRead);
        EXPECT_EQ(std::string(aBytes), c.pszBytes);
    }
    // The position stays where it was.
    char aFirst[2] = {};
    EXPECT_EQ(file.Read(aFirst, 1), 1u);
    EXPECT_STREQ(aFirst, "0");
    file.Close();
    char aByte[1];
    // A closed file answers -1, which a caller can tell from the 0 of a read at the end.
    EXPECT_EQ(file.ReadAtOnce(aByte, 1, 0), -1);
}
