// The journal's chapters and saved records: chapters clamped, records written chapter by
// chapter and read back (mask 0 as 1), and a record naming a chapter past 6 refused whole.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/game/CGameJournal.h"
#include "Tarsen/game/CVariable.h"
#include "fixtures/ByteAppend.h"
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
