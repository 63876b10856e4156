// Section files read and seek by decoded byte: a seek anywhere (back, forward, where it is,
// past the end) continues exactly as a full decode does; the "SFAD" prefix stands in for the
// first bytes and nothing more; prefixes that claim more than the file holds are refused.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fixtures/MusicWriter.h"
#include "sarnic/sound/SectionFile.h"
#include "support/TempFolder.h"

namespace {

BOOL SectionEveryFileCompressed(char*)
{
    return TRUE;
}

class CSectionFileFixture : public ::testing::Test {
protected:
    void SetUp() override { section_files_init(SectionEveryFileCompressed); }
    void TearDown() override { section_files_free(); }

    // EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
    // void; the path comes back even when the write failed, and the open in the test then fails
    // too.
    std::string Write(const std::string& sName, const fixtures::Bytes& data)
    {
        std::string sPath = (m_folder.Path() / sName).string();
        EXPECT_TRUE(fixtures::WriteFile(sPath, data));
        return sPath;
    }
    // Reads on until a call gives 0 or less, so nPiece must be above 0. Only the nGot bytes
    // received are appended, which keeps a short last piece from adding leftovers of the piece
    // before it.
    static std::vector<BYTE> ReadAll(int nHandle, int nPiece)
    {
        std::vector<BYTE> aOut;
        std::vector<BYTE> aPiece((size_t)nPiece);
        int nGot;
        while ((nGot = section_file_read(nHandle, aPiece.data(), nPiece)) > 0)
            aOut.insert(aOut.end(), aPiece.begin(), aPiece.begin() + nGot);
        return aOut;
    }

    // gtest destroys the members after TearDown, so section_files_free has run before the folder
    // object goes.
    CTempFolder m_folder;
};

} // namespace

// One full read is the reference, and every seek is then checked against the same stretch of it on
// the same handle. No reopening happens between targets, so each seek starts from wherever the
// last read stopped.
TEST_F(CSectionFileFixture, SeeksContinueAsAFullDecode)
{
    std::vector<int16_t> aSamples = fixtures::MusicTone(30000, 440.0);
    // The fixed seed gives the same noise and the same eight random targets on every run. The
    // noise, from -32 to 31, matters because a pure tone repeats itself, and a seek landing a
    // whole period off could still compare equal.
    std::mt19937 random(5);
    for (int16_t& n : aSamples)
        n = (int16_t)(n + (int)(random() % 64) - 32); // no two stretches alike
    std::string sPath = Write("MXA.ACM", fixtures::WriteSectionFile(aSamples));
    int nHandle = section_file_open(sPath.c_str(), SECTIONFILE_BINARY);
    ASSERT_GT(nHandle, 0);
    const LONG nLength = (LONG)aSamples.size() * 2;
    EXPECT_EQ(section_file_length(nHandle), nLength);
    std::vector<BYTE> aFull = ReadAll(nHandle, 4096);
    ASSERT_EQ((LONG)aFull.size(), nLength);

    // The order counts. The first 0 rewinds from the end left by ReadAll; 20000 comes after
    // reading on from 50000, and again when the handle stands at 30000. The odd targets 3 and
    // 77777 fall in the middle of a 16-bit sample, and nLength + 500 must stop at nLength.
    std::vector<LONG> aTargets = {0, 50000, 20000, 20000, 119000, 3, nLength + 500, 77777};
    for (int i = 0; i < 8; ++i)
        aTargets.push_back((LONG)(random() % (DWORD)nLength));
    for (LONG t : aTargets) {
        SCOPED_TRACE(t);
        LONG nAt = section_file_seek(nHandle, t, 0);
        LONG nWant = std::min(t, nLength);
        ASSERT_EQ(nAt, nWant);
        EXPECT_EQ(section_file_tell(nHandle), nWant);
        std::vector<BYTE> aNext(10000);
        int nGot = section_file_read(nHandle, aNext.data(), 10000);
        // Near the end the read is short, and at nLength it is 0, where the comparison below runs
        // over an empty range and holds.
        int nExpect = (int)std::min<LONG>(10000, nLength - nWant);
        ASSERT_EQ(nGot, nExpect);
        EXPECT_TRUE(std::equal(aNext.begin(), aNext.begin() + nGot, aFull.begin() + nWant));
    }
    // From the current place and from the end; a target before the start is the start.
    section_file_seek(nHandle, 1000, 0);
    // The third argument picks the base: 0 the start, 1 the current place, 2 the end. Each result
    // feeds the next, so 1000 + 500 gives 1500, and nLength - 100 - 5000 gives nLength - 5100.
    EXPECT_EQ(section_file_seek(nHandle, 500, 1), 1500);
    EXPECT_EQ(section_file_seek(nHandle, -100, 2), nLength - 100);
    EXPECT_EQ(section_file_seek(nHandle, -5000, 1), nLength - 5100);
    EXPECT_EQ(section_file_seek(nHandle, -1, 0), 0);
    EXPECT_EQ(section_file_close(nHandle), 0);
    // A closed handle is still answered: a read gives 0 bytes and a seek gives -1.
    EXPECT_EQ(section_file_read(nHandle, aFull.data(), 10), 0);
    EXPECT_EQ(section_file_seek(nHandle, 0, 0), -1);
}

