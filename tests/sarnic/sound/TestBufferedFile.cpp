// The one read-ahead buffer goes to the first file that asks; reads, lines and seeks give the
// bytes of the file whether a file holds the buffer or not.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/ByteAppend.h"
#include "sarnic/sound/BufferedFile.h"
#include "support/TempFolder.h"

TEST(BufferedFile, OnlyTheFirstOpenFileIsBuffered)
{
    CTempFolder folder;
    std::string sText;
    for (int i = 0; i < 5000; ++i)
        sText += "line " + std::to_string(i) + "\n";
    std::string sA = (folder.Path() / "a.txt").string(), sB = (folder.Path() / "b.txt").string();
    fixtures::Bytes text(sText.begin(), sText.end());
    ASSERT_TRUE(fixtures::WriteFile(sA, text));
    ASSERT_TRUE(fixtures::WriteFile(sB, text));

    CFile* pA = bfopen(sA.c_str(), "rb");
    CFile* pB = bfopen(sB.c_str(), "rb");
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(bfowner(), pA);
    for (CFile* pFile : {pA, pB}) {
        SCOPED_TRACE(pFile == pA ? "owner" : "unbuffered");
        char szLine[8];
        // Lines longer than the room come in pieces, always terminated.
        ASSERT_NE(bfgets(szLine, sizeof(szLine), pFile), nullptr);
        EXPECT_STREQ(szLine, "line 0\n");
        ASSERT_NE(bfgets(szLine, 4, pFile), nullptr);
        EXPECT_STREQ(szLine, "lin");
        EXPECT_EQ(bftell(pFile), 10);
        std::string sRead(sText.size(), '\0');
        size_t nRead = bfread(sRead.data(), 1, sRead.size(), pFile);
        EXPECT_EQ(nRead, sText.size() - 10);
        EXPECT_EQ(sRead.substr(0, nRead), sText.substr(10));
        EXPECT_EQ(bfread(sRead.data(), 1, 10, pFile), 0u);
        EXPECT_EQ(bfgets(szLine, sizeof(szLine), pFile), nullptr);
        // A seek back empties the buffer; reading goes on from the new place.
        ASSERT_EQ(bfseek(pFile, 7, 0), 0);
        EXPECT_EQ(bfseek(pFile, 5, 1), 0);
        char szPiece[6] = {};
        EXPECT_EQ(bfread(szPiece, 1, 5, pFile), 5u);
        EXPECT_EQ(std::string(szPiece), sText.substr(12, 5));
        EXPECT_EQ(bfseek(pFile, -1, 0), -1);
    }
    bfclose(pA);
    EXPECT_EQ(bfowner(), nullptr);
    CFile* pC = bfopen(sA.c_str(), "rb");
    EXPECT_EQ(bfowner(), pC);
    bfclose(pC);
    bfclose(pB);
    EXPECT_EQ(bfopen((folder.Path() / "missing").string().c_str(), "rb"), nullptr);
    EXPECT_EQ(bfowner(), nullptr);
}
