// Palette conversion for the OpenGL mode: alpha bytes for translucency, key and shadow,
// the reserved entries, and no key avoidance. Expected words are worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/video/CVidImage.h"
#include "sarnic/video/CVidPalette.h"
#include "support/TestApplication.h"

namespace {

// The OpenGL mode's format: red in the lowest byte, then green, then blue.
CVidPaletteFormat FormatGL(BYTE nBrightness = 0)
{
    // Zero losses store each channel as a whole byte, so (16, 32, 48) packs as 0x302010 with red
    // lowest. The top byte stays free for alpha.
    CVidPaletteFormat format;
    format.dwRedMask = 0x0000FF;
    format.dwGreenMask = 0x00FF00;
    format.dwBlueMask = 0xFF0000;
    format.nRedShift = 0;
    format.nGreenShift = 8;
    format.nBlueShift = 16;
    format.nRedLoss = format.nGreenLoss = format.nBlueLoss = 0;
    format.dwColorKey = 0;
    format.nBrightness = nBrightness;
    return format;
}

// RGBQUAD stores blue first, so the arguments are reversed here. The fourth byte stays 0 because
// the shadow entry counts as reserved only when all its bytes match.
RGBQUAD PaletteGLEntry(BYTE r, BYTE g, BYTE b)
{
    return RGBQUAD{b, g, r, 0};
}

// Entry 0 the key (pure green), 1 black, 2 (16, 32, 48), 5 pure green.
std::vector<RGBQUAD> KeyedTable()
{
    // Entries 3 and 4 stay plain black like the shadow, and entry 5 repeats the key's green. A
    // case can thus show that being reserved depends on the index as well as on the colour.
    std::vector<RGBQUAD> aTable(256, PaletteGLEntry(0, 0, 0));
    aTable[0] = PaletteGLEntry(0, 255, 0);
    aTable[2] = PaletteGLEntry(16, 32, 48);
    aTable[5] = PaletteGLEntry(0, 255, 0);
    return aTable;
}

} // namespace

