// The override pair: numbering of new texts, chained blocks and their reuse, saving live
// entries only, and damaged pairs that close or read without hanging.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sarnic/sound/CTlkString.h"
#include "sarnic/res/CTlkTableOverride.h"
#include "support/TempFolder.h"
#include "support/FileBytes.h"
#include "fixtures/TlkWriter.h"

namespace fs = std::filesystem;

namespace {

// Stored in a link field that leads nowhere: an empty free list, or the outer links at either end
// of a chain.
constexpr uint32_t NONE = 0xFFFFFFFF;

// Owns the temporary folder of one override pair. Declare it before the CTlkTableOverride that
// uses it: locals are destroyed in reverse order, so the folder then outlives the table.
class CTlkOverrideFolder {
public:
    std::string Index() const { return (m_folder.Path() / "default.toh").string(); }
    std::string Text() const { return (m_folder.Path() / "default.tot").string(); }
    void Open(CTlkTableOverride& over) const { over.Open(Index().c_str(), Text().c_str()); }
    void Write(const fixtures::OverridePair& pair) const
    {
        EXPECT_TRUE(fixtures::WriteFile(Index(), pair.index));
        EXPECT_TRUE(fixtures::WriteFile(Text(), pair.text));
    }
    uintmax_t TextSize() const { return fs::file_size(Text()); }
    uintmax_t IndexSize() const { return fs::file_size(Index()); }
    std::string TextBytes() const { return ReadFileBytes(Text()); }
    uint32_t TextU32(size_t nAt) const
    {
        // Rereads the file on every call, so it sees what has reached the disk. The bytes pass
        // through uint8_t because a signed char of 0x80 or more would sign-extend and spoil the
        // upper bits; the bytes 10 02 00 00 give 528. nAt + 3 must lie inside the file.
        std::string s = TextBytes();
        return (uint32_t)(uint8_t)s[nAt] | (uint32_t)(uint8_t)s[nAt + 1] << 8 | (uint32_t)(uint8_t)s[nAt + 2] << 16 |
               (uint32_t)(uint8_t)s[nAt + 3] << 24;
    }

private:
    CTempFolder m_folder;
};

std::string Fetched(CTlkTableOverride& over, DWORD nStrref)
{
    // Tells a strref without an entry from one whose text is empty, which comes back as an empty
    // string.
    CTlkString result;
    return over.Fetch(nStrref, result) ? std::string(result.m_sText.GetString()) : std::string("<none>");
}

std::string TlkPattern(size_t nLength)
{
    std::string s;
    // The cycle of 26 does not divide the 512 text bytes of a block, so a repeated or swapped
    // block changes the result.
    for (size_t i = 0; i < nLength; ++i)
        s += (char)('a' + i % 26);
    return s;
}

} // namespace

TEST(CTlkTableOverride, AddStringNumbersFrom3000000AndReusesFreedNumbers)
{
    CTlkOverrideFolder folder;
    CTlkTableOverride over;
    folder.Open(over);
    ASSERT_TRUE(over.IsOpen());
    EXPECT_EQ(over.AddString("first"), 3000000u);
    EXPECT_EQ(over.AddString("second"), 3000001u);
    over.Remove(3000000);
    EXPECT_EQ(Fetched(over, 3000000), "<none>");
    // The lowest free number is used: 3000000 was just released, while the next new text skips the
    // taken 3000001 and gets 3000002.
    EXPECT_EQ(over.AddString("third"), 3000000u);
    EXPECT_EQ(over.AddString(""), 3000002u);
    EXPECT_EQ(Fetched(over, 3000000), "third");
    EXPECT_EQ(Fetched(over, 3000001), "second");
    EXPECT_EQ(Fetched(over, 3000002), "");

    // Closed: a number is still handed out, nothing is stored.
    CTlkTableOverride closed;
    EXPECT_EQ(closed.AddString("lost"), 3000000u);
    EXPECT_EQ(closed.AddString("lost"), 3000000u);
    EXPECT_EQ(Fetched(closed, 3000000), "<none>");
}

