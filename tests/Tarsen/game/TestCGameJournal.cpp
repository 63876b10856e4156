// The journal's chapters and saved records: chapters clamped, records written chapter by
// chapter and read back (mask 0 as 1), and a record naming a chapter past 6 refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CGameJournal.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/System.h"
#include "sarnic/sound/CTlkString.h"
#include "Tarsen/game/CVariable.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/TlkWriter.h"
#include "support/TestWorld.h"

TEST(CGameJournal, ChaptersAreClampedToTheSevenLists)
{
    struct Case {
        LONG nChapter;
        int nList;
    };
    const Case aCases[] = {{-3, 0}, {0, 0}, {5, 5}, {6, 6}, {9, 6}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nChapter);
        EXPECT_EQ(CGameJournal::ClampChapter(c.nChapter), c.nList);
    }
}

TEST(CGameJournal, SavedRecordsComeBackChapterByChapter)
{
    CTestWorld world;
    CGameJournal& journal = world.Game().m_cJournal;
    CVariable chapter;
    chapter.SetName("CHAPTER");
    for (LONG nChapter : {4, 1, 9}) {
        chapter.m_intValue = nChapter;
        world.Game().GetVariables()->Add(&chapter);
        journal.AddEntryInCurrentChapter(500 + (DWORD)nChapter, CGameJournalEntry::STATE_OPEN);
    }
    ASSERT_EQ(journal.CountEntries(), 3);
    std::vector<BYTE> aRecords(3 * CGAMEJOURNAL_SAVED_BYTES);
    journal.WriteEntries(aRecords.data(), (DWORD)aRecords.size());
    aRecords[11] = 0; // the first record's mask

    CGameJournal again;
    ASSERT_TRUE(again.ReadEntries(aRecords.data(), (DWORD)aRecords.size(), 3));
    std::vector<std::pair<DWORD, LONG>> aRead;
    for (const CGameJournalEntry& entry : again.GetEntries())
        aRead.emplace_back(entry.m_nStrref, entry.m_nChapter);
    EXPECT_EQ(aRead, (std::vector<std::pair<DWORD, LONG>>{{501, 1}, {504, 4}, {509, 6}}));
    EXPECT_EQ(again.GetChapter(1)[0].m_nMask, 1) << "a mask of 0 reads as 1";
    EXPECT_EQ(again.GetChapter(4)[0].m_nMask, CGAMEJOURNAL_MASK_ALL);
    EXPECT_EQ(again.GetChapter(6)[0].m_nFlags, CGameJournalEntry::STATE_OPEN);
}

TEST(CGameJournal, RecordsOutsideTheChaptersOrTheBytesAreRefusedWhole)
{
    fixtures::Bytes records;
    for (uint16_t nChapter : {2, 9}) {
        fixtures::AppendU32(records, 700 + nChapter);
        fixtures::AppendU32(records, 0);
        fixtures::AppendU16(records, nChapter);
        fixtures::AppendU8(records, 0);
        fixtures::AppendU8(records, 0xFF);
    }
    CGameJournal journal;
    EXPECT_FALSE(journal.ReadEntries(records.data(), (DWORD)records.size(), 2)) << "chapter 9";
    EXPECT_FALSE(journal.ReadEntries(records.data(), (DWORD)records.size(), 3)) << "past the bytes";
    EXPECT_TRUE(journal.GetEntries().empty());
    EXPECT_TRUE(journal.ReadEntries(records.data(), (DWORD)records.size(), 1));
    EXPECT_EQ(journal.GetChapter(2).size(), 1u);
}

namespace {

// A world whose talk-table overrides are open, so notes and edited texts have a home.
struct CNotesWorld {
    CTestWorld world;
    CNotesWorld()
    {
        const std::string sFolder = world.Resources().Application().Folder().Path().string();
        world.App().m_tlkTable.OpenOverride((sFolder + "/journal.toh").c_str(), (sFolder + "/journal.tot").c_str());
    }
    CGameJournal& Journal() { return world.Game().m_cJournal; }
    std::vector<DWORD> Strrefs(int nChapter)
    {
        std::vector<DWORD> a;
        for (const CGameJournalEntry& entry : Journal().GetChapter(nChapter))
            a.push_back(entry.m_nStrref);
        return a;
    }
};

} // namespace