TEST(CVidPalette3d, ResourceAlphaBytes)
{
    std::vector<RGBQUAD> aTable = KeyedTable();
    CVidPalette palette;
    palette.SetPalette(aTable.data(), 256, CVidPalette::TYPE_RESOURCE);
    // Only the first case passes this flag, and there the key word has alpha 0. In the cases
    // without it entry 0 comes out opaque, 0xFF00FF00.
    const DWORD dwKeep = CVIDPALETTE_KEEP_KEY;
    struct Case {
        const char* pszName;
        DWORD dwFlags;
        DWORD nAlpha;
        BYTE nBrightness;
        DWORD aWords[6]; // entries 0 .. 5
    };
    // Words read as alpha, blue, green, red. Brightness 40 turns a channel c into 255 - ((255 - c)
    // x 215 >> 8): 16 gives 255 - 200 = 55 (0x37), 32 gives 68 (0x44) and 48 gives 82 (0x52),
    // hence 0x524437.
    const Case aCases[] = {
        // 255 - 64 = 191: every converted entry takes it; shadow 128 x 191 / 255 = 95; key 0.
        {"translucent with shadow and key", CVIDIMG_TRANSLUCENT | CVIDIMG_SHADOW | dwKeep, 191, 0,
         {0x0000FF00, 0x5F000000, 0xBF302010, 0xBF000000, 0xBF000000, 0xBF00FF00}},
        {"opaque with shadow", CVIDIMG_SHADOW, 191, 0,
         {0xFF00FF00, 0x7F000000, 0xFF302010, 0xFF000000, 0xFF000000, 0xFF00FF00}},
        // Reserved entries are opaque whatever the alpha; a green entry past them stays green.
        {"translucent, no shadow flag", CVIDIMG_TRANSLUCENT, 100, 0,
         {0xFF00FF00, 0xFF000000, 0x64302010, 0x64000000, 0x64000000, 0x6400FF00}},
        // Brightness 40 lifts black to 255 - (255 x 215 >> 8) = 41, the reserved shadow too.
        {"flags 0, brightness 40", 0, 255, 40,
         {0xFF00FF00, 0xFF292929, 0xFF524437, 0xFF292929, 0xFF292929, 0xFF29FF29}},
        {"shadow as stored", CVIDPALETTE_SHADOW_AS_STORED, 255, 40,
         {0xFF00FF00, 0xFF000000, 0xFF524437, 0xFF292929, 0xFF292929, 0xFF29FF29}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        DWORD aLookup[256] = {};
        // The conversion is called directly, so this test needs no application and no mode switch.
        palette.RealizeResource3d(aLookup, c.dwFlags, nullptr, c.nAlpha, FormatGL(c.nBrightness));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(aLookup[i], c.aWords[i]) << "entry " << i;
    }
}

// Either effect would change the unequal channels of entry 2. The word stays (16, 32, 48) with
// full alpha, so this conversion ignores both flags.
TEST(CVidPalette3d, GreyAndWarmGreyDoNotApply)
{
    std::vector<RGBQUAD> aTable = KeyedTable();
    CVidPalette palette;
    palette.SetPalette(aTable.data(), 256, CVidPalette::TYPE_RESOURCE);
    DWORD aLookup[256] = {};
    palette.RealizeResource3d(aLookup, CVIDPALETTE_GREY | CVIDPALETTE_SEPIA, nullptr, 255, FormatGL());
    EXPECT_EQ(aLookup[2], 0xFF302010u);
}

// Unlike a resource palette, a range palette gets its half-transparent shadow without the shadow
// flag. With alpha 191 it becomes 128 x 191 / 255 = 95 (0x5F). Entry 4 is the first one of range
// 0, and its red 100 is 0x64 in the lowest byte.
TEST(CVidPalette3d, RangeShadowIsHalfTransparent)
{
    CVidPalette palette(CVidPalette::TYPE_RANGE);
    COLORREF aRed[CVidPalette::RANGE_ENTRIES];
    for (COLORREF& rgb : aRed)
        rgb = RGB(100, 0, 0);
    palette.SetRangeColors(0, 3, aRed);
    struct Case { const char* pszName; DWORD dwFlags; DWORD nAlpha; DWORD dwShadow; DWORD dwRange; };
    const Case aCases[] = {
        {"opaque, no shadow flag", 0, 255, 0x80000000, 0xFF000064},
        {"translucent 191", CVIDIMG_TRANSLUCENT, 191, 0x5F000000, 0xBF000064},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        DWORD aLookup[256] = {};
        palette.RealizeRange3d(aLookup, c.dwFlags, nullptr, c.nAlpha, FormatGL());
        EXPECT_EQ(aLookup[1], c.dwShadow);
        EXPECT_EQ(aLookup[4], c.dwRange);
    }
}

TEST(CVidPalette3d, RealizeChoosesTheOpenGLConversionInTheOpenGLMode)
{
    // Realize picks its conversion by the application's video mode, so an application must exist
    // before the flag below is set.
    CTestApplication app;
    std::vector<RGBQUAD> aTable = KeyedTable();
    CVidPalette palette;
    palette.SetPalette(aTable.data(), 256, CVidPalette::TYPE_RESOURCE);
    DWORD aLookup[256] = {};
    app.App().cVideo.m_b3d = TRUE;
    palette.Realize(aLookup, 32, CVIDIMG_TRANSLUCENT, nullptr, 191, FormatGL());
    EXPECT_EQ(aLookup[5], 0xBF00FF00u);
    app.App().cVideo.m_b3d = FALSE;
    // Same palette, flags and alpha as above, with only the mode changed. The result has no alpha
    // byte, and green drops from 0xFF to 0xFE.
    palette.Realize(aLookup, 32, CVIDIMG_TRANSLUCENT, nullptr, 191, FormatGL());
    EXPECT_EQ(aLookup[5], 0x0000FE00u); // moved off the key
}
