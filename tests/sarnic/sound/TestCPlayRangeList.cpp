// Inserting ranges replaces what they cover; the queries name song, section and offset of a
// ring position.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/sound/CPlayRangeList.h"

using Range = CPlayRangeList::CPlayRange;

// Runs each case on a fresh list and compares the whole result, so a leftover piece, a wrong order
// or a stale offset fails it.
TEST(CPlayRangeList, InsertReplacesWhatItCovers)
{
    // Range values read song, section, start, length, offset. A piece left behind a cut has its
    // offset moved on by the distance its start moved: a range at 0 of length 100 with offset
    // 1000, cut by 40 to 60, leaves a tail at 60 of length 40 with offset 1060.
    struct Case {
        const char* pszName;
        std::vector<Range> aBefore;
        Range inserted;
        std::vector<Range> aAfter;
    };
    const Case aCases[] = {
        {"into an empty list", {}, {1, 2, 0, 100, 0}, {{1, 2, 0, 100, 0}}},
        {"equal replaces", {{1, 2, 0, 100, 0}}, {3, 4, 0, 100, 50}, {{3, 4, 0, 100, 50}}},
        {"strictly inside splits in three",
         {{1, 2, 0, 100, 1000}},
         {3, 4, 40, 20, 0},
         {{1, 2, 0, 40, 1000}, {3, 4, 40, 20, 0}, {1, 2, 60, 40, 1060}}},
        {"over the head", {{1, 2, 50, 100, 0}}, {3, 4, 0, 80, 0}, {{3, 4, 0, 80, 0}, {1, 2, 80, 70, 30}}},
        {"over the tail", {{1, 2, 0, 100, 0}}, {3, 4, 80, 50, 0}, {{1, 2, 0, 80, 0}, {3, 4, 80, 50, 0}}},
        {"sharing the start", {{1, 2, 0, 100, 10}}, {3, 4, 0, 30, 0}, {{3, 4, 0, 30, 0}, {1, 2, 30, 70, 40}}},
        {"sharing the end", {{1, 2, 0, 100, 10}}, {3, 4, 70, 30, 0}, {{1, 2, 0, 70, 10}, {3, 4, 70, 30, 0}}},
        {"covering whole ranges",
         {{1, 2, 10, 10, 0}, {1, 3, 20, 10, 0}, {1, 4, 40, 10, 0}},
         {5, 6, 0, 35, 0},
         {{5, 6, 0, 35, 0}, {1, 4, 40, 10, 0}}},
        {"after the others", {{1, 2, 0, 10, 0}}, {3, 4, 10, 10, 0}, {{1, 2, 0, 10, 0}, {3, 4, 10, 10, 0}}},
        {"before the others", {{1, 2, 20, 10, 0}}, {3, 4, 0, 10, 0}, {{3, 4, 0, 10, 0}, {1, 2, 20, 10, 0}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPlayRangeList list;
        // The starting list is built through Insert too, so the ranges in aBefore must not
        // overlap, or they would cut each other before the case begins.
        for (const Range& r : c.aBefore)
            list.Insert(r.nSong, r.nSection, r.nStart, r.nLength, r.nOffset);
        const Range& n = c.inserted;
        list.Insert(n.nSong, n.nSection, n.nStart, n.nLength, n.nOffset);
        EXPECT_EQ(list.GetRanges(), c.aAfter);
    }
}

TEST(CPlayRangeList, QueriesNameTheRangeHoldingThePosition)
{
    CPlayRangeList list;
    list.Insert(7, 1, 0, 100, 5000);
    list.Insert(8, 2, 30, 20, 0); // a split: the offset runs on past the cut
    list.Insert(9, -1, 200, 50, 0);
    // Covers the pieces on both sides of the cut; position 50 must give 5050, not restart at 5000.
    for (LONG p = 0; p < 100; ++p) {
        if (p >= 30 && p < 50)
            continue;
        ASSERT_EQ(list.OffsetAt(p), 5000 + p) << p;
        ASSERT_EQ(list.SongAt(p), 7) << p;
    }
    EXPECT_EQ(list.SongAt(30), 8);
    EXPECT_EQ(list.SectionAt(49), 2);
    // Offsets count from the start of the range found: 49 - 30 + 0 = 19.
    EXPECT_EQ(list.OffsetAt(49), 19);
    // No range, or one without a section: nothing known.
    EXPECT_EQ(list.SongAt(150), -1);
    EXPECT_EQ(list.SectionAt(150), -1);
    EXPECT_EQ(list.OffsetAt(150), -1);
    // Position 210 lies inside the range at 200 to 250, yet its song 9 is not reported because its
    // section is -1.
    EXPECT_EQ(list.SongAt(210), -1);
    EXPECT_EQ(list.SectionAt(210), -1);
    list.Clear();
    EXPECT_EQ(list.SongAt(0), -1);
}