TEST(CTlkTableOverride, ChainsLongTextsOverBlocks)
{
    struct Case {
        const char* pszName;
        size_t nLength;
        size_t nBlocks;
    };
    // A block holds 512 bytes of text including the terminator: 511 + 1 fits in one, 512 + 1 needs
    // a second, and 1100 + 1 needs three.
    const Case aCases[] = {
        {"short", 5, 1}, {"511 bytes", 511, 1}, {"exactly 512", 512, 2}, {"1000 bytes", 1000, 2}, {"1100 bytes", 1100, 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTlkOverrideFolder folder;
        CTlkTableOverride over;
        folder.Open(over);
        DWORD nStrref = over.AddString(TlkPattern(c.nLength).c_str());
        EXPECT_EQ(Fetched(over, nStrref), TlkPattern(c.nLength));
        // Four bytes for the head of the free list, then 524 per block: a link to the previous
        // block at offset 4, the text from 8 and the link to the next at 520. Three blocks make 4
        // + 1572 = 1576 bytes.
        EXPECT_EQ(folder.TextSize(), 4 + 524 * c.nBlocks);
        EXPECT_EQ(folder.TextU32(0), NONE);                            // free list empty
        EXPECT_EQ(folder.TextU32(4 + 4), NONE);                        // first block: no previous
        EXPECT_EQ(folder.TextU32(4 + 524 * (c.nBlocks - 1) + 520), NONE); // last block: no next
    }
}

TEST(CTlkTableOverride, ShorterReplacementsReuseFreedBlocks)
{
    CTlkOverrideFolder folder;
    CTlkTableOverride over;
    folder.Open(over);
    CTlkString text;
    text.m_sText = TlkPattern(1000).c_str();
    over.Add(42, text);
    ASSERT_EQ(folder.TextSize(), 4u + 2 * 524);

    text.m_sText = "short";
    // The old chain, blocks at 4 and 528, is freed before the new text takes a block, so the file
    // does not grow.
    over.Add(42, text);
    EXPECT_EQ(Fetched(over, 42), "short");
    EXPECT_EQ(folder.TextSize(), 4u + 2 * 524);
    // The replacement took the head of the freed chain; its second block heads the free list.
    EXPECT_EQ(folder.TextU32(0), 4u + 524);

    DWORD nStrref = over.AddString("next");
    EXPECT_EQ(Fetched(over, nStrref), "next");
    EXPECT_EQ(folder.TextSize(), 4u + 2 * 524);
    EXPECT_EQ(folder.TextU32(0), NONE);

    over.AddString("grows the file");
    EXPECT_EQ(folder.TextSize(), 4u + 3 * 524);
}

TEST(CTlkTableOverride, KeepsSoundsAndOverridesAnyStrref)
{
    CTlkOverrideFolder folder;
    CTlkTableOverride over;
    folder.Open(over);
    CTlkString sound;
    sound.m_cSound.SetResRef(CResRef("sigh"));
    sound.m_cSound.m_nVolumeVariance = 5;
    sound.m_cSound.m_nPitchVariance = 6;
    over.Add(17, sound);

    CTlkString result;
    result.m_sText = "old";
    EXPECT_TRUE(over.Fetch(17, result));
    EXPECT_STREQ(result.m_sText.GetString(), "");
    EXPECT_TRUE(result.m_cSound.GetResRef() == "SIGH");
    EXPECT_EQ(result.m_cSound.m_nVolumeVariance, 5u);
    EXPECT_EQ(result.m_cSound.m_nPitchVariance, 6u);
    EXPECT_FALSE(over.Fetch(18, result));
}

TEST(CTlkTableOverride, SaveWritesLiveEntriesOnly)
{
    CTlkOverrideFolder folder;
    {
        CTlkTableOverride over;
        folder.Open(over);
        over.AddString("keep one");
        over.AddString("drop");
        over.AddString("keep two   \n");
        over.Save();
        // The index is a 20-byte header and 28 bytes per entry: 104 bytes with three entries, 76
        // once the removed one is left out.
        EXPECT_EQ(folder.IndexSize(), 20u + 3 * 28);
        over.Remove(3000001);
        over.Save();
        EXPECT_EQ(folder.IndexSize(), 20u + 2 * 28);
        over.Close();
    }
    CTlkTableOverride over;
    folder.Open(over);
    ASSERT_TRUE(over.IsOpen());
    EXPECT_EQ(Fetched(over, 3000000), "keep one");
    EXPECT_EQ(Fetched(over, 3000001), "<none>");
    EXPECT_EQ(Fetched(over, 3000002), "keep two"); // trailing blanks and line feeds go
    // The gap survives the reload: 3000000 and 3000002 are taken, so the number between them is
    // given out first.
    EXPECT_EQ(over.AddString("again"), 3000001u);
}

TEST(CTlkTableOverride, ReadsWrittenPairsAndSurvivesDamage)
{
    const std::string sLong = TlkPattern(1000);
    std::vector<fixtures::OverrideEntry> aEntries(3);
    aEntries[0] = {3000000, 0x0001, "", 0, 0, sLong};
    aEntries[1] = {12, 0x0003, "GREET", 1, 2, "Hi"};
    aEntries[2] = {3000001, 0x0001, "", 0, 0, "note"};

    struct Case {
        const char* pszName;
        fixtures::OverrideFault fault;
        BOOL bOpen;
        std::string sFirst;
    };
    // The file has four blocks, two for the long text and one for each short one. In the cycle the
    // reader therefore visits the two long blocks twice and yields the text twice; a block linked
    // to itself is read once, 512 bytes. A damaged header closes the pair, a damaged chain affects
    // its own entry.
    const Case aCases[] = {
        {"valid", fixtures::OverrideFault::None, TRUE, sLong},
        {"bad signature", fixtures::OverrideFault::BadSignature, FALSE, "<none>"},
        {"short header", fixtures::OverrideFault::ShortHeader, FALSE, "<none>"},
        {"count past end", fixtures::OverrideFault::CountPastEnd, FALSE, "<none>"},
        // The chain is cut after as many blocks as the file can hold.
        {"block cycle", fixtures::OverrideFault::BlockCycle, TRUE, sLong + sLong},
        {"self loop", fixtures::OverrideFault::SelfLoop, TRUE, sLong.substr(0, 512)},
        {"offset past end", fixtures::OverrideFault::OffsetPastEnd, TRUE, ""},
        {"free list cycle", fixtures::OverrideFault::FreeListCycle, TRUE, sLong},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTlkOverrideFolder folder;
        folder.Write(fixtures::WriteOverridePair(aEntries, c.fault));
        CTlkTableOverride over;
        folder.Open(over);
        EXPECT_EQ(over.IsOpen(), c.bOpen);
        EXPECT_EQ(Fetched(over, 3000000), c.sFirst);
        if (!c.bOpen)
            continue;
        CTlkString result;
        EXPECT_TRUE(over.Fetch(12, result));
        EXPECT_STREQ(result.m_sText.GetString(), "Hi");
        EXPECT_TRUE(result.m_cSound.GetResRef() == "GREET");
        EXPECT_EQ(result.m_cSound.m_nPitchVariance, 2u);
        // Writes and frees over the damage stay readable and end.
        over.Remove(3000000);
        // With the terminator 1501 bytes need three blocks, taken after the damaged chain was
        // freed. The entry read last shows that no block still in use was handed out.
        DWORD nStrref = over.AddString(TlkPattern(1500).c_str());
        EXPECT_EQ(Fetched(over, nStrref), TlkPattern(1500));
        EXPECT_EQ(Fetched(over, 3000001), "note");
    }
}
