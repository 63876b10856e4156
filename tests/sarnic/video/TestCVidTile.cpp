// Tile row workers at every depth: the checkerboard and stencil positions, the width rules,
// rows that advance by the pitch and never write past the row, and the cross-fade weights
// worked by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sarnic/video/CVidTile.h"

namespace {

// Runs the static row workers of CVidTile on small memory buffers and compares the result pixel by
// pixel with values computed in the test. FillLookup puts known colours into the global
// g_aPaletteLookup, CRows holds a target with marked bytes after each row, and RunRows or
// RunStencil picks the worker for the depth. The lookup is shared by all depths, so it has to be
// filled again whenever the depth changes, before a worker runs. CRows then reads pixels back and
// tells whether a row ran into the marked bytes.
constexpr DWORD KEY16 = 0x07E0;
constexpr DWORD KEY32 = 0x00FF00;
constexpr BYTE SLACK = 0xAB; // bytes between one row's end and the next row

// Gives each index its own colour and never a key: 16 bits span 0x1000 to 0x10FF, the others
// 0x100000 to 0x1002FD. A keyed pixel can therefore not be mistaken for a tile pixel. The top byte
// stays 0, so the same value can be read back at 24 and 32 bits.
DWORD LookupValue(int nIndex, int nBpp)
{
    return nBpp == 16 ? (DWORD)(0x1000 + nIndex) : (DWORD)(0x100000 + nIndex * 3);
}

void FillLookup(int nBpp)
{
    for (int i = 0; i < 256; ++i)
        g_aPaletteLookup[i] = LookupValue(i, nBpp);
}

// Target buffer for one draw, filled with SLACK throughout, so untouched pixels can be recognised
// as well as untouched row ends.
struct CRows {
    CRows(int nBpp, int nWidth, int nHeight) : nBytes(nBpp / 8), nWidth(nWidth), nHeight(nHeight)
    {
        // The 16 extra bytes make the pitch differ from the row length: 64 pixels at 24 bits take
        // 192 bytes and the pitch is 208. A worker that advanced by the width would land in the
        // slack.
        nPitch = nWidth * nBytes + 16;
        aBytes.assign((size_t)nPitch * nHeight, SLACK);
    }
    DWORD Pixel(int x, int y) const
    {
        // Starts at 0 because only nBytes bytes are copied, the low ones on a little-endian
        // machine. At 32 bits all four are copied, so the unused top byte is compared too.
        DWORD v = 0;
        memcpy(&v, aBytes.data() + (size_t)y * nPitch + (size_t)x * nBytes, (size_t)nBytes);
        return v;
    }
    bool SlackIntact() const
    {
        for (int y = 0; y < nHeight; ++y)
            for (int i = nWidth * nBytes; i < nPitch; ++i)
                if (aBytes[(size_t)y * nPitch + i] != SLACK)
                    return false;
        return true;
    }
    BYTE* Data() { return aBytes.data(); }
    int nBytes, nWidth, nHeight, nPitch = 0;
    std::vector<BYTE> aBytes;
};

// Index of the tile pixel at (x, y): different along rows and columns.
std::vector<BYTE> TilePixels()
{
    std::vector<BYTE> a(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            a[(size_t)y * 64 + x] = (BYTE)(x + 3 * y);
    // The largest value is 63 + 3 x 63 = 252, so the cast to a byte never wraps. A step right
    // changes the index by 1 and a step down by 3, which exposes a wrong column or row.
    return a;
}

BOOL RunRows(int nBpp, CRows& rows, const BYTE* pSource, SIZE size, int nExtra, DWORD dwFlags)
{
    DWORD dwKey = nBpp == 16 ? KEY16 : KEY32;
    return nBpp == 16   ? CVidTile::RenderRows16(rows.Data(), rows.nPitch, pSource, size, nExtra, dwFlags, dwKey)
           : nBpp == 24 ? CVidTile::RenderRows24(rows.Data(), rows.nPitch, pSource, size, nExtra, dwFlags, dwKey)
                        : CVidTile::RenderRows32(rows.Data(), rows.nPitch, pSource, size, nExtra, dwFlags, dwKey);
}

BOOL RunStencil(int nBpp, CRows& rows, const BYTE* pSource, const BYTE* pStencil, SIZE size)
{
    DWORD dwKey = nBpp == 16 ? KEY16 : KEY32;
    // The tile rows are 64 bytes long, so this is what remains to be skipped after size.cx pixels:
    // 1 for a width of 63.
    int nExtra = 64 - size.cx;
    return nBpp == 16 ? CVidTile::RenderStencilRows16(rows.Data(), rows.nPitch, pSource, pStencil, size, nExtra, dwKey)
           : nBpp == 24
               ? CVidTile::RenderStencilRows24(rows.Data(), rows.nPitch, pSource, pStencil, size, nExtra, dwKey)
               : CVidTile::RenderStencilRows32(rows.Data(), rows.nPitch, pSource, pStencil, size, nExtra, dwKey);
}

} // namespace

TEST(CVidTile, CheckerKeysEverySecondPixelAlternatingByRow)
{
    std::vector<BYTE> aTile = TilePixels();
    for (int nBpp : {16, 24, 32}) {
        SCOPED_TRACE(nBpp);
        FillLookup(nBpp);
        DWORD dwKey = nBpp == 16 ? KEY16 : KEY32;
        // Without the flag no pixel may take the key, though the key is passed in both runs.
        for (DWORD dwFlags : {0u, CVIDTILE_CHECKER}) {
            CRows rows(nBpp, 64, 64);
            ASSERT_TRUE(RunRows(nBpp, rows, aTile.data(), SIZE{64, 64}, 0, dwFlags));
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // Odd x + y takes the key: (1, 0) and (0, 1) do, (0, 0) and (1, 1) show the
                    // tile.
                    bool bKey = dwFlags != 0 && ((x + y) & 1);
                    ASSERT_EQ(rows.Pixel(x, y), bKey ? dwKey : LookupValue(aTile[(size_t)y * 64 + x], nBpp))
                        << x << ", " << y;
                }
            EXPECT_TRUE(rows.SlackIntact());
        }
    }
}

