// The software pointer on a live 16-bit mode: the count's digits and where they stand,
// one draw per clearing of the pointer flag, and a screen without trails after flips.
#include <gtest/gtest.h>

#include <vector>

#include "platform/DirectDrawTest.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "fixtures/ImageWriter.h"
#include "support/PointerCells.h"
#include "support/VideoOverride.h"

namespace {

constexpr WORD POINTER_BACKGROUND = 0x1234;
constexpr WORD POINTER_WHITE = 0xFFFF;

// Digit d is 3 x 5 pixels of index d + 1, whose colour has red 10 (d + 1).
WORD PointerDigitColor(int d)
{
    return (WORD)(((10 * (d + 1)) >> 3) << 11);
}

class CPointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_video.Ok());
        ASSERT_TRUE(LoadOverride(m_video, {{"BIGPTR.BAM", PointerSolidCell(20)},
                                           {"SMALLPTR.BAM", PointerSolidCell(10)},
                                           {"NUMBER.BAM", PointerDigits()}}));
        Fill(CVIDORV_SURFACE_BACK);
        Fill(CVIDORV_SURFACE_FRONT);
        Mode().m_bPointerSet = 1;
        App().m_bPointerFlag = 0;
    }
    CVidOrv& Mode() { return m_video.Mode(); }
    CSarnic& App() { return m_video.App(); }
    void Fill(DWORD nSurface)
    {
        IDirectDrawSurface* p = m_video.Surface(nSurface);
        for (int y = 0; y < CVideo::SCREENHEIGHT; ++y)
            for (int x = 0; x < CVideo::SCREENWIDTH; ++x)
                memcpy(DDGetMemoryForTest(p) + (size_t)y * DDGetPitchForTest(p) + (size_t)x * 2, &POINTER_BACKGROUND, 2);
    }
    void MoveMouse(int x, int y)
    {
        App().m_nMouseX = x;
        App().m_nMouseY = y;
        App().m_bPointerFlag = 0;
    }
    bool AllBackground(DWORD nSurface)
    {
        for (int y = 0; y < CVideo::SCREENHEIGHT; ++y)
            for (int x = 0; x < CVideo::SCREENWIDTH; ++x)
                if (m_video.Pixel(nSurface, x, y) != POINTER_BACKGROUND)
                    return false;
        return true;
    }

    CVideoFixture m_video{16};
};

} // namespace

TEST_F(CPointerTest, CountDigitsStandRightAndBelowFromTheLeastSignificant)
{
    struct Case {
        const char* pszCell;
        LONG nCount;
        int nFirstDigitX; // the least significant digit's left column, also its top row
        std::vector<int> aDigits;
    };
    const Case aCases[] = {
        {"BIGPTR", 105, 113, {5, 0, 1}}, // 100 + max(20 - 0 - 7, 9)
        {"SMALLPTR", 7, 109, {7}},       // 100 + max(10 - 0 - 7, 9)
        {"BIGPTR", 0, 113, {}},
        {"BIGPTR", -1, 113, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.pszCell << " " << c.nCount);
        Fill(CVIDORV_SURFACE_BACK);
        CVidCell cell(CResRef(c.pszCell), FALSE);
        ASSERT_TRUE(Mode().SetPointerImage(&cell, 0, c.nCount));
        MoveMouse(100, 100);
        Mode().m_bPointerBackgroundValid = 0;
        ASSERT_TRUE(Mode().DrawPointer(CVIDORV_SURFACE_BACK));
        EXPECT_EQ(m_video.Pixel(0, 100, 100), POINTER_WHITE);
        int y = c.nFirstDigitX;
        for (size_t i = 0; i < c.aDigits.size(); ++i) {
            int x = c.nFirstDigitX - 5 * (int)i;
            EXPECT_EQ(m_video.Pixel(0, x, y), PointerDigitColor(c.aDigits[i])) << "digit " << i;
            EXPECT_EQ(m_video.Pixel(0, x + 2, y + 4), PointerDigitColor(c.aDigits[i])) << "digit " << i;
        }
        // No other digit pixel anywhere near: 15 for each digit drawn.
        int nDigitPixels = 0;
        for (int py = 90; py < 130; ++py)
            for (int px = 80; px < 130; ++px) {
                DWORD v = m_video.Pixel(0, px, py);
                nDigitPixels += v != POINTER_WHITE && v != POINTER_BACKGROUND;
            }
        EXPECT_EQ(nDigitPixels, 15 * (int)c.aDigits.size());
        Mode().SetPointerImage(nullptr, 0, 0);
    }
}

