// The disc prompt: its lines, its layout in both display sizes and the picture it draws over
// the sample data set's art, at 800 x 600 and at 1600 x 1200 in double size compared with the
// descriptions in tests/Tarsen/screens/reference/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sarnic/app/CEngine.h"
#include "Tarsen/screens/CSwitchCDStatus.h"
#include "Tarsen/ui/COrvCursor.h"
#include "fixtures/ByteAppend.h"
#include "platform/Profile.h"
#include "support/ReferenceImage.h"
#include "support/SampleVideo.h"
#include "support/TestPaths.h"

namespace {

class CPromptEngine : public CEngine {
};

// A pixel of the page the last flip showed.
uint32_t ReadRGB(CVideoFixture& video, int x, int y)
{
    DWORD v = video.Pixel(CVIDORV_SURFACE_FRONT, x, y);
    DDPIXELFORMAT format{};
    video.Surface(CVIDORV_SURFACE_FRONT)->GetPixelFormat(&format);
    auto channel = [v](DWORD dwMask) -> uint32_t {
        int nShift = 0;
        while (dwMask != 0 && !((dwMask >> nShift) & 1))
            ++nShift;
        DWORD nMax = dwMask >> nShift;
        return nMax == 0 ? 0 : (uint32_t)((((v & dwMask) >> nShift) * 255 + nMax / 2) / nMax);
    };
    return (channel(format.dwRBitMask) << 16) | (channel(format.dwGBitMask) << 8) | channel(format.dwBBitMask);
}

// The sample data set's application on a headless 32-bit display, its first screen active.
class CSwitchCDStatusTest : public ::testing::Test {
protected:
    CSwitchCDStatusTest()
        : m_video(&MakeSampleAndInit, 32)
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_video.Ok());
        ASSERT_NE(App().GetObjectGame(), nullptr) << "the sample data set was not made";
        m_engine.pVidMode = &m_video.Mode();
        App().m_pActiveEngine = &m_engine;
        ASSERT_NE(App().m_pSwitchCDStatus, nullptr);
    }
    void TearDown() override
    {
        App().cDimm.m_bDiscPromptActive = FALSE;
        App().m_pActiveEngine = nullptr;
    }
    CTarsenSarnic& App() { return GameApp(m_video); }
    CSwitchCDStatus& Prompt() { return *App().m_pSwitchCDStatus; }

    CVideoFixture m_video;
    CPromptEngine m_engine;
};

} // namespace

TEST_F(CSwitchCDStatusTest, ComposesItsLinesFromTheDiscAndTheDrive)
{
    struct Case {
        BYTE nDisc, nSingleMedia, bDiscInDrive;
        const char *pszLine1, *pszLine2;
    };
    const Case aCases[] = {
        {2, 0, 0, "No disc is in D:", "Disc 2"},
        {2, 0, 1, "Another disc is in D:", "Disc 2"},
        {3, 1, 0, "No disc is in D:", "The disc of the game"},
    };
    for (const Case& c : aCases) {
        CString aLines[4];
        CSwitchCDStatus::ComposeLines(c.nDisc, "D:", c.nSingleMedia, c.bDiscInDrive, aLines);
        EXPECT_STREQ(aLines[0], "Please insert");
        EXPECT_STREQ(aLines[1], c.pszLine1);
        EXPECT_STREQ(aLines[2], c.pszLine2);
        EXPECT_STREQ(aLines[3], "into the drive D:");
    }
}

TEST_F(CSwitchCDStatusTest, DoublesItsLayoutOnceAndCentresItOnTheScreen)
{
    CSwitchCDStatus prompt;
    prompt.AdjustLayout(FALSE);
    EXPECT_EQ(prompt.m_layout.nRequestX, 280);
    prompt.AdjustLayout(TRUE);
    prompt.AdjustLayout(TRUE);
    EXPECT_EQ(prompt.m_layout.nRequestX, 560);
    EXPECT_EQ(prompt.m_layout.nHeadingY, 552);
    EXPECT_EQ(prompt.m_layout.nBoxWidth, 1530);
    EXPECT_EQ(prompt.m_layout.nBoxHeight, 96);
    int nWidth = g_nScreenWidth, nHeight = g_nScreenHeight;
    g_nScreenWidth = 1600;
    g_nScreenHeight = 1200;
    EXPECT_EQ(prompt.Origin().x, 0);
    EXPECT_EQ(prompt.Origin().y, 0);
    g_nScreenWidth = 1920;
    EXPECT_EQ(prompt.Origin().x, 160);
    g_nScreenWidth = nWidth;
    g_nScreenHeight = nHeight;
}