TEST(CVidTile, WidthRulesPerDepth)
{
    std::vector<BYTE> aTile = TilePixels();
    struct Case {
        int nBpp;
        int nWidth;
        BOOL bDrawn;
        int nColumnsWritten;
    };
    const Case aCases[] = {
        {16, 63, TRUE, 62}, // pairs: the odd last column stays
        {24, 62, FALSE, 0}, // groups of four only
        {24, 60, TRUE, 60},
        {32, 63, FALSE, 0}, // pairs only
        {32, 2, TRUE, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.nBpp << " bits, width " << c.nWidth);
        FillLookup(c.nBpp);
        // The buffer stays 64 pixels wide whatever the case draws, so columns beyond the drawn
        // width can be checked as ordinary pixels.
        CRows rows(c.nBpp, 64, 3);
        std::vector<BYTE> aBefore = rows.aBytes;
        // The skip is counted from the requested width, not from the columns written. At 16 bits
        // and width 63 the worker writes 62 columns, yet the next row must still begin 64 bytes
        // on.
        EXPECT_EQ(RunRows(c.nBpp, rows, aTile.data(), SIZE{c.nWidth, 3}, 64 - c.nWidth, 0), c.bDrawn);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 64; ++x) {
                // A refused width has 0 columns written, so the whole buffer must then be as it
                // was before the call.
                bool bWritten = x < c.nColumnsWritten;
                DWORD dwBefore = 0;
                memcpy(&dwBefore, aBefore.data() + (size_t)y * rows.nPitch + (size_t)x * rows.nBytes,
                       (size_t)rows.nBytes);
                // Each row starts at its own 64-byte source row, whatever the width drawn.
                ASSERT_EQ(rows.Pixel(x, y), bWritten ? LookupValue(aTile[(size_t)y * 64 + x], c.nBpp) : dwBefore)
                    << x << ", " << y;
            }
    }
}

