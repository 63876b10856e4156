// Video modes: pixel formats, colour conversion and the surface set of a live display.
#include <gtest/gtest.h>

#include "VideoFixture.h"

// Opens a display for each table row and checks that the mode's shifts, bit counts, losses and
// colour key fit its depth, and that the back surface reports the same depth. A fresh fixture per
// row keeps one display's state out of the next.
TEST(CVidMode, PixelFormatOfEachDisplay)
{
    struct Case {
        const char* pszName;
        WORD nBpp;
        BOOL b555;
        // Each array runs red, green, blue, and the loss is 8 minus the bits. Green in 5-6-5 keeps
        // 6 bits, loses 2 and starts at bit 5, so full green is 63 << 5 = 0x07E0, the key.
        LONG aShift[3], aBits[3], aLoss[3];
        DWORD dwKey;
    };
    const Case aCases[] = {
        {"5-6-5", 16, FALSE, {11, 5, 0}, {5, 6, 5}, {3, 2, 3}, 0x07E0},
        {"5-5-5", 16, TRUE, {10, 5, 0}, {5, 5, 5}, {3, 3, 3}, 0x03E0},
        {"24 bits", 24, FALSE, {16, 8, 0}, {8, 8, 8}, {0, 0, 0}, 0x00FF00},
        {"32 bits", 32, FALSE, {16, 8, 0}, {8, 8, 8}, {0, 0, 0}, 0x00FF00},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVideoFixture fixture(c.nBpp, c.b555);
        ASSERT_TRUE(fixture.Ok());
        CVidOrv& mode = fixture.Mode();
        EXPECT_EQ(fixture.Video().GetBitsPerPixels(), c.nBpp);
        EXPECT_EQ(mode.m_nRedShift, c.aShift[0]);
        EXPECT_EQ(mode.m_nGreenShift, c.aShift[1]);
        EXPECT_EQ(mode.m_nBlueShift, c.aShift[2]);
        EXPECT_EQ(mode.m_nRedBits, c.aBits[0]);
        EXPECT_EQ(mode.m_nGreenBits, c.aBits[1]);
        EXPECT_EQ(mode.m_nBlueBits, c.aBits[2]);
        EXPECT_EQ(mode.m_nRedLoss, c.aLoss[0]);
        EXPECT_EQ(mode.m_nGreenLoss, c.aLoss[1]);
        EXPECT_EQ(mode.m_nBlueLoss, c.aLoss[2]);
        EXPECT_EQ(mode.m_dwColorKey, c.dwKey);
        // Pure green is the transparent colour at every depth.
        EXPECT_EQ(mode.ColorToPixel(RGB(0, 255, 0)), mode.m_dwColorKey);
        DDPIXELFORMAT format{};
        ASSERT_EQ(fixture.Back()->GetPixelFormat(&format), DD_OK);
        EXPECT_EQ(format.dwRGBBitCount, c.nBpp);
    }
}
