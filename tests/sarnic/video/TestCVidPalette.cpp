// Palette conversion: reserved entries, key avoidance, effects at their phases, colour
// ranges and their blends. Expected values are worked by hand from the conversion rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidPalette.h"
#include "sarnic/video/CVidPaletteTest.h"

namespace {

CVidPaletteFormat Format565()
{
    return CVidPaletteFormat();
}

CVidPaletteFormat Format555()
{
    CVidPaletteFormat format;
    format.dwRedMask = 0x7C00;
    format.dwGreenMask = 0x03E0;
    format.nRedShift = 10;
    format.nGreenLoss = 3;
    format.dwColorKey = 0x03E0;
    return format;
}

CVidPaletteFormat Format32()
{
    return CVidPalette::GetScreenFormat(32);
}

RGBQUAD Entry(BYTE r, BYTE g, BYTE b)
{
    return RGBQUAD{b, g, r, 0};
}

// The palette's phase becomes n at the next conversion, whatever the update counter says.
void SetPhase(CVidPalette& palette, DWORD n)
{
    DWORD nCount = g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0;
    DWORD nBase = n - nCount;
    // Base 0 means "the table's address": a whole number of every test period further on.
    palette.m_nPhaseBase = (int)(nBase != 0 ? nBase : nBase + 16 * 20 * 9);
}

} // namespace

TEST(CVidPalette, ResourceConversionCases)
{
    // Entry 0 green, 1 black, 2 white, 3 dark grey-blue, 5 green, 6 (200, 100, 50).
    std::vector<RGBQUAD> aTable(256, Entry(0, 0, 0));
    aTable[0] = Entry(0, 255, 0);
    aTable[2] = Entry(255, 255, 255);
    aTable[3] = Entry(10, 20, 30);
    aTable[5] = Entry(0, 255, 0);
    aTable[6] = Entry(200, 100, 50);
    std::vector<RGBQUAD> aGreyShadow = aTable;
    aGreyShadow[1] = Entry(100, 100, 100);

    struct Case {
        const char* pszName;
        const std::vector<RGBQUAD>* pTable;
        int nBpp;
        CVidPaletteFormat format;
        DWORD dwFlags;
        int nIndex;
        DWORD dwExpected;
    };
    CVidPaletteFormat bright = Format565();
    bright.nBrightness = 64;
    const Case aCases[] = {
        {"plain: green stays the key", &aTable, 16, Format565(), 0, 5, 0x07E0},
        {"plain: entry packed as stored", &aTable, 16, Format565(), 0, 3, 0x08A3},
        {"565: green off the key", &aTable, 16, Format565(), CVIDPALETTE_KEY_IF_GREEN, 5, 0x07C0},
        {"565: reserved key kept", &aTable, 16, Format565(), CVIDPALETTE_KEY_IF_GREEN, 0, 0x07E0},
        {"555: green off the key", &aTable, 16, Format555(), CVIDPALETTE_KEY_IF_GREEN, 5, 0x03C0},
        {"32: green off the key", &aTable, 32, Format32(), CVIDPALETTE_KEY_IF_GREEN, 5, 0x00FE00},
        {"no reserved: entry 0 moves too", &aTable, 16, Format565(), CVIDPALETTE_NO_RESERVED, 0, 0x07C0},
        {"grey: white to 191", &aTable, 16, Format565(), CVIDPALETTE_GREY, 2, 0xBDF7},
        {"grey: black shadow reserved", &aTable, 16, Format565(), CVIDPALETTE_GREY, 1, 0x0000},
        {"grey: grey shadow converted", &aGreyShadow, 16, Format565(), CVIDPALETTE_GREY, 1, 0x4A49},
        {"grey shadow: entry 0 still reserved", &aGreyShadow, 16, Format565(), CVIDPALETTE_GREY, 0, 0x07E0},
        {"brightness: shadow is brightened black", &aTable, 16, bright, 0, 1, 0x4208},
        {"white tint lowers each channel", &aTable, 32, Format32(), CVIDPALETTE_TINT, 6, 0xC76331},
        {"sepia", &aTable, 32, Format32(), CVIDPALETTE_SEPIA, 6, 0x6C5757},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVidPalette palette;
        palette.SetPalette(c.pTable->data(), 256, CVidPalette::TYPE_RESOURCE);
        CVidColorEffects effects;
        DWORD aLookup[256] = {};
        palette.Realize(aLookup, c.nBpp, c.dwFlags, &effects, 255, c.format);
        EXPECT_EQ(aLookup[c.nIndex], c.dwExpected);
    }
}