TEST(CVidTile, StencilOpensCheckerPixelsWhereItIsZero)
{
    std::vector<BYTE> aTile = TilePixels();
    std::vector<BYTE> aHalf(64 * 64);
    for (size_t i = 0; i < aHalf.size(); ++i)
        aHalf[i] = (i % 64) < 32 ? 0 : 5; // open on the left half only
    for (int nBpp : {16, 24, 32}) {
        SCOPED_TRACE(nBpp);
        FillLookup(nBpp);
        DWORD dwKey = nBpp == 16 ? KEY16 : KEY32;
        struct Case {
            const char* pszName;
            std::vector<BYTE> aStencil;
        };
        const Case aCases[] = {{"all zero", std::vector<BYTE>(64 * 64, 0)},
                               {"no zero", std::vector<BYTE>(64 * 64, 7)},
                               {"left half zero", aHalf}};
        for (const Case& c : aCases) {
            SCOPED_TRACE(c.pszName);
            CRows rows(nBpp, 64, 64);
            ASSERT_TRUE(RunStencil(nBpp, rows, aTile.data(), c.aStencil.data(), SIZE{64, 64}));
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // Both conditions are needed: a zero in the stencil opens nothing where x + y
                    // is even, and a checker position stays closed for any other stencil value,
                    // here 5 or 7.
                    bool bOpen = ((x + y) & 1) && c.aStencil[(size_t)y * 64 + x] == 0;
                    ASSERT_EQ(rows.Pixel(x, y), bOpen ? dwKey : LookupValue(aTile[(size_t)y * 64 + x], nBpp));
                }
            EXPECT_TRUE(rows.SlackIntact());
        }
        CRows odd(nBpp, 64, 1);
        // The stencil workers are stricter at 16 bits than the plain ones: width 63 is refused
        // here, while RenderRows16 accepts it and leaves the last column out.
        EXPECT_FALSE(RunStencil(nBpp, odd, aTile.data(), aHalf.data(), SIZE{nBpp == 24 ? 62 : 63, 1}));
    }
}

TEST(CVidTile, BlendWeighsThisTileByAlphaInThirtySeconds)
{
    CVidImage image; // keeps the translucency table
    // The tiles use different indexes, 1 and 2, and each has its own lookup, so mixing up the
    // tiles or the tables changes the result.
    std::vector<BYTE> aThis(4, 1), aOther(4, 2);
    DWORD aOtherLookup[256] = {};
    // 5-6-5: this tile pure red (31, 0, 0), the other green 40 of 63 and blue 31.
    {
        CVidPaletteFormat format = CVidPalette::GetScreenFormat(16);
        g_aPaletteLookup[1] = 31u << 11;
        aOtherLookup[2] = (40u << 5) | 31u;
        CRows rows(16, 4, 1);
        // Alpha becomes a weight in thirty-seconds, 128 / 8 = 16 here. Each channel is (other x
        // (32 - w) + this x w) >> 5, rounded down.
        ASSERT_TRUE(CVidTile::RenderBlendRows16(rows.Data(), rows.nPitch, aThis.data(), aOther.data(), aOtherLookup,
                                                128, SIZE{4, 1}, 0, format));
        // w = 16: red (0 x 16 + 31 x 16) >> 5 = 15, green 40 x 16 >> 5 = 20, blue 31 x 16 >> 5 = 15.
        EXPECT_EQ(rows.Pixel(0, 0), (15u << 11) | (20u << 5) | 15u);
        // The first and the last of the four pixels must agree, which shows that the whole width
        // was blended.
        EXPECT_EQ(rows.Pixel(3, 0), rows.Pixel(0, 0));
    }
    for (int nBpp : {24, 32}) {
        SCOPED_TRACE(nBpp);
        CVidPaletteFormat format = CVidPalette::GetScreenFormat(nBpp);
        g_aPaletteLookup[1] = (200u << 16) | (10u << 8) | 255u;
        aOtherLookup[2] = (100u << 16) | (250u << 8) | 0u;
        CRows rows(nBpp, 4, 1);
        BOOL bOk = nBpp == 24 ? CVidTile::RenderBlendRows24(rows.Data(), rows.nPitch, aThis.data(), aOther.data(),
                                                            aOtherLookup, 64, SIZE{4, 1}, 0, format)
                              : CVidTile::RenderBlendRows32(rows.Data(), rows.nPitch, aThis.data(), aOther.data(),
                                                            aOtherLookup, 64, SIZE{4, 1}, 0, format);
        ASSERT_TRUE(bOk);
        // w = 8: red (100 x 24 + 200 x 8) >> 5 = 125, green (250 x 24 + 10 x 8) >> 5 = 190,
        // blue (0 x 24 + 255 x 8) >> 5 = 63.
        EXPECT_EQ(rows.Pixel(2, 0), (125u << 16) | (190u << 8) | 63u);
        EXPECT_TRUE(rows.SlackIntact());
    }
}
