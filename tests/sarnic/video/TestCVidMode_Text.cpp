// Text through the video mode with a face name configured: the GDI font sized from the
// bitmap font, its colour by the font's name while no colour was set, on the baseline.
#include <gtest/gtest.h>

#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidMode.h"
#include "support/FontFixture.h"
#include "support/VideoOverride.h"

TEST(CVidModeText, FaceNameFontsDrawThroughGdiInTheirNamedColour)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    fixtures::FontFiles files = TestFontFiles();
    ASSERT_TRUE(LoadOverride(video, {{"STONEBIG.BAM", files.bam}, {"STONEBIG.BAH", files.bah}}));
    video.App().m_sFontName = "Arial";
    LONG nPitch = 0;
    BYTE* pBack = video.BackPixels(&nPitch);
    memset(pBack, 0, (size_t)nPitch * CVideo::SCREENHEIGHT);
    {
        CVidFont font;
        font.SetResRef(CResRef("STONEBIG"), FALSE, TRUE);
        SHORT nAscent = font.GetFontHeight(FALSE); // the GDI ascent of a 12-pixel face
        EXPECT_GT(nAscent, 8);
        EXPECT_LT(nAscent, 16);
        EXPECT_GT(font.GetStringLength("Hello", FALSE), 20);
        const RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
        EXPECT_EQ(font.DrawTextGDI(0, "Hello", 100, 100, rScreen, 0, FALSE), 1);
        int nInk = 0;
        for (int y = 80; y < 120; ++y)
            for (int x = 90; x < 200; ++x) {
                DWORD v = video.Pixel(0, x, y) & 0xFFFFFF;
                if (v == 0)
                    continue;
                ++nInk;
                ASSERT_EQ(v, 0xBE7D00u); // COLORREF 0x00007DBE: red BE, green 7D
                ASSERT_GE(y, 100 - nAscent);
            }
        EXPECT_GT(nInk, 20);
        // Through the mode's locked text, the GDI path positions by the lock's corner.
        memset(pBack, 0, (size_t)nPitch * CVideo::SCREENHEIGHT);
        ASSERT_TRUE(video.Mode().LockBackSurface(RECT{300, 200, 500, 300}));
        EXPECT_TRUE(video.Mode().TextOut(&font, "Hello", 10, 50, RECT{0, 0, 200, 100}, 0, FALSE));
        video.Mode().UnlockBackSurface();
        int nInside = 0;
        for (int y = 200; y < 300; ++y)
            for (int x = 300; x < 500; ++x)
                nInside += (video.Pixel(0, x, y) & 0xFFFFFF) != 0;
        EXPECT_GT(nInside, 20);
    }
    video.App().m_sFontName = "";
}