TEST_F(CSwitchCDStatusTest, ShowsDrawsItsPicturesAndLinesAndHides)
{
    // A frame without a prompt of the resource manager draws nothing, and neither does a
    // draw before a show.
    App().PromptForDisc(TRUE, TRUE, 2, "D:", FALSE, 0, 0);
    EXPECT_FALSE(Prompt().m_bUp);
    App().cDimm.m_bDiscPromptActive = TRUE;
    App().PromptForDisc(FALSE, TRUE, 2, "D:", FALSE, 0, 0);
    EXPECT_FALSE(Prompt().m_bUp);

    App().PromptForDisc(TRUE, FALSE, 2, "D:", FALSE, 0, 0);
    ASSERT_TRUE(Prompt().m_bUp);
    EXPECT_EQ(App().m_pCursor->m_nCursor, CSWITCHCDSTATUS_CURSOR);
    App().PromptForDisc(TRUE, TRUE, 2, "D:", FALSE, 0, 0);
    // The sample's background, its request box, and glyphs on the heading's line and in the box.
    EXPECT_EQ(ReadRGB(m_video, 10, 10), 0x0C1428u);
    EXPECT_EQ(ReadRGB(m_video, 285, 232), 0x46321Eu);
    auto countInk = [&](int nLeft, int nTop, int nRight, int nBottom, uint32_t rgbPaper) {
        int n = 0;
        for (int x = nLeft; x < nRight; ++x)
            for (int y = nTop; y < nBottom; ++y)
                n += ReadRGB(m_video, x, y) != rgbPaper;
        return n;
    };
    EXPECT_GT(countInk(300, 262, 500, 278, 0x46321Eu), 20);
    EXPECT_EQ(countInk(300, 240, 500, 256, 0x46321Eu), 0);
    EXPECT_GT(countInk(35, 545, 800, 593, 0x0C1428u), 20);

    App().PromptForDisc(FALSE, FALSE, 2, "D:", FALSE, 0, 0);
    EXPECT_FALSE(Prompt().m_bUp);
    EXPECT_EQ(App().m_pCursor->m_nCursor, 0);
}

namespace {

// The colours of the sample's pictures (tools/sample/art.txt) that a block of the map may be
// made of alone.
const std::vector<CReferenceColour> s_aPageColours = {
    {'.', 0x0C1428, "the background picture GTRCDBG"},
    {'r', 0x46321E, "the request picture GTRCDREQ"},
    {'_', 0x000000, "black, where no picture lies"},
};

// The page the last flip showed, described.
std::string DescribeShownPage(CVideoFixture& video, int nBlock)
{
    const RECT rPage{0, 0, g_nScreenWidth, g_nScreenHeight};
    return DescribePicture(ReadSurfaceRGB(video.Surface(CVIDORV_SURFACE_FRONT), rPage), g_nScreenWidth,
                           g_nScreenHeight, nBlock, s_aPageColours);
}

// Disc 2 asked for in drive "D:" with no disc in it: shown, drawn with its flip, described,
// hidden.
std::string DrawPromptPage(CVideoFixture& video, int nBlock)
{
    CTarsenSarnic& app = GameApp(video);
    CPromptEngine engine;
    engine.pVidMode = &video.Mode();
    app.m_pActiveEngine = &engine;
    app.cDimm.m_bDiscPromptActive = TRUE;
    app.PromptForDisc(TRUE, FALSE, 2, "D:", FALSE, 0, 0);
    app.PromptForDisc(TRUE, TRUE, 2, "D:", FALSE, 0, 0);
    const std::string sDescription = DescribeShownPage(video, nBlock);
    app.PromptForDisc(FALSE, FALSE, 2, "D:", FALSE, 0, 0);
    app.cDimm.m_bDiscPromptActive = FALSE;
    app.m_pActiveEngine = nullptr;
    return sDescription;
}

const char s_szReferenceComment[] =
    "# The disc prompt over the sample data set (tools/sample), disc 2 asked for in drive D: with\n"
    "# no disc in it, on a 32-bit display, as its flip shows it: the page's size, the hash of its\n"
    "# pixels and a map of one character a block (a colour's mark where the block is all that\n"
    "# colour, + where it mixes them, 1-9 for the share of any other colour: the text). Written by\n"
    "# tests/Tarsen/screens/TestCSwitchCDStatus.cpp with VKR2_WRITE_REFERENCES=1.\n";

} // namespace

TEST_F(CSwitchCDStatusTest, ItsPictureAt800x600MatchesTheReference)
{
    ASSERT_EQ(g_nScreenWidth, 800);
    ExpectMatchesReference(DrawPromptPage(m_video, 8), "CSwitchCDStatus_800x600", s_szReferenceComment);
}

TEST(CSwitchCDStatus, ItsPictureAt1600x1200InDoubleSizeMatchesTheReference)
{
    // The layout is global: once the display is gone an application made without settings
    // lays the suite out for 800 x 600 again, however the test ends.
    struct CLayoutReset {
        ~CLayoutReset() { CTestApplication reset; }
    } resetLayout;
    CVideoFixture video(&MakeSampleAndInit, 32, FALSE, TRUE, "[Program Options]\r\nResolution=1600\r\n");
    ASSERT_TRUE(video.Ok());
    ASSERT_NE(GameApp(video).GetObjectGame(), nullptr) << "the sample data set was not made";
    ASSERT_EQ(g_nScreenWidth, 1600);
    ASSERT_TRUE(GameApp(video).m_bDoubleSize1);
    // Every position and the box doubled and centred: with blocks twice as large the map is
    // the one of 800 x 600 but for the shares of ink in the glyphs' blocks.
    ExpectMatchesReference(DrawPromptPage(video, 16), "CSwitchCDStatus_1600x1200", s_szReferenceComment);
}
