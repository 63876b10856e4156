// The tooltip scroll: its lines, its width between the ends, where it stands beside the
// pointer, and the picture it composes at each depth and in OpenGL.
#include <gtest/gtest.h>

#include <functional>

#include "Tarsen/ui/COrvToolTip.h"
#include "support/CursorArt.h"
#include "support/GameApp.h"
#include "support/UIFixture.h"
#include "support/Video3dFixture.h"
#include "support/VideoFixture.h"

namespace {

// Used for a tooltip that stands alone, without a cursor. It has to run before Initialize, so that
// the names are there when the art is looked up.
void NameToolTip(COrvToolTip& tip)
{
    tip.m_cResCell.SetResRef(CResRef("TOOLTIP"), TRUE, TRUE);
    tip.m_cResBAH.SetResRef(CResRef("TOOLTIP"), TRUE, FALSE);
}

// The tooltip under test belongs to no cursor and is given no video mode, so these tests check its
// lines, widths and rectangles; the pixels are checked further down.
class COrvToolTipTest : public CUIFolderTest {
protected:
    // The width of the ends decides the room for text, 256 less both ends: ends of 40 leave 176
    // pixels, ends of 126 leave 4.
    void WriteArt(int nEndWidth = CURSORART_END_WIDTH)
    {
        for (const CCursorArtFile& file : CursorArtFiles(nEndWidth))
            Write(file.sName, file.data);
        LoadKey();
        std::string sTlk = m_app.Folder().Path().string() + "/tip.tlk";
        ASSERT_TRUE(fixtures::WriteFile(sTlk, CursorArtTalkTable()));
        ASSERT_TRUE(App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        NameToolTip(m_tip);
        ASSERT_TRUE(m_tip.Initialize());
    }

    COrvToolTip m_tip;
};

TEST_F(COrvToolTipTest, WrapsIntoAtMostTwoLinesWithinTheRoomBetweenTheEnds)
{
    WriteArt();
    struct Case {
        const char* pszName;
        DWORD nStrRef;
        const char* pszText;
        int nLines;
        const char* pszLine1;
        const char* pszLine2;
    };
    // A null second line means that it is not compared, because where the long text breaks again
    // depends on the glyphs. The blank before a line feed is dropped, and a text given along with
    // a string starts on a line of its own.
    const Case aCases[] = {
        {"three words", CURSORART_THREE_WORDS, "", 1, "Open the door", ""},
        {"a line feed", CURSORART_LINE_FEED, "", 2, "Ab", "Cd"},
        {"a line feed in the text", CUICONTROL_NO_STRREF, "Ab \nCd", 2, "Ab", "Cd"},
        {"a long text stops at two", CURSORART_LONG, "", 2, "The quick brown", nullptr},
        {"the string then the text", CURSORART_THREE_WORDS, "Miller", 2, "Open the door", "Miller"},
        {"a string the table lacks", 999, "", 0, "", ""},
        {"nothing", CUICONTROL_NO_STRREF, "", 0, "", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_tip.SetText(c.nStrRef, c.pszText);
        EXPECT_EQ(m_tip.GetLineCount(), c.nLines);
        EXPECT_STREQ(m_tip.m_sLine1, c.pszLine1);
        if (c.pszLine2 != nullptr) {
            EXPECT_STREQ(m_tip.m_sLine2, c.pszLine2);
        }
        // 40-pixel ends leave 176 of the 256 for text.
        EXPECT_LE(m_tip.m_nTextWidth, 176);
        if (c.nLines > 0) {
            // The text width includes 8 pixels beyond the glyphs: "Ab" measures 28 for 20 pixels
            // of glyphs. A width of 8 or less would therefore mean a line without glyphs.
            EXPECT_GT(m_tip.m_nTextWidth, 8);
        }
    }
    m_tip.SetText(CURSORART_LONG, "");
    // A text cut off after its second line takes the whole room, 256 - 2 * 40.
    EXPECT_EQ(m_tip.m_nTextWidth, 176);
    // -1 keeps what is shown; a string the table lacks empties it.
    m_tip.SetTextEx(CUICONTROL_NO_STRREF, CURSORART_PREFIX, CUICONTROL_NO_STRREF, " (Q)");
    // The two lines are still those of the long text; the prefix and the hot key passed along do
    // not change the count.
    EXPECT_EQ(m_tip.GetLineCount(), 2);
    m_tip.SetTextEx(999, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF, " (Q)");
    // A hot key is not shown by itself: once the main string is missing, the " (Q)" goes as well.
    EXPECT_EQ(m_tip.GetLineCount(), 0);
    EXPECT_EQ(m_tip.m_nTextWidth, 0);
}

TEST_F(COrvToolTipTest, ANarrowRoomStillWrapsByGlyphsIntoTwoLines)
{
    // Ends of 126 pixels leave 4 for text: each line still holds a glyph.
    WriteArt(126);
    m_tip.SetText(CURSORART_THREE_WORDS, "");
    EXPECT_EQ(m_tip.GetLineCount(), 2);
    // The width stays within the room even where a glyph is wider than that.
    EXPECT_LE(m_tip.m_nTextWidth, 4);
    EXPECT_FALSE(m_tip.m_sLine1.IsEmpty());
}

TEST_F(COrvToolTipTest, OpensInOneStepAndStaysInsideTheClip)
{
    WriteArt();
    m_tip.SetText(CURSORART_THREE_WORDS, "");
    m_tip.Reopen();
    // Reopening leaves just the inner halves of the two ends, 20 + 20 pixels, whatever the text.
    EXPECT_EQ(m_tip.m_nCurrentWidth, 40);
    m_tip.FrameAdvance();
    // The current width leaves out the outer halves of the ends, another 40 pixels. For a text 28
    // wide, the current width is 68 and the whole scroll 108.
    const int nTotal = m_tip.m_nCurrentWidth + 40;
    EXPECT_EQ(m_tip.m_nCurrentWidth, 40 + m_tip.m_nTextWidth);
    // Three frames per end: back to 0 after the third opening.
    m_tip.Reopen();
    m_tip.FrameAdvance();
    // The second opening ends on frame 1 again and not on 2, so the ends start over when the
    // scroll is reopened.
    EXPECT_EQ(m_tip.m_nLeftFrame, 1);
    const RECT rScreen{0, 0, 800, 600};
    struct Case {
        const char* pszName;
        int x, y;
        LONG nLeft, nTop;
    };
    // The left edge lies half the current width before the pointer, which leaves out the outer
    // halves, so the scroll's centre falls 20 pixels right of the pointer. Near an edge of the
    // screen the whole scroll is moved back inside: at x = 3 the left would be negative and
    // becomes 0.
    const int nHalf = m_tip.m_nCurrentWidth / 2;
    const Case aCases[] = {
        {"beside the pointer", 300, 200, 300 - nHalf, 200},
        {"at the right edge", 799, 200, 800 - nTotal, 200},
        {"at the left edge", 3, 200, 0, 200},
        {"at the bottom", 300, 590, 300 - nHalf, 600 - CURSORART_HEIGHT},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        RECT rStored;
        // Without a video mode nothing is copied, but the drawn width is taken.
        m_tip.StoreBackground(CVIDORV_SURFACE_BACK, CVIDORV_SURFACE_POINTER, c.x, c.y, rScreen, rStored, FALSE);
        RECT rFrame;
        // The rectangle uses the drawn width that StoreBackground has just taken, so the two calls
        // have to stay in this order.
        m_tip.GetFrameRect(c.x, c.y, rScreen, rFrame, FALSE);
        EXPECT_EQ(rFrame.left, c.nLeft);
        EXPECT_EQ(rFrame.top, c.nTop);
        EXPECT_EQ(rFrame.right - rFrame.left, nTotal);
        EXPECT_EQ(rFrame.bottom - rFrame.top, CURSORART_HEIGHT);
        EXPECT_LE(rFrame.right, 800);
    }
}

// What the scroll of "Ab" looks like, relative to its top-left: the ends, the text's two
// solid glyphs over the middle, and the screen between.
struct CExpectedPixel {
    // False where the screen shows through between the pieces; the picture must then still be
    // black there.
    bool bDrawn;
    uint32_t rgb; // 0x00RRGGBB
};

// Column i and row j count from the scroll's top-left. The order of the tests is the order of what
// covers what: ends first, then text, then the middle piece. For "Ab" the total is 108, so the
// left end fills columns 0 to 39 and the right end 68 to 107.
CExpectedPixel ToolTipReference(int i, int j, int nTotal)
{
    // The text is centred between the ends, and its two glyphs are 20 pixels wide together: 40 +
    // 28 / 2 - 10 = 44, so they fill columns 44 to 63.
    const int nTextLeft = 40 + (nTotal - 80) / 2 - 10;
    if (i < 40)
        return {true, CURSORART_LEFT_COLOR};
    if (i >= nTotal - 40)
        return {true, CURSORART_RIGHT_COLOR};
    // Baseline (30 - 9) / 2 + 12 = 22; glyphs 12 high with 9 above the baseline.
    if (i >= nTextLeft && i < nTextLeft + 20 && j >= 13 && j < 25)
        return {true, 0xFFFFFF};
    const int nMiddle = nTotal / 2 - CURSORART_MIDDLE_WIDTH / 2;
    if (i >= nMiddle && i < nMiddle + CURSORART_MIDDLE_WIDTH)
        return {true, CURSORART_MIDDLE_COLOR};
    return {false, 0};
}

bool NearTipColour(uint32_t a, uint32_t b)
{
    for (int nShift : {0, 8, 16}) {
        int d = (int)((a >> nShift) & 0xFF) - (int)((b >> nShift) & 0xFF);
        // On a 16-bit surface a channel may have just 5 bits, which makes steps of about 8. A
        // value of 15 is stored as 1 and read back as 8, a difference of 7 that must pass.
        if (d < -8 || d > 8)
            return false;
    }
    return true;
}

// Composes "Ab" beside the pointer at (300, 200) and compares the picture read back through
// fnRead (0x00RRGGBB) with the reference; the screen was cleared to black.
void CheckComposedToolTip(CTarsenSarnic& app, const std::function<uint32_t(int, int)>& fnRead,
                          const std::function<void()>& fnFlush)
{
    COrvToolTip tip;
    NameToolTip(tip);
    ASSERT_TRUE(tip.Initialize());
    tip.SetText(CUICONTROL_NO_STRREF, "Ab");
    tip.Reopen();
    tip.FrameAdvance();
    // The columns in the reference are worked out from this width, so with another one the
    // comparison would mean nothing and the check stops here.
    ASSERT_EQ(tip.m_nTextWidth, 28);
    // StoreBackground normally takes the drawn width; it is not called here, so the width is set
    // by hand before drawing.
    tip.m_nDrawnWidth = tip.m_nCurrentWidth;
    const int nTotal = tip.m_nCurrentWidth + 40;
    const RECT rScreen{0, 0, 800, 600};
    ASSERT_TRUE(tip.RenderToSurface(CVIDORV_SURFACE_BACK, 300, 200, rScreen, nullptr, 0, 0, -1));
    fnFlush();
    // With a current width of 68 the scroll begins at 300 - 34 = 266.
    const int nLeft = 300 - tip.m_nCurrentWidth / 2;
    int nWrong = 0;
    // The loops go 2 pixels beyond the scroll on every side, where the screen must still be black,
    // so drawing outside the frame is noticed too.
    for (int j = -2; j < CURSORART_HEIGHT + 2; ++j)
        for (int i = -2; i < nTotal + 2; ++i) {
            bool bInside = i >= 0 && j >= 0 && i < nTotal && j < CURSORART_HEIGHT;
            CExpectedPixel expected = bInside ? ToolTipReference(i, j, nTotal) : CExpectedPixel{false, 0};
            uint32_t nRead = fnRead(nLeft + i, 200 + j);
            // The counter goes up for every wrong pixel, but just the first four are reported,
            // which keeps a shifted picture from flooding the output.
            if (!NearTipColour(nRead, expected.bDrawn ? expected.rgb : 0) && ++nWrong < 5)
                ADD_FAILURE() << "at " << i << "," << j << " read " << std::hex << nRead << " expected "
                              << expected.rgb;
        }
    EXPECT_EQ(nWrong, 0);
    (void)app;
}

uint32_t ReadRGB(CVideoFixture& video, int x, int y)
{
    DWORD v = video.Pixel(CVIDORV_SURFACE_BACK, x, y);
    DDPIXELFORMAT format{};
    video.Back()->GetPixelFormat(&format);
    auto channel = [v](DWORD dwMask) -> uint32_t {
        // The search for the lowest set bit below would never end on an empty mask.
        if (dwMask == 0)
            return 0;
        int nShift = 0;
        while (!((dwMask >> nShift) & 1))
            ++nShift;
        DWORD nMax = dwMask >> nShift;
        // Scales the channel to 0 to 255 with rounding, so that both depths can be compared with
        // the same colours. With 5 bits, 31 becomes 255 and 16 becomes 132.
        return (uint32_t)((((v & dwMask) >> nShift) * 255 + nMax / 2) / nMax);
    };
    return (channel(format.dwRBitMask) << 16) | (channel(format.dwGBitMask) << 8) | channel(format.dwBBitMask);
}

TEST(COrvToolTip, ComposesItsPiecesAndTextAtEachDepth)
{
    for (WORD nBpp : {16, 32}) {
        SCOPED_TRACE(nBpp);
        // The fixture is built anew for each depth, so no surface or cell is carried over from the
        // one before.
        CVideoFixture video(nBpp);
        ASSERT_TRUE(video.Ok());
        CTarsenSarnic& app = GameApp(video);
        AddGameAndCursor(app);
        for (const CCursorArtFile& file : CursorArtFiles())
            video.AddOverrideFile(file.sName, file.data);
        video.LoadResources();
        DDBLTFX fx{};
        // DirectDraw expects the structure's size to be filled in before the call.
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = 0;
        ASSERT_EQ(video.Back()->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
        CheckComposedToolTip(app, [&](int x, int y) { return ReadRGB(video, x, y); }, [] {});
    }
}

class COrvToolTip3dTest : public CVideo3dFixture {};

// The pieces are drawn from one cell held demanded across them: each piece shows its own frame.
TEST_F(COrvToolTip3dTest, ComposesTheSamePictureInOpenGL)
{
    CTarsenSarnic& app = GameApp(m_app);
    AddGameAndCursor(app);
    COverrideFolder folder(m_app.Folder().Path(), app.cDimm);
    for (const CCursorArtFile& file : CursorArtFiles())
        ASSERT_TRUE(folder.Add(file.sName, file.data));
    ASSERT_TRUE(folder.Load());
    // The reference expects black wherever no piece is drawn, so the frame has to be cleared
    // before the scroll is composed.
    Clear(0, 0, 0);
    CheckComposedToolTip(
        app,
        [](int x, int y) {
            CPixel p = Read(x, y);
            return ((uint32_t)p.r << 16) | ((uint32_t)p.g << 8) | p.b;
        },
        [] {});
}

} // namespace
