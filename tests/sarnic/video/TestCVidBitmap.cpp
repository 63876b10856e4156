// Bitmap row workers: rows written bottom-up, the colour key and the shadow of keyed
// true-colour bitmaps, and the effect steps (grey, light) worked by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sarnic/video/CVidBitmap.h"

namespace {

// Destination memory for the row workers, with its bytes preset to one value so that a pixel the
// worker skips can be told from one it writes. The pitch is 8 bytes wider than the pixels (3
// pixels at 24 bits: 9 + 8 = 17), so stepping by the width instead of the pitch puts rows in the
// wrong place.
struct CRows {
    CRows(int nBpp, int nWidth, int nHeight, BYTE nFill) : nBytes(nBpp / 8), nWidth(nWidth), nHeight(nHeight)
    {
        nPitch = nWidth * nBytes + 8;
        aBytes.assign((size_t)nPitch * nHeight, nFill);
    }
    // Reads only the pixel's own bytes into a zeroed DWORD, so at 16 and 24 bits the unused high
    // bytes compare as 0.
    DWORD Pixel(int x, int y) const
    {
        DWORD v = 0;
        memcpy(&v, aBytes.data() + (size_t)y * nPitch + (size_t)x * nBytes, (size_t)nBytes);
        return v;
    }
    // The workers start at the last row in memory and move up by the pitch, because the first
    // stored source row is the bottom one.
    BYTE* Bottom() { return aBytes.data() + (size_t)(nHeight - 1) * nPitch; }
    int nBytes, nWidth, nHeight, nPitch = 0;
    std::vector<BYTE> aBytes;
};

// Source rows as stored: blue, green, red per pixel, nExtra padding bytes after each row.
std::vector<BYTE> Rows24(const std::vector<std::vector<COLORREF>>& aRows, int nExtra)
{
    std::vector<BYTE> a;
    for (const auto& row : aRows) {
        for (COLORREF c : row) {
            a.push_back(GetBValue(c));
            a.push_back(GetGValue(c));
            a.push_back(GetRValue(c));
        }
        // The padding holds a recognisable byte: a worker that does not skip nExtra would read
        // 0xEE as colour from the second row on.
        a.insert(a.end(), (size_t)nExtra, 0xEE);
    }
    return a;
}

// Picks the worker by depth; a depth other than 16 or 24 goes to the 32-bit one. nExtra must equal
// the padding that Rows24 was given.
BOOL Plain(int nBpp, CRows& rows, const std::vector<BYTE>& aSource, SIZE size, int nExtra, DWORD dwFlags)
{
    CVidPaletteFormat f = CVidPalette::GetScreenFormat(nBpp);
    return nBpp == 16   ? CVidBitmap::RenderRows24To16(rows.Bottom(), rows.nPitch, aSource.data(), size, nExtra, dwFlags, f)
           : nBpp == 24 ? CVidBitmap::RenderRows24To24(rows.Bottom(), rows.nPitch, aSource.data(), size, nExtra, dwFlags, f)
                        : CVidBitmap::RenderRows24To32(rows.Bottom(), rows.nPitch, aSource.data(), size, nExtra, dwFlags, f);
}

// Passes a padding of 0, so the source has to come from Rows24 with nExtra 0. The factors k must
// be taken from the same flags and format as the draw.
BOOL Effects(int nBpp, CRows& rows, const std::vector<BYTE>& aSource, SIZE size, DWORD dwFlags,
             const CVidPaletteFormat& f, const CVidBitmapFactors& k)
{
    return nBpp == 16   ? CVidBitmap::RenderRowsEffects16(rows.Bottom(), rows.nPitch, aSource.data(), size, 0, dwFlags, f, k)
           : nBpp == 24 ? CVidBitmap::RenderRowsEffects24(rows.Bottom(), rows.nPitch, aSource.data(), size, 0, dwFlags, f, k)
                        : CVidBitmap::RenderRowsEffects32(rows.Bottom(), rows.nPitch, aSource.data(), size, 0, dwFlags, f, k);
}

} // namespace

TEST(CVidBitmap, StoredRowsGoBottomUp)
{
    // Stored first: the bottom row (red), then the top row (blue); 2 padding bytes each.
    std::vector<BYTE> aSource = Rows24({{RGB(255, 0, 0), RGB(255, 0, 0)}, {RGB(0, 0, 255), RGB(0, 0, 255)}}, 2);
    struct Case {
        int nBpp;
        DWORD dwRed, dwBlue;
    };
    const Case aCases[] = {{16, 0xF800, 0x001F}, {24, 0xFF0000, 0x0000FF}, {32, 0xFF0000, 0x0000FF}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nBpp);
        CRows rows(c.nBpp, 2, 2, 0);
        ASSERT_TRUE(Plain(c.nBpp, rows, aSource, SIZE{2, 2}, 2, 0));
        // Row 1 is the lower row in memory and must hold the red that was stored first.
        EXPECT_EQ(rows.Pixel(0, 1), c.dwRed);
        EXPECT_EQ(rows.Pixel(1, 0), c.dwBlue);
    }
}