TEST(CVidPalette, ReservedCount)
{
    std::vector<RGBQUAD> aTable(256, Entry(0, 0, 0));
    CVidPalette palette;
    palette.SetPalette(aTable.data(), 256, CVidPalette::TYPE_RESOURCE);
    EXPECT_EQ(palette.GetReservedCount(0), 2);
    EXPECT_EQ(palette.GetReservedCount(CVIDPALETTE_KEY_IF_GREEN), 0); // entry 0 is not green
    EXPECT_EQ(palette.GetReservedCount(CVIDPALETTE_NO_RESERVED), 0);
    aTable[0] = Entry(0, 255, 0);
    EXPECT_EQ(palette.GetReservedCount(CVIDPALETTE_KEY_IF_GREEN | CVIDPALETTE_NO_RESERVED), 1);
    aTable[1].rgbReserved = 1; // every byte of the shadow entry counts
    EXPECT_EQ(palette.GetReservedCount(0), 1);
}

TEST(CVidPalette, TintEffectFollowsItsPhase)
{
    // A black tint of period 10: none at phases 0, 20; half at 5 and 15; full at 10 and 30.
    // A period of 0 is taken as steady.
    std::vector<RGBQUAD> aTable(256, Entry(200, 100, 50));
    struct Case { const char* pszName; COLORREF rgbTint; BYTE nPeriod; DWORD nPhase; DWORD dwExpected; };
    const Case aCases[] = {
        {"phase 0", 0x000000, 10, 0, 0xC76331},  {"phase 5", 0x000000, 10, 5, 0x643219},
        {"phase 10", 0x000000, 10, 10, 0x000000}, {"phase 15", 0x000000, 10, 15, 0x643219},
        {"phase 20", 0x000000, 10, 20, 0xC76331}, {"phase 30", 0x000000, 10, 30, 0x000000},
        {"steady", 0x808080, 1, 7, 0x643219},     {"period 0 is steady", 0x808080, 0, 7, 0x643219},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVidPalette palette;
        palette.SetPalette(aTable.data(), 256, CVidPalette::TYPE_RESOURCE);
        SetPhase(palette, c.nPhase);
        CVidColorEffects effects;
        effects.SetEffect(CVIDCOLOREFFECTS_TINT, 0, c.rgbTint, c.nPeriod);
        DWORD aLookup[256] = {};
        // Entry 0 is not green, so no entry is reserved.
        palette.Realize(aLookup, 32, CVIDPALETTE_KEY_IF_GREEN, &effects, 255, Format32());
        EXPECT_EQ(aLookup[6], c.dwExpected);
    }
}

TEST(CVidPalette, LightEffectWithPeriodZeroIsSteady)
{
    // Light factor 8 + 8 = 16 eighths doubles each channel, at any phase.
    std::vector<RGBQUAD> aTable(256, Entry(100, 50, 20));
    for (DWORD nPhase : {0u, 3u, 11u}) {
        CVidPalette palette;
        palette.SetPalette(aTable.data(), 256, CVidPalette::TYPE_RESOURCE);
        SetPhase(palette, nPhase);
        CVidColorEffects effects;
        effects.SetEffect(CVIDCOLOREFFECTS_LIGHT, 0, RGB(8, 8, 8), 0);
        DWORD aLookup[256] = {};
        palette.Realize(aLookup, 32, CVIDPALETTE_KEY_IF_GREEN, &effects, 255, Format32());
        EXPECT_EQ(aLookup[9], 0xC86428u) << nPhase;
    }
}

TEST(CVidPalette, RangesPulseOutOfStep)
{
    // Equal black tints of period 16 on ranges 0 and 3: range k sees phase + 2^k, so range 3
    // at phase 0 looks as range 0 at phase 7. Tint factor 255 - 255 t / 16 on shade 200.
    CVidPalette palette(CVidPalette::TYPE_RANGE);
    COLORREF aShades[CVidPalette::RANGE_ENTRIES];
    for (COLORREF& rgb : aShades)
        rgb = RGB(200, 200, 200);
    palette.SetRangeColors(0, 0, aShades);
    palette.SetRangeColors(3, 0, aShades);
    CVidColorEffects effects;
    effects.SetEffect(CVIDCOLOREFFECTS_TINT, 0, 0, 16);
    effects.SetEffect(CVIDCOLOREFFECTS_TINT, 3, 0, 16);
    struct Case { DWORD nPhase; int nEntry; BYTE nExpected; };
    const Case aCases[] = {
        {7, 4, 100},  // range 0: t = 8, factor 128
        {7, 40, 12},  // range 3: t = 15, factor 16
        {0, 40, 100}, // range 3: t = 8
        {0, 4, 12},   // range 0: t = 1, factor 240: 200 x 240 >> 8 = 187
    };
    for (const Case& c : aCases) {
        SetPhase(palette, c.nPhase);
        DWORD aLookup[256] = {};
        palette.Realize(aLookup, 32, 0, &effects, 255, Format32());
        BYTE nExpected = c.nPhase == 0 && c.nEntry == 4 ? 187 : c.nExpected;
        EXPECT_EQ(aLookup[c.nEntry], 0xFF000000u | nExpected * 0x010101u) << c.nPhase << " " << c.nEntry;
    }
}