TEST(CGameJournal, EntriesNotesAndChangesKeepTheirPlaces)
{
    CNotesWorld w;
    CGameJournal& journal = w.Journal();
    // Chapters are held to the seven lists; a strref is kept once in the whole journal.
    EXPECT_TRUE(journal.AddEntry(600, -3, 10, 0));
    EXPECT_TRUE(journal.AddEntry(601, 9, 20, 0));
    EXPECT_FALSE(journal.AddEntry(600, 2, 30, 0)) << "another chapter, the same strref";
    EXPECT_EQ(w.Strrefs(0), (std::vector<DWORD>{600}));
    EXPECT_EQ(w.Strrefs(6), (std::vector<DWORD>{601}));
    EXPECT_TRUE(w.Strrefs(2).empty());

    // A note at position 2 of three visible entries goes between the second and the third;
    // an entry for slot 3 alone does not count for a mask of slot 0.
    EXPECT_TRUE(journal.AddEntry(602, 0, 40, 0));
    EXPECT_TRUE(journal.AddEntry(603, 0, 50, 0));
    ASSERT_TRUE(journal.InsertNote("between", 2, 0, 60, 0x01, 0));
    std::vector<DWORD> aChapter = w.Strrefs(0);
    ASSERT_EQ(aChapter.size(), 4u);
    EXPECT_EQ(aChapter[0], 600u);
    EXPECT_EQ(aChapter[1], 602u);
    EXPECT_EQ(aChapter[3], 603u);
    const DWORD nNote = aChapter[2];
    EXPECT_GE(nNote, CTLKTABLEOVERRIDE_FIRST_STRREF);
    EXPECT_EQ(FetchString(nNote), CString("between"));
    EXPECT_FALSE(journal.InsertNote("", 0, 0, 60, 0x01, 0)) << "an empty note";
    EXPECT_FALSE(journal.InsertNote(CString(std::string(CGAMEJOURNAL_NOTE_MAX + 1, 'n').c_str()), 0, 0, 60, 1, 0));

    // A text keeps the strref and shows instead; an empty text deletes entry and text.
    EXPECT_TRUE(journal.ChangeEntry(2, "rewritten", 0, 0x01));
    EXPECT_EQ(w.Strrefs(0)[2], nNote);
    EXPECT_EQ(FetchString(nNote), CString("rewritten"));
    EXPECT_TRUE(journal.ChangeEntry(2, "", 0, 0x01));
    EXPECT_EQ(w.Strrefs(0), (std::vector<DWORD>{600, 602, 603}));
    EXPECT_FALSE(w.world.App().m_tlkTable.HasOverride(nNote));
    // An index that names no entry changes nothing and asserts nothing.
    EXPECT_FALSE(journal.ChangeEntry(3, "past the end", 0, 0x01));
    EXPECT_FALSE(journal.ChangeEntry(-1, "", 0, 0x01));
    EXPECT_EQ(w.Strrefs(0).size(), 3u);
    EXPECT_TRUE(journal.GetEntryText(7).IsEmpty());
    EXPECT_EQ(journal.GetEntryType(-2), 0);
    EXPECT_FALSE(journal.HasEditedText(99));
}