TEST(CVidBitmap, KeyedTrueColourLeavesGreenAndShadowsBlack)
{
    std::vector<BYTE> aSource = Rows24({{RGB(0, 255, 0), RGB(0, 0, 0), RGB(10, 20, 30)}}, 3);
    struct Case {
        int nBpp;
        DWORD dwFlags;
        DWORD dwGreen, dwBlack, dwColour; // what the three pixels leave over a destination of 0xC8 bytes
    };
    // 0xC8C8C8 halved per channel is 0x646464. At 16 bits 0xC8C8 widens to 200, 24, 64 and
    // halves to 100, 12, 32, packed as 12 << 11 | 3 << 5 | 4.
    const Case aCases[] = {
        {24, CVIDBITMAP_KEYED, 0xC8C8C8, 0x000000, 0x0A141E},
        {24, CVIDBITMAP_KEYED | CVIDIMG_SHADOW, 0xC8C8C8, 0x646464, 0x0A141E},
        {24, CVIDIMG_SHADOW, 0x00FF00, 0x000000, 0x0A141E}, // the shadow needs the key flag
        {32, CVIDBITMAP_KEYED | CVIDIMG_SHADOW, 0xC8C8C8C8, 0x80646464, 0xFF0A141E},
        {32, 0, 0x0000FF00, 0x00000000, 0x000A141E},
        {16, CVIDBITMAP_KEYED | CVIDIMG_SHADOW, 0xC8C8, (12u << 11) | (3u << 5) | 4u, (1u << 11) | (5u << 5) | 3u},
    };
    // At 32 bits a keyed draw also sets the top byte: 0xFF for a colour and 0x80 for a shadow,
    // while the skipped green keeps the destination's 0xC8. Without the key flag the top byte is
    // 0. At 16 bits (10, 20, 30) packs as 10 >> 3 = 1, 20 >> 2 = 5 and 30 >> 3 = 3.
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.nBpp << " bits, flags " << c.dwFlags);
        CRows rows(c.nBpp, 3, 1, 0xC8);
        ASSERT_TRUE(Plain(c.nBpp, rows, aSource, SIZE{3, 1}, 3, c.dwFlags));
        EXPECT_EQ(rows.Pixel(0, 0), c.dwGreen);
        EXPECT_EQ(rows.Pixel(1, 0), c.dwBlack);
        EXPECT_EQ(rows.Pixel(2, 0), c.dwColour);
    }
}

TEST(CVidBitmap, EffectStepsGreyThenLight)
{
    CVidBitmap bitmap;
    CVidPaletteFormat plain = CVidPalette::GetScreenFormat(32);
    CVidPaletteFormat contrast = plain;
    contrast.nContrast = 4; // light factor 12
    struct Case {
        const char* pszName;
        DWORD dwFlags;
        // A reference, so the cases see plain and contrast as set up above; both must outlive the
        // table.
        const CVidPaletteFormat& format;
        COLORREF rgbSource;
        DWORD dwExpected; // 0x00RRGGBB at 24 bits
    };
    const Case aCases[] = {
        {"grey is a quarter of the sum", CVIDPALETTE_GREY, plain, RGB(200, 100, 60), 0x5A5A5A},
        {"light 12 saturates 200 and lifts 100", 0, contrast, RGB(200, 100, 0), 0xFF9600},
        {"light does not spill into the next channel", 0, contrast, RGB(255, 255, 255), 0xFFFFFF},
    };
    // Grey: (200 + 100 + 60) / 4 = 90 = 0x5A in the three channels. Light 12 acts as 12 / 8: 100
    // becomes 150 (0x96), and 200 would become 300 and stops at 255.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> aSource = Rows24({{c.rgbSource}}, 0);
        CVidBitmapFactors k = bitmap.GetFactors(c.dwFlags, c.format);
        for (int nBpp : {24, 32}) {
            CRows rows(nBpp, 1, 1, 0);
            ASSERT_TRUE(Effects(nBpp, rows, aSource, SIZE{1, 1}, c.dwFlags, c.format, k));
            EXPECT_EQ(rows.Pixel(0, 0), c.dwExpected);
        }
    }
}

TEST(CVidBitmap, EffectsNeverTurnAColourIntoTheKey)
{
    // Light on green 250 gives 255: a keyed draw moves it to 254.
    CVidBitmap bitmap;
    CVidPaletteFormat f = CVidPalette::GetScreenFormat(32);
    f.nContrast = 1;
    CVidBitmapFactors k = bitmap.GetFactors(0, f);
    std::vector<BYTE> aSource = Rows24({{RGB(0, 250, 0)}}, 0);
    CRows rows(32, 1, 1, 0);
    // With contrast 1 the light is 9 / 8: 250 x 9 / 8 = 281, held at 255, which would be pure
    // green, the key. The keyed draw lowers it to 0xFE and sets the top byte to 0xFF.
    ASSERT_TRUE(Effects(32, rows, aSource, SIZE{1, 1}, CVIDBITMAP_KEYED, f, k));
    EXPECT_EQ(rows.Pixel(0, 0), 0xFF00FE00u);
}