TEST_F(CPointerTest, DrawsOncePerClearingOfThePointerFlag)
{
    CVidCell cell(CResRef("SMALLPTR"), FALSE);
    Mode().SetPointerImage(&cell, 0, -1);
    MoveMouse(50, 60);
    EXPECT_TRUE(Mode().DrawPointer(CVIDORV_SURFACE_BACK));
    EXPECT_FALSE(Mode().DrawPointer(CVIDORV_SURFACE_BACK));
    // Moved and drawn again: the old place is put back from the save area.
    MoveMouse(300, 200);
    EXPECT_TRUE(Mode().DrawPointer(CVIDORV_SURFACE_BACK));
    EXPECT_EQ(m_video.Pixel(0, 50, 60), POINTER_BACKGROUND);
    EXPECT_EQ(m_video.Pixel(0, 59, 69), POINTER_BACKGROUND);
    EXPECT_EQ(m_video.Pixel(0, 300, 200), POINTER_WHITE);
    // Disabled: nothing drawn and the save area no longer counts.
    Mode().m_bPointerEnabled = 0;
    MoveMouse(10, 10);
    EXPECT_FALSE(Mode().DrawPointer(CVIDORV_SURFACE_BACK));
    EXPECT_EQ(Mode().m_bPointerBackgroundValid, 0);
    Mode().m_bPointerEnabled = 1;
    Mode().SetPointerImage(nullptr, 0, 0);
}

TEST_F(CPointerTest, LeavesNoTrailAcrossFlips)
{
    CVidCell cell(CResRef("BIGPTR"), FALSE);
    Mode().SetPointerImage(&cell, 0, 42);
    const POINT aMoves[] = {{100, 100}, {130, 110}, {400, 300}, {405, 300}};
    for (const POINT& pt : aMoves) {
        SCOPED_TRACE(pt.x);
        MoveMouse(pt.x, pt.y);
        ASSERT_TRUE(Mode().Flip(TRUE));
        // The page that becomes the back surface has lost the pointer it showed.
        EXPECT_TRUE(AllBackground(CVIDORV_SURFACE_BACK));
    }
    // The flip clears the pointer flag itself: the pointer shows although it was left set.
    App().m_bPointerFlag = 1;
    ASSERT_TRUE(Mode().Flip(TRUE));
    EXPECT_EQ(m_video.Pixel(CVIDORV_SURFACE_FRONT, 405, 300), POINTER_WHITE);
    Mode().SetPointerImage(nullptr, 0, 0);
}

TEST_F(CPointerTest, EveryFlipShowsThePointerWithoutAMove)
{
    CVidCell cell(CResRef("SMALLPTR"), FALSE);
    Mode().SetPointerImage(&cell, 0, -1);
    MoveMouse(100, 100);
    // A refresh between flips leaves the pointer flag set; the flips still draw it.
    ASSERT_TRUE(Mode().RenderPointer());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Mode().Flip(TRUE));
        EXPECT_EQ(m_video.Pixel(CVIDORV_SURFACE_FRONT, 100, 100), POINTER_WHITE);
        EXPECT_TRUE(App().m_bPointerFlag);
    }
    Mode().SetPointerImage(nullptr, 0, 0);
}

TEST_F(CPointerTest, SetPointerRefusesANameWithoutCells)
{
    CVidCell cell;
    EXPECT_FALSE(Mode().SetPointer(&cell, CResRef("NOSUCH"), 0, 3));
    EXPECT_EQ(Mode().GetPointer(), nullptr);
    EXPECT_TRUE(Mode().SetPointer(&cell, CResRef("BIGPTR"), 1, 3));
    EXPECT_EQ(Mode().GetPointer(), &cell);
    EXPECT_EQ(Mode().m_nPointerNumber, 3);
    EXPECT_EQ(Mode().m_bPointerFrameOnly, 1);
    SIZE size{};
    EXPECT_TRUE(Mode().GetPointerBackgroundSize(size));
    EXPECT_EQ(size.cx, 256);
    EXPECT_EQ(size.cy, 64);
    Mode().SetPointerImage(nullptr, 0, 0);
}