TEST_F(CSectionFileFixture, PrefixStandsInForTheFirstBytes)
{
    // The prefix is 100 bytes, an even number, so it covers exactly 50 samples and the sample
    // comparison can start at byte 100 without splitting one.
    std::vector<int16_t> aSamples = fixtures::MusicTone(2000, 1000.0);
    fixtures::Bytes prefix;
    for (int i = 0; i < 100; ++i)
        prefix.push_back((uint8_t)(0xA0 + i % 7));
    std::string sPath = Write("MXP.ACM", fixtures::WriteSectionFile(aSamples, &prefix));
    // The piece sizes meet the prefix's end in different ways: 100 stops right on it, 99 stops one
    // byte short, 7 crosses it in the read of bytes 98 to 104, and 4096 takes the prefix and
    // decoded data in one call.
    for (int nPiece : {1, 7, 33, 99, 100, 4096}) {
        SCOPED_TRACE(nPiece);
        int nHandle = section_file_open(sPath.c_str(), SECTIONFILE_BINARY);
        ASSERT_GT(nHandle, 0);
        std::vector<BYTE> aAll = ReadAll(nHandle, nPiece);
        ASSERT_EQ(aAll.size(), aSamples.size() * 2);
        EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), aAll.begin()));
        // After the prefix, the decoded samples themselves.
        for (size_t i = 100; i < aAll.size(); i += 2)
            ASSERT_EQ((int16_t)(aAll[i] | aAll[i + 1] << 8), aSamples[i / 2]) << i;
        // A seek back reads the prefix again.
        section_file_seek(nHandle, 10, 0);
        BYTE aByte[2];
        ASSERT_EQ(section_file_read(nHandle, aByte, 2), 2);
        // Byte 10 of the prefix is 0xA0 + 10 % 7, which is 0xA3.
        EXPECT_EQ(aByte[0], prefix[10]);
        section_file_close(nHandle);
    }
}

TEST_F(CSectionFileFixture, RefusesWhatTheFileCannotHold)
{
    fixtures::Bytes stream = fixtures::WriteSectionFile(fixtures::MusicTone(500, 500.0));
    struct Case {
        const char* pszName;
        fixtures::Bytes data;
        bool bOpens;
        LONG nLength;
    };
    // Refusal does not show in the open: each of these files yields a valid handle, but one with
    // length 0. The first case claims one byte more than follows it; the last claims exactly what
    // follows, which leaves no stream to decode.
    std::vector<Case> aCases = {
        {"prefix-past-end", fixtures::WritePrefixClaim((uint32_t)stream.size() + 1, stream), true, 0},
        {"prefix-of-4-gigabytes", fixtures::WritePrefixClaim(0xFFFFFFFFu, stream), true, 0},
        {"prefix-length-cut", {'S', 'F', 'A', 'D', 0}, true, 0},
        {"no-stream-after-prefix", fixtures::WritePrefixClaim(4, {1, 2, 3, 4}), true, 0},
        {"empty", {}, true, 0},
        {"prefix-holding-the-whole-file", fixtures::WritePrefixClaim((uint32_t)stream.size(), stream), true, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::string sPath = Write(std::string(c.pszName) + ".acm", c.data);
        int nHandle = section_file_open(sPath.c_str(), SECTIONFILE_BINARY);
        ASSERT_EQ(nHandle > 0, c.bOpens);
        EXPECT_EQ(section_file_length(nHandle), c.nLength);
        BYTE aBuffer[64];
        EXPECT_EQ(section_file_read(nHandle, aBuffer, 64), 0);
        // With a length of 0 the seek to 100 is cut to 0, not answered with the -1 of a closed
        // handle.
        EXPECT_EQ(section_file_seek(nHandle, 100, 0), 0);
        section_file_close(nHandle);
    }
    // Only here does the open itself fail, for a file that does not exist and for a name of 300
    // characters.
    EXPECT_EQ(section_file_open((m_folder.Path() / "missing.acm").string().c_str(), 0), -1);
    EXPECT_EQ(section_file_open(std::string(300, 'a').c_str(), 0), -1);
}

// Runs without the fixture because it needs a callback that answers FALSE, so the bytes come back
// undecoded; it therefore calls init and free itself.
TEST(SectionFile, PlainFilesReadAsTheyStand)
{
    CTempFolder folder;
    fixtures::Bytes raw = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(fixtures::WriteFile((folder.Path() / "tone.raw").string(), raw));
    section_files_init([](char*) -> BOOL { return FALSE; });
    // The name is written in lower case and opened in upper case, so the lookup must not depend on
    // case.
    int nHandle = section_file_open((folder.Path() / "TONE.RAW").string().c_str(), 0);
    ASSERT_GT(nHandle, 0);
    EXPECT_EQ(section_file_length(nHandle), 9);
    BYTE aBuffer[16];
    EXPECT_EQ(section_file_seek(nHandle, 4, 0), 4);
    // From offset 4 only five of the nine bytes remain, the values 5 to 9, though 16 were asked
    // for.
    EXPECT_EQ(section_file_read(nHandle, aBuffer, 16), 5);
    EXPECT_EQ(aBuffer[0], 5);
    EXPECT_EQ(section_file_seek(nHandle, 50, 0), 9);
    section_file_close(nHandle);
    section_files_free();
}
