// Font page entries of the OpenGL mode: the twelve texture slots and the layout of glyphs
// on 256 x 256 pages.
#include <gtest/gtest.h>

#include "sarnic/video/CFont3dEntry.h"

TEST(CFont3dEntry, TwelveSlotsThenNone)
{
    ASSERT_EQ(CFont3dEntry::GetFreeSlots(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CFont3dEntry::AllocateSlot(), i);
    EXPECT_EQ(CFont3dEntry::AllocateSlot(), -1);
    CFont3dEntry::FreeSlot(5);
    EXPECT_EQ(CFont3dEntry::AllocateSlot(), 5);
    CFont3dEntry::FreeSlot(12); // out of range: ignored
    for (int i = 0; i < 12; ++i)
        CFont3dEntry::FreeSlot(i);
    EXPECT_EQ(CFont3dEntry::GetFreeSlots(), 12);
}

TEST(CFont3dEntry, FullPagesContinueOnTheNextWithTheGlyphThatDidNotFit)
{
    // Glyphs 100 wide: two to a row. Baselines at 20, 50, ... 230 (eight rows); the
    // seventeenth glyph's baseline would be 260, past the page.
    CFont3dEntry entry;
    entry.nFontHeight = 20;
    entry.nLineHeight = 30;
    entry.nGlyphs = 40;
    entry.pWidths.assign(40, 100);
    ASSERT_EQ(entry.LayOutPages(), 3);
    EXPECT_EQ(entry.lastGlyph[0], 15);
    EXPECT_EQ(entry.lastGlyph[1], 31);
    EXPECT_EQ(entry.lastGlyph[2], 255);
    EXPECT_EQ(entry.pPositions[3].x, 100);
    EXPECT_EQ(entry.pPositions[3].y, 30);
    EXPECT_EQ(entry.pPositions[15].y, 210);
    EXPECT_EQ(entry.pPositions[16].x, 0);
    EXPECT_EQ(entry.pPositions[16].y, 0);
    EXPECT_EQ(entry.FindPage(0), 0);
    EXPECT_EQ(entry.FindPage(15), 0);
    EXPECT_EQ(entry.FindPage(16), 1);
    EXPECT_EQ(entry.FindPage(39), 2);
    EXPECT_EQ(entry.FindPage(-1), -1);
}

TEST(CFont3dEntry, NoMoreThanEightPagesAndNoneForAFontTallerThanAPage)
{
    CFont3dEntry entry;
    entry.nFontHeight = 200; // one row of two glyphs a page
    entry.nLineHeight = 100;
    entry.nGlyphs = 20;
    entry.pWidths.assign(20, 128);
    ASSERT_EQ(entry.LayOutPages(), 8);
    EXPECT_EQ(entry.lastGlyph[7], 15);
    EXPECT_EQ(entry.FindPage(15), 7);
    EXPECT_EQ(entry.FindPage(16), -1); // on no page: skipped when drawn

    CFont3dEntry tall;
    tall.nFontHeight = 256;
    tall.nLineHeight = 10;
    tall.nGlyphs = 3;
    tall.pWidths.assign(3, 10);
    EXPECT_EQ(tall.LayOutPages(), 0);
    EXPECT_EQ(tall.FindPage(0), -1);
}