TEST(CVidPalette, RangeTableAndBlends)
{
    CVidPalette palette(CVidPalette::TYPE_RANGE);
    COLORREF aRed[CVidPalette::RANGE_ENTRIES], aBlue[CVidPalette::RANGE_ENTRIES], aGreen[CVidPalette::RANGE_ENTRIES];
    for (int i = 0; i < CVidPalette::RANGE_ENTRIES; ++i) {
        aRed[i] = RGB(100, 0, 0);
        aBlue[i] = RGB(0, 0, 200);
        aGreen[i] = RGB(0, 255, 0);
    }
    palette.SetRangeColors(0, 3, aRed);
    palette.SetRangeColors(1, 5, aBlue);
    EXPECT_EQ(palette.m_nRangeColors[0], 3);
    EXPECT_EQ(palette.m_nRangeColors[1], 5);
    DWORD aLookup[256] = {};
    palette.Realize(aLookup, 16, 0, nullptr, 255, Format565());
    EXPECT_EQ(aLookup[0], 0x07E0u);  // the key, packed unchanged
    EXPECT_EQ(aLookup[4], 0x6000u);  // (100, 0, 0)
    EXPECT_EQ(aLookup[88], 0x300Cu); // blend of ranges 0 and 1: (50, 0, 100)
    EXPECT_EQ(aLookup[96], 0x3000u); // blend of ranges 0 and 2 (black): (50, 0, 0)
    // A new range shows at once in its entries and in every blend of it.
    palette.SetRangeColors(1, 6, aGreen);
    palette.Realize(aLookup, 16, 0, nullptr, 255, Format565());
    EXPECT_EQ(aLookup[16], 0x07C0u); // pure green moved off the key
    EXPECT_EQ(aLookup[88], 0x33E0u); // (50, 127, 0)
    // At 32 bits the opaque alpha keeps range entries off the key, and KEEP_KEY keeps entry 0.
    aLookup[0] = 0xAB123456;
    palette.Realize(aLookup, 32, CVIDPALETTE_KEEP_KEY, nullptr, 255, Format32());
    EXPECT_EQ(aLookup[0], 0x00123456u);
    EXPECT_EQ(aLookup[16], 0xFF00FF00u);
    EXPECT_EQ(aLookup[1], 0xFF000000u);
    // Converted again unchanged, from the palette's kept conversion: the same table, and entry
    // 0 is still the caller's own.
    DWORD aAgain[256];
    std::copy(std::begin(aLookup), std::end(aLookup), std::begin(aAgain));
    aAgain[0] = 0xCD654321;
    palette.Realize(aAgain, 32, CVIDPALETTE_KEEP_KEY, nullptr, 255, Format32());
    EXPECT_EQ(aAgain[0], 0x00654321u);
    EXPECT_TRUE(std::equal(aAgain + 1, aAgain + 256, aLookup + 1));
    // A range changed in place after that shows at once.
    palette.SetRangeColors(1, 3, aRed);
    palette.Realize(aAgain, 32, CVIDPALETTE_KEEP_KEY, nullptr, 255, Format32());
    EXPECT_EQ(aAgain[16], 0xFF640000u);
}

TEST(CVidPalette, SetTypeTwiceStartsAFreshTable)
{
    CVidPalette palette(CVidPalette::TYPE_RANGE);
    palette.SetEntry(4, RGB(1, 2, 3));
    palette.SetEntry(2, RGB(9, 9, 9));
    palette.SetType(CVidPalette::TYPE_RANGE);
    ASSERT_NE(palette.GetPalette(), nullptr);
    const RGBQUAD* pTable = palette.GetPalette();
    EXPECT_EQ(pTable[0].rgbGreen, 255);
    EXPECT_EQ(pTable[0].rgbRed | pTable[0].rgbBlue, 0);
    EXPECT_EQ(pTable[2].rgbRed, 0);
    EXPECT_EQ(pTable[4].rgbRed, 0);
    EXPECT_EQ(palette.GetEntries(), 256);
    // Back to a resource palette: the range table goes (the leak checker sees it otherwise).
    palette.SetType(CVidPalette::TYPE_RESOURCE);
    EXPECT_EQ(palette.GetPalette(), nullptr);
    EXPECT_EQ(palette.GetEntries(), -1);
}