TEST(CGameJournal, DoneMarksOnlyOpenEntriesAndRemovalTakesTheFirst)
{
    CNotesWorld w;
    CGameJournal& journal = w.Journal();
    const struct {
        DWORD nStrref;
        WORD nType;
        WORD nAfter;
    } aCases[] = {{700, 1, 2}, {701, 0, 0}, {702, 2, 2}, {703, 4, 4}, {704, 3, 3}};
    for (const auto& c : aCases)
        ASSERT_TRUE(journal.AddEntry(c.nStrref, 0, 0, c.nType));
    for (const auto& c : aCases)
        journal.MarkEntryDone(c.nStrref);
    for (size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(journal.GetEntryType((LONG)i), aCases[i].nAfter) << aCases[i].nStrref;
    journal.MarkEntryDone(999); // no such entry
    // Edited texts of entries of other types than 0 can be taken back.
    CTlkString edited;
    edited.m_sText = "edited";
    w.world.App().m_tlkTable.AddOverride(700, edited);
    EXPECT_TRUE(journal.HasEditedText(0));
    EXPECT_EQ(journal.GetEntryText(0), CString("edited"));
    journal.RevertEntry(0);
    EXPECT_FALSE(journal.HasEditedText(0));
    journal.RemoveEntry(702);
    journal.RemoveEntry(999);
    EXPECT_EQ(w.Strrefs(0), (std::vector<DWORD>{700, 701, 703, 704}));
}

TEST(CGameJournal, WrappedLinesBreakAtBlanksAndNeverInsideAPair)
{
    // 150 characters of words: each line ends at the last blank of its 70-character slice.
    std::string sWords;
    while (sWords.size() < 150)
        sWords += "word" + std::to_string(sWords.size() % 7) + " ";
    sWords.resize(150);
    const std::string sWrapped = CGameJournal::WrapText(CString(sWords.c_str())).GetString();
    size_t nStart = 0, nLines = 0;
    for (size_t nEnd = sWrapped.find('\n'); nEnd != std::string::npos; nEnd = sWrapped.find('\n', nStart)) {
        EXPECT_LE(nEnd - nStart, 69u);
        // The blank the line broke at was the last one within its slice.
        // (Each break took the place of its blank, so positions match the text's.)
        const std::string sSlice = sWords.substr(nStart, 70);
        EXPECT_EQ(nEnd - nStart, sSlice.rfind(' '));
        nStart = nEnd + 1;
        ++nLines;
    }
    EXPECT_EQ(nLines, 2u);
    // A 70-character run without blanks ends: it is cut after 70, and a last slice of
    // exactly 70 is cut too, since only fewer than 70 are written whole.
    EXPECT_EQ(std::string(CGameJournal::WrapText(CString(std::string(140, 'r').c_str())).GetString()),
              std::string(70, 'r') + "\n" + std::string(70, 'r') + "\n");
    // With double-byte text a lead byte and its trail stay together at a hard break.
    SetActiveCodePage(932);
    std::string sDouble = "a";
    for (int i = 0; i < 40; ++i)
        sDouble += "\x82\xA0";
    const std::string sCut = CGameJournal::WrapText(CString(sDouble.c_str()), 70, TRUE).GetString();
    EXPECT_EQ(sCut.find('\n'), 69u) << "the pair at 69-70 moves to the next line";
    SetActiveCodePage(1252);
}

TEST(CGameJournal, ExportNamesTheChapterAndSkipsEmptyOnesOnlyWhenExportingAll)
{
    CNotesWorld w;
    namespace fs = std::filesystem;
    w.world.Game().m_sSaveGame = "default";
    CTestWorld& world = w.world;
    CGameJournal& journal = w.Journal();
    ASSERT_TRUE(journal.AddEntry(800, 3, 0, 0));
    const fs::path save = world.Resources().Application().Folder().Path() / "mpsave" / "default";
    auto Read = [&](const char* pszName) {
        std::ifstream file(save / pszName, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return file ? text.str() : std::string("<missing>");
    };
    ASSERT_TRUE(journal.ExportChapter(5));
    EXPECT_EQ(Read("Chapter 5.txt"), ":\n\n") << "an empty chapter: its (empty) title line";
    fs::remove(save / "Chapter 5.txt");
    ASSERT_TRUE(journal.ExportAll());
    EXPECT_EQ(Read("Chapter 5.txt"), "<missing>");
    const std::string sThree = Read("Chapter 3.txt");
    EXPECT_EQ(sThree.rfind(":\n\n", 0), 0u);
    EXPECT_EQ(sThree.find('\r'), std::string::npos) << "plain line ends";
}

TEST(CGameJournal, ExportWritesOnlyIntoTheSavesOwnFolder)
{
    // The save name comes from a saved game or a peer: joined to the save folder it must name
    // one folder inside it.
    const struct {
        const char* pszName;
        bool bWritten;
    } aCases[] = {
        {"Before the gate", true}, {"..", false},   {"..\\..\\outside", false}, {"a\\b", false},
        {"a/b", false},            {"C:evil", false}, {"\\rooted", false},       {"", false},
        {".hidden", false},        {"tab\there", false},
    };
    namespace fs = std::filesystem;
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CNotesWorld w;
        ASSERT_TRUE(w.Journal().AddEntry(800, 1, 0, 0));
        w.world.Game().m_sSaveGame = c.pszName;
        const fs::path root = w.world.Resources().Application().Folder().Path();
        EXPECT_EQ(w.Journal().ExportChapter(1) != 0, c.bWritten);
        EXPECT_EQ(w.Journal().ExportAll() != 0, c.bWritten);
        int nFiles = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
            nFiles += entry.path().filename() == "Chapter 1.txt" ? 1 : 0;
        EXPECT_EQ(nFiles, c.bWritten ? 1 : 0);
        EXPECT_FALSE(fs::exists(root.parent_path() / "outside"));
        if (c.bWritten)
            EXPECT_TRUE(fs::exists(root / "mpsave" / c.pszName / "Chapter 1.txt"));
    }
}

TEST(CGameJournal, TheDateLineTakesTheClocksTokensOfTheEntrysTime)
{
    CTestWorld world;
    CRuleTableSet tables = world.Rules();
    tables.Set("MONTHS", "DAYS", "0", "30").Set("MONTHS", "NAME", "0", "-1");
    tables.Set("YEARS", "VALUE", "STARTYEAR", "1320").Set("YEARS", "VALUE", "STARTTIME", "0");
    world.UseRules(tables);
    const std::string sFolder = world.Resources().Application().Folder().Path().string();
    // Without the date line the entry still shows its day and hour.
    EXPECT_EQ(CGameJournal::FormatEntryTime(2 * CTimerWorld::TIMESCALE_DAY_SIZE + 3 * CTimerWorld::TIMESCALE_HOUR_SIZE),
              CString("Day 3, 03:00"));
    std::vector<fixtures::TlkEntry> aEntries(15981);
    aEntries[15980].sText = "Year <YEAR>, day <DAY>, hour <HOUR>";
    const std::string sTlk = sFolder + "/dialog.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    EXPECT_EQ(CGameJournal::FormatEntryTime(2 * CTimerWorld::TIMESCALE_DAY_SIZE + 3 * CTimerWorld::TIMESCALE_HOUR_SIZE),
              CString("Year 1320, day 3, hour 3"));
}