TEST(CVidPalette, SetEntryKeepsTheReservedByte)
{
    CVidPalette palette(CVidPalette::TYPE_RANGE);
    palette.m_pPalette[7].rgbReserved = 0x5A;
    palette.SetEntry(7, RGB(10, 20, 30));
    RGBQUAD previous = palette.SetEntry(7, RGB(40, 50, 60));
    EXPECT_EQ(previous.rgbRed, 10);
    EXPECT_EQ(previous.rgbGreen, 20);
    EXPECT_EQ(previous.rgbBlue, 30);
    EXPECT_EQ(palette.GetPalette()[7].rgbReserved, 0x5A);
    EXPECT_EQ(palette.GetPalette()[7].rgbBlue, 60);
}

TEST(CVidPalette, KeptConversionFollowsEveryInput)
{
    // The same palette converted again after one input changes gives what a fresh
    // conversion gives, and that differs from the first table.
    struct CInputs {
        std::vector<RGBQUAD> aTable;
        int nBpp = 32;
        DWORD dwFlags = CVIDPALETTE_TINT;
        CVidPaletteFormat format = Format32();
        CVidColorEffects effects;
        int nPhaseBase = 3;
    };
    struct Case {
        const char* pszName;
        void (*pSetUp)(CInputs&); // before the first conversion; may be null
        void (*pChange)(CInputs&);
    };
    auto Pulse = [](CInputs& in) { in.effects.SetEffect(CVIDCOLOREFFECTS_TINT, 0, 0x000000, 10); };
    const Case aCases[] = {
        {"an entry changed in place", nullptr, [](CInputs& in) { in.aTable[7] = Entry(1, 2, 3); }},
        {"the flags", nullptr, [](CInputs& in) { in.dwFlags |= CVIDPALETTE_GREY; }},
        {"no flags at all", nullptr, [](CInputs& in) { in.dwFlags = 0; }},
        {"the brightness", nullptr, [](CInputs& in) { in.format.nBrightness = 40; }},
        {"the fade", nullptr, [](CInputs& in) { in.format.nFade = 10; }},
        {"the global tint", nullptr,
         [](CInputs& in) {
             in.dwFlags |= CVIDPALETTE_GLOBAL_TINT;
             in.format.rgbGlobalTint = 0x4080C0;
         }},
        {"the tint colour", nullptr, [](CInputs& in) { in.effects.m_rgbTintColor = 0x102030; }},
        {"a pulsing tint", nullptr, Pulse},
        {"the phase of a pulsing tint", Pulse, [](CInputs& in) { in.nPhaseBase = 8; }},
        {"the depth", nullptr,
         [](CInputs& in) {
             in.nBpp = 16;
             in.format = Format565();
         }},
    };
    auto Convert = [](CInputs& in, DWORD* pLookup) {
        CVidPalette palette;
        palette.SetPalette(in.aTable.data(), (int)in.aTable.size(), CVidPalette::TYPE_RESOURCE);
        palette.m_nPhaseBase = in.nPhaseBase;
        palette.Realize(pLookup, in.nBpp, in.dwFlags, &in.effects, 255, in.format);
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CInputs in;
        in.effects.m_rgbTintColor = 0xC0C0C0;
        for (int i = 0; i < 256; ++i)
            in.aTable.push_back(Entry((BYTE)(i * 7), (BYTE)(255 - i), (BYTE)(i * 3)));
        if (c.pSetUp != nullptr)
            c.pSetUp(in);
        DWORD aFirst[256] = {}, aAgain[256] = {}, aFresh[256] = {};
        Convert(in, aFirst);
        Convert(in, aAgain);
        EXPECT_EQ(std::vector<DWORD>(aAgain, aAgain + 256), std::vector<DWORD>(aFirst, aFirst + 256));
        c.pChange(in);
        // At 16 bits the high halves are the caller's, kept or not.
        std::fill(std::begin(aAgain), std::end(aAgain), 0xABCD0000u);
        std::fill(std::begin(aFresh), std::end(aFresh), 0xABCD0000u);
        Convert(in, aAgain);
        ForgetPaletteConversions();
        Convert(in, aFresh);
        EXPECT_EQ(std::vector<DWORD>(aAgain, aAgain + 256), std::vector<DWORD>(aFresh, aFresh + 256));
        EXPECT_NE(std::vector<DWORD>(aAgain, aAgain + 256), std::vector<DWORD>(aFirst, aFirst + 256));
    }
}
