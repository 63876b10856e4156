// Animation cells: frame numbers, frame rectangles, effects, and the renderers at 16, 24
// and 32 bits. Every expected pixel is worked from the drawing rules on small frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidFrameCache.h"
#include "sarnic/video/CVidPoly.h"
#include "support/ImageFixture.h"
#include "platform/Rect.h"
#include "fixtures/ImageWriter.h"
#include "support/OverrideFolder.h"
#include "support/SpriteCell.h"
#include "support/VideoFixture.h"

namespace {

constexpr BYTE T = 0; // transparent index and run marker of the fixtures

// A surface in memory with a pitch wider than its rows, so that a renderer that confuses
// the two shows it.
struct Surface {
    // nPitch is set in the body from the width and depth: 8 pixels at 24 bits give 24 + 8 = 32
    // bytes a row. The buffer starts at zero, and since Fill and Set write pixels only, the 8
    // padding bytes stay zero unless a renderer runs past its row.
    Surface(int nWidth, int nHeight, int nBpp) : nWidth(nWidth), nHeight(nHeight), nBytes(nBpp / 8)
    {
        nPitch = nWidth * nBytes + 8;
        aBits.assign((size_t)nPitch * nHeight, 0);
    }
    void Fill(DWORD dwValue)
    {
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                Set(x, y, dwValue);
    }
    // Copies the low nBytes of the value, so the same fill constant serves the three depths:
    // 0xA5102030 is stored as 0x102030 at 24 bits. The tests' common fill 0x1111 fits 16 bits and
    // reads back unchanged at each depth.
    void Set(int x, int y, DWORD dwValue) { std::memcpy(At(x, y), &dwValue, (size_t)nBytes); }
    // Bytes beyond the pixel's depth read as 0, so an expected value for 16 or 24 bits must have
    // its high bytes clear.
    DWORD Get(int x, int y)
    {
        DWORD dwValue = 0;
        std::memcpy(&dwValue, At(x, y), (size_t)nBytes);
        return dwValue;
    }
    // Does no range check: x and y must lie inside the surface.
    BYTE* At(int x, int y) { return aBits.data() + (size_t)y * nPitch + (size_t)x * nBytes; }
    BYTE* Bits() { return aBits.data(); }

    int nWidth, nHeight, nBytes, nPitch;
    std::vector<BYTE> aBits;
};

// Shared by the tests that draw into a Surface without a display. The order is fixed: add the BAM
// files, call Load once, then build cells by name. The files share one palette and one transparent
// index, which is why the tests can name colours by index.
class CVidCellTest : public CImageFixture {
protected:
    void AddBam(const char* pszName, std::vector<fixtures::BamFrame> aFrames,
                std::vector<std::vector<uint16_t>> aCycles)
    {
        fixtures::BamLayout layout;
        layout.nTransparent = T;
        layout.aPalette = SpritePalette();
        layout.aFrames = std::move(aFrames);
        layout.aCycles = std::move(aCycles);
        AddFile(std::string(pszName) + ".BAM", fixtures::WriteBam(layout));
    }
    // One frame of the given pixels in a cell of its own, loaded.
    void OneFrame(const char* pszName, int nWidth, int nHeight, int nCenterX, int nCenterY,
                  const std::vector<BYTE>& aPixels, bool bRunLength)
    {
        // The single cycle {0} makes sequence 0, frame 0 the given pixels, which is where a new
        // cell stands, so the tests need no SequenceSet or FrameSet. bRunLength chooses between
        // run-length and plain storage; the two are walked by different code, so many tests add
        // the same picture both ways.
        AddBam(pszName, {{nWidth, nHeight, nCenterX, nCenterY, aPixels, bRunLength}}, {{0}});
    }
    // Render, FXRender and RealizePalette take no depth argument and go by this setting. It must
    // match the depth of the Surface, or pixels of the wrong size are written. Tests that call a
    // renderer of a fixed depth directly do without it.
    void SetDepth(int nBpp) { m_pApp->App().cVideo.m_nBpp = (WORD)nBpp; }
};

// The value a colour should have on a surface of this depth, with the top byte 0 at 32 bits. At 16
// bits the low bits of each channel are dropped before packing: (128, 128, 128) in 5-6-5 is 16,
// 32, 16, that is 0x8410.
DWORD Pixel(COLORREF rgb, int nBpp)
{
    CVidPaletteFormat format = CVidPalette::GetScreenFormat(nBpp);
    if (nBpp == 16)
        return ((DWORD)(GetRValue(rgb) >> format.nRedLoss) << format.nRedShift) |
               ((DWORD)(GetGValue(rgb) >> format.nGreenLoss) << format.nGreenShift) |
               ((DWORD)(GetBValue(rgb) >> format.nBlueLoss) << format.nBlueShift);
    return ((DWORD)GetRValue(rgb) << format.nRedShift) | ((DWORD)GetGValue(rgb) << format.nGreenShift) |
           ((DWORD)GetBValue(rgb) << format.nBlueShift);
}

} // namespace

namespace {

// One value per family of unclipped renderers; Draw maps it to the function and to the flag that
// goes with it.
enum class Rule { Plain, Shadow, Brightest, Translucent, BlendBright };

// One draw and one pixel to check. Cases that need several pixels of the same picture repeat it
// with another x and y, so each failure names its own pixel.
struct RuleCase {
    const char* pszName;
    Rule rule;
    int nBpp;
    int nWidth, nHeight;
    std::vector<BYTE> aPixels;
    bool bRunLength;
    DWORD dwFill;       // every destination pixel before the draw
    // Only the translucent renderers receive this: 0 gives the source, 256 the untouched
    // destination.
    int nTransVal;
    // Copied to the cell before the draw. When FALSE, the shadow index stands for the key colour
    // instead of black or a darkened background.
    BOOL bDrawShadow;
    int x, y;          // the pixel checked
    DWORD dwExpected;
};

// Calls the renderer for the case's rule and depth directly, past the choice that Render and
// FXRender make. The cell must have its resource demanded and its frame fetched, and p must point
// at the frame's top-left pixel, because these functions take no position or clip.
BOOL Draw(CVidCell& cell, const RuleCase& c, Surface& surface)
{
    BYTE* p = surface.Bits();
    LONG n = surface.nPitch;
    // The flag has to agree with the function called below; a plain draw passes 0.
    DWORD dwFlags = c.rule == Rule::Shadow        ? CVIDIMG_SHADOW
                    : c.rule == Rule::Brightest   ? CVIDCELL_BRIGHTEST
                    : c.rule == Rule::Translucent ? CVIDIMG_TRANSLUCENT
                    : c.rule == Rule::BlendBright ? CVIDCELL_BLENDBRIGHT
                                                  : 0;
    switch (c.rule) {
    case Rule::Plain:
        return c.nBpp == 16 ? cell.RenderPlain16(p, n, dwFlags)
               : c.nBpp == 24 ? cell.RenderPlain24(p, n, dwFlags)
                              : cell.RenderPlain32(p, n, dwFlags, 255);
    case Rule::Shadow:
        return c.nBpp == 16 ? cell.RenderShadow16(p, n, dwFlags)
               : c.nBpp == 24 ? cell.RenderShadow24(p, n, dwFlags)
                              : cell.RenderShadow32(p, n, dwFlags);
    case Rule::Brightest:
        return c.nBpp == 16 ? cell.RenderBrightest16(p, n, dwFlags)
               : c.nBpp == 24 ? cell.RenderBrightest24(p, n, dwFlags)
                              : cell.RenderBrightest32(p, n, dwFlags);
    case Rule::Translucent:
        return c.nBpp == 16 ? cell.RenderTranslucent16(p, n, dwFlags, c.nTransVal)
               : c.nBpp == 24 ? cell.RenderTranslucent24(p, n, dwFlags, c.nTransVal)
                              : cell.RenderTranslucent32(p, n, dwFlags, c.nTransVal);
    case Rule::BlendBright:
        return c.nBpp == 16 ? cell.RenderBlendBright16(p, n, dwFlags)
               : c.nBpp == 24 ? cell.RenderBlendBright24(p, n, dwFlags)
                              : cell.RenderBlendBright32(p, n, dwFlags);
    }
    // Reached only if the rule is none of the enumerators; the caller's EXPECT_TRUE then reports
    // the case.
    return FALSE;
}

// Spells out a picture as runs of (index, count). The counts must add up to width x height: 8 + 15
// + 7 + 10 = 40 for the 10 x 4 frame and 1 + 256 + 43 = 300 for the 300 x 1 frame.
std::vector<BYTE> Repeat(std::initializer_list<std::pair<BYTE, int>> runs)
{
    std::vector<BYTE> out;
    for (const auto& run : runs)
        out.insert(out.end(), (size_t)run.second, run.first);
    return out;
}

} // namespace

// The drawing rules, one pixel at a time, with the expected values worked out by hand instead of
// by Pixel(), so a mistake shared by helper and renderer cannot hide. The palette is not converted
// before these draws: the unclipped renderers see to that themselves, unlike the clipped ones in
// the next test.
TEST_F(CVidCellTest, PixelRules)
{
    const std::vector<BYTE> ONE_9 = {9}, ONE_1 = {1}, ONE_4 = {4}, ONE_5 = {5}, ONE_6 = {6}, ONE_7 = {7},
                            ONE_8 = {8};
    // Row 0 ends in two transparent pixels, row 1 is all transparent and row 2 starts with
    // three: one run of 15 (count 14) over two row ends.
    const std::vector<BYTE> CROSSING = Repeat({{2, 8}, {T, 15}, {4, 7}, {4, 10}});
    // A run of 256 (count 255) after one literal.
    const std::vector<BYTE> LONG_RUN = Repeat({{2, 1}, {T, 256}, {3, 43}});
    // At 16 bits translucency works in steps of 8: 255 / 8 = 31 of 32. Over white the red is (12 +
    // 31 x 31) / 32 = 30, the green (12 + 31 x 63) / 32 = 61 and the blue (25 + 31 x 31) / 32 =
    // 30, hence 0xF7BE. At 24 bits 128 is an even mix: (100, 50, 200) with (200, 100, 0) gives
    // (150, 75, 100) = 0x964B64.
    const RuleCase aCases[] = {
        // 16 bits, 5-6-5: source index 9 is (100, 50, 200) = 0x6199.
        {"16 translucent 0 copies", Rule::Translucent, 16, 1, 1, ONE_9, true, 0xFFFF, 0, TRUE, 0, 0, 0x6199},
        {"16 translucent 255", Rule::Translucent, 16, 1, 1, ONE_9, true, 0xFFFF, 255, TRUE, 0, 0, 0xF7BE},
        {"16 translucent 256 keeps", Rule::Translucent, 16, 1, 1, ONE_9, true, 0xFFFF, 256, TRUE, 0, 0, 0xFFFF},
        {"16 translucent plain", Rule::Translucent, 16, 1, 1, ONE_9, false, 0xFFFF, 0, TRUE, 0, 0, 0x6199},
        {"16 shadow on white", Rule::Shadow, 16, 1, 1, ONE_1, true, 0xFFFF, 0, TRUE, 0, 0, 0x7BEF},
        {"16 shadow not drawn: key", Rule::Shadow, 16, 1, 1, ONE_1, true, 0xFFFF, 0, FALSE, 0, 0, 0x07E0},
        {"16 brightest", Rule::Brightest, 16, 1, 1, ONE_9, true, 0x07E0, 0, TRUE, 0, 0, 0x67F9},
        {"16 blend-bright white", Rule::BlendBright, 16, 1, 1, ONE_4, true, 0x0000, 0, TRUE, 0, 0, 0xFFFF},
        {"16 blend-bright black", Rule::BlendBright, 16, 1, 1, ONE_1, true, 0x1234, 0, TRUE, 0, 0, 0x1234},
        {"16 plain shadow not drawn", Rule::Plain, 16, 1, 1, ONE_1, false, 0xFFFF, 0, FALSE, 0, 0, 0x07E0},
        {"run over two row ends: row 0", Rule::Plain, 16, 10, 4, CROSSING, true, 0x1111, 0, TRUE, 9, 0, 0x1111},
        {"run over two row ends: row 1", Rule::Plain, 16, 10, 4, CROSSING, true, 0x1111, 0, TRUE, 5, 1, 0x1111},
        {"run over two row ends: row 2", Rule::Plain, 16, 10, 4, CROSSING, true, 0x1111, 0, TRUE, 2, 2, 0x1111},
        {"run over two row ends: after", Rule::Plain, 16, 10, 4, CROSSING, true, 0x1111, 0, TRUE, 3, 2, 0xFFFF},
        {"run over two row ends: last row", Rule::Plain, 16, 10, 4, CROSSING, true, 0x1111, 0, TRUE, 9, 3, 0xFFFF},
        {"run of 256: skipped", Rule::Plain, 16, 300, 1, LONG_RUN, true, 0x1111, 0, TRUE, 256, 0, 0x1111},
        {"run of 256: next literal", Rule::Plain, 16, 300, 1, LONG_RUN, true, 0x1111, 0, TRUE, 257, 0, 0x001F},
        // 24 and 32 bits: red at bits 16-23.
        {"24 translucent 128", Rule::Translucent, 24, 1, 1, ONE_9, true, 0xC86400, 128, TRUE, 0, 0, 0x964B64},
        {"24 translucent 0", Rule::Translucent, 24, 1, 1, ONE_9, true, 0xC86400, 0, TRUE, 0, 0, 0x6432C8},
        {"24 translucent 256", Rule::Translucent, 24, 1, 1, ONE_9, true, 0xC86400, 256, TRUE, 0, 0, 0xC86400},
        {"32 translucent 128", Rule::Translucent, 32, 1, 1, ONE_9, true, 0xAAC86400, 128, TRUE, 0, 0, 0xAA964B64},
        {"24 translucent key keeps", Rule::Translucent, 24, 1, 1, ONE_1, true, 0x123456, 128, FALSE, 0, 0, 0x123456},
        {"32 translucent key is written", Rule::Translucent, 32, 1, 1, ONE_1, true, 0x123456, 128, FALSE, 0, 0, 0x00FF00},
        {"24 shadow halves", Rule::Shadow, 24, 1, 1, ONE_1, true, 0xFFFFFF, 0, TRUE, 0, 0, 0x7F7F7F},
        {"32 shadow halves, top byte 0", Rule::Shadow, 32, 1, 1, ONE_1, true, 0xFFFFFFFF, 0, TRUE, 0, 0, 0x7F7F7F},
        {"32 brightest dark literal", Rule::Brightest, 32, 1, 1, ONE_5, true, 0x55080808, 0, TRUE, 0, 0, 0x55080808},
        {"32 brightest literal 0x10", Rule::Brightest, 32, 1, 1, ONE_6, true, 0x55080808, 0, TRUE, 0, 0, 0x55100808},
        {"32 brightest dark plain", Rule::Brightest, 32, 1, 1, ONE_5, false, 0x55080808, 0, TRUE, 0, 0, 0x550F0F0F},
        {"24 brightest", Rule::Brightest, 24, 1, 1, ONE_5, true, 0x080808, 0, TRUE, 0, 0, 0x0F0F0F},
        {"32 blend-bright sum 129", Rule::BlendBright, 32, 1, 1, ONE_7, true, 0x00102030, 0, TRUE, 0, 0, 0x00102030},
        {"32 blend-bright sum 660", Rule::BlendBright, 32, 1, 1, ONE_8, true, 0x00102030, 0, TRUE, 0, 0, 0x00DCDCDC},
        {"32 blend-bright weighted", Rule::BlendBright, 32, 1, 1, ONE_9, true, 0x77000000, 0, TRUE, 0, 0, 0x002C1659},
        {"24 blend-bright weighted", Rule::BlendBright, 24, 1, 1, ONE_9, true, 0x000000, 0, TRUE, 0, 0, 0x2D165A},
        {"24 run over two row ends", Rule::Plain, 24, 10, 4, CROSSING, true, 0x111111, 0, TRUE, 2, 2, 0x111111},
        {"32 run of 256", Rule::Plain, 32, 300, 1, LONG_RUN, true, 0x11111111, 0, TRUE, 256, 0, 0x11111111},
    };
    // A file per case, named after its index so that the second loop finds it again. The files
    // must be complete before Load, which is why drawing needs a loop of its own.
    for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i)
        OneFrame(("RULE" + std::to_string(i)).c_str(), aCases[i].nWidth, aCases[i].nHeight, 0, 0, aCases[i].aPixels,
                 aCases[i].bRunLength);
    Load();
    // Some rules differ on purpose between depths and storages, and the table pins that down. At
    // 32 bits the brightest rule passes over a run-length literal of 0x0F but applies the same
    // pixel when stored plainly. The weighted blend at 32 bits ends one level below the 24-bit one
    // in red and blue (0x2C and 0x2D, 0x59 and 0x5A). An undrawn shadow under translucency is left
    // alone at 24 bits and written as the key at 32.
    for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i) {
        const RuleCase& c = aCases[i];
        SCOPED_TRACE(c.pszName);
        CVidCell cell(CResRef(("RULE" + std::to_string(i)).c_str()), FALSE);
        // Must be set before the draw, since it decides what index 1 turns into.
        cell.m_bDrawShadow = (BYTE)c.bDrawShadow;
        // The resource stays demanded from here to the Release at the end of the pass; the frame
        // that GetFrame fetches lies in it.
        ASSERT_NE(cell.m_cResCell.Demand(), nullptr);
        ASSERT_TRUE(cell.GetFrame(TRUE));
        Surface surface(c.nWidth, c.nHeight, c.nBpp);
        surface.Fill(c.dwFill);
        // A surface of exactly the frame's size, so the frame's top-left is the start of the
        // buffer.
        EXPECT_TRUE(Draw(cell, c, surface));
        EXPECT_EQ(surface.Get(c.x, c.y), c.dwExpected);
        cell.m_cResCell.Release();
    }
}

// Covers the clipped walk in three parts: rows cut above and below, a start inside the frame, and
// the alpha mask. The clipped renderers use the lookup table as they find it, so the colour draws
// here convert the palette first.
TEST_F(CVidCellTest, ClippedRenderers)
{
    OneFrame("TALL", 2, 6, 0, 0, std::vector<BYTE>(12, 4), true);
    OneFrame("ROW", 4, 1, 0, 0, {2, 3, 4, 9}, true);
    OneFrame("ROWPLAIN", 4, 1, 0, 0, {2, 3, 4, 9}, false);
    OneFrame("MASK", 3, 1, 0, 0, {128, T, 9}, true);
    OneFrame("MASKP", 3, 1, 0, 0, {128, T, 9}, false);
    Load();
    // A frame whose top lies above the clip rectangle and whose bottom lies below it
    // writes exactly the clip rectangle's rows.
    for (int nBpp : {16, 24, 32}) {
        SCOPED_TRACE(nBpp);
        CVidCell cell(CResRef("TALL"), FALSE);
        ASSERT_NE(cell.m_cResCell.Demand(), nullptr);
        ASSERT_TRUE(cell.GetFrame(TRUE));
        // SetDepth is not called in this part, so the palette is converted by hand with the depth
        // given explicitly: first the resource's colours, then Realize into the shared lookup
        // table that the renderers read.
        cell.m_cPalette.SetPalette((const RGBQUAD*)cell.m_cResCell.GetRes()->GetPalette(), 256,
                                   CVidPalette::TYPE_RESOURCE);
        cell.m_cPalette.Realize(g_aPaletteLookup, nBpp, 0, nullptr, 255);
        Surface surface(2, 5, nBpp);
        surface.Fill(0x1111);
        // The frame is drawn from row -1 and covers rows -1 to 4. The clip leaves rows 1 and 2,
        // which show frame rows 2 and 3; surface rows 0, 3 and 4 must keep the fill.
        RECT rClip{0, 1, 2, 3};
        // The 16-bit renderer takes the position as a POINT, the others as two numbers. The last
        // argument of the 32-bit one selects the alpha mask, which is off here.
        BOOL bDrawn = nBpp == 16   ? cell.RenderClipped16(surface.Bits(), surface.nPitch, POINT{0, -1}, rClip, 0, POINT{0, 0})
                      : nBpp == 24 ? cell.RenderClipped24(surface.Bits(), surface.nPitch, 0, -1, rClip, 0, POINT{0, 0})
                                   : cell.RenderClipped32(surface.Bits(), surface.nPitch, 0, -1, rClip, 0, POINT{0, 0}, FALSE);
        EXPECT_TRUE(bDrawn);
        DWORD dwWhite = Pixel(RGB(255, 255, 255), nBpp);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(surface.Get(x, y), y == 1 || y == 2 ? dwWhite : 0x1111u) << x << "," << y;
        cell.m_cResCell.Release();
    }
    // ptSource (2, 0): columns 2 and 3 of the frame start at the position.
    for (const char* pszCell : {"ROW", "ROWPLAIN"}) {
        SCOPED_TRACE(pszCell);
        SetDepth(16);
        CVidCell cell(CResRef(pszCell), FALSE);
        ASSERT_NE(cell.m_cResCell.Demand(), nullptr);
        cell.RealizePalette(0);
        Surface surface(5, 1, 16);
        surface.Fill(0x1111);
        RECT rClip{0, 0, 5, 1};
        // Frame columns 2 and 3 (indices 4 and 9) land at x = 1 and 2. The frame ends there, so x
        // = 3 keeps the fill although the clip would allow it; x = 0 lies before the position.
        EXPECT_TRUE(cell.Render(surface.Bits(), surface.nPitch, 1, 0, rClip, TRUE, 0, POINT{2, 0}));
        EXPECT_EQ(surface.Get(0, 0), 0x1111u);
        EXPECT_EQ(surface.Get(1, 0), 0xFFFFu);
        EXPECT_EQ(surface.Get(2, 0), 0x6199u);
        EXPECT_EQ(surface.Get(3, 0), 0x1111u);
        cell.m_cResCell.Release();
    }
    // The alpha mask keeps the colour bytes: a literal of index 128 scales a top byte of
    // 0xFF to 0x7F, a transparent pixel clears it; outside the clip nothing changes.
    for (const char* pszCell : {"MASK", "MASKP"}) {
        SCOPED_TRACE(pszCell);
        CVidCell cell(CResRef(pszCell), FALSE);
        ASSERT_NE(cell.m_cResCell.Demand(), nullptr);
        ASSERT_TRUE(cell.GetFrame(TRUE));
        Surface surface(4, 1, 32);
        surface.Fill(0xFF123456);
        RECT rClip{0, 0, 2, 1};
        // With the mask on, the pixel index itself is the factor, so no palette is converted: 255
        // x 128 / 256 = 127 = 0x7F. The clip ends at column 2, which leaves the third pixel, a
        // literal of index 9, without effect.
        EXPECT_TRUE(cell.RenderClipped32(surface.Bits(), surface.nPitch, 0, 0, rClip, 0, POINT{0, 0}, TRUE));
        EXPECT_EQ(surface.Get(0, 0), 0x7F123456u);
        EXPECT_EQ(surface.Get(1, 0), 0x00123456u);
        EXPECT_EQ(surface.Get(2, 0), 0xFF123456u);
        cell.m_cResCell.Release();
    }
}

// Frame and sequence numbers may be set to anything; they are brought into range when the frame is
// fetched. Looping wraps in both directions, stopping holds at the first or last frame, and an
// unknown sequence falls back to sequence 0.
TEST_F(CVidCellTest, FrameNumbersFoldIntoTheSequence)
{
    // Sequence 0: five frames of widths 1..5; sequence 1: two frames.
    std::vector<fixtures::BamFrame> aFrames;
    // Each frame has its own width, so the width of the fetched frame tells which one it was:
    // frame i of the file is i + 1 wide.
    for (int i = 1; i <= 5; ++i)
        aFrames.push_back({i, 1, 0, 0, std::vector<BYTE>((size_t)i, 2), true});
    AddBam("SEQ", aFrames, {{0, 1, 2, 3, 4}, {1, 0}});
    Load();
    CVidCell cell(CResRef("SEQ"), FALSE);
    ASSERT_NE(cell.m_cResCell.GetRes(), nullptr);
    ASSERT_NE(cell.m_cResCell.Demand(), nullptr);
    struct Case { const char* pszName; BOOL bLoop; WORD nSequence; SHORT nFrame; WORD nSequenceAfter; SHORT nFrameAfter; };
    const Case aCases[] = {
        {"in range", TRUE, 0, 3, 0, 3},
        {"looping past the end", TRUE, 0, 7, 0, 2},
        {"stopping past the end", FALSE, 0, 7, 0, 4},
        {"looping at -1", TRUE, 0, -1, 0, 4},
        {"looping at -5", TRUE, 0, -5, 0, 0},
        {"looping at -6", TRUE, 0, -6, 0, 4},
        {"stopping below 0", FALSE, 0, -3, 0, 0},
        {"sequence past the count", TRUE, 2, 1, 0, 1},
        {"second sequence", TRUE, 1, 3, 1, 1},
    };
    // Worked for five frames: 7 wraps to 7 - 5 = 2, -1 to 4, -5 to 0 and -6 to 4 again. In
    // sequence 1, with two frames, 3 wraps to 1. One cell serves the whole table, so loop,
    // sequence and frame are set anew for each case.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        cell.m_bLoop = c.bLoop;
        cell.SequenceSet(c.nSequence);
        cell.FrameSet(c.nFrame);
        // The current-frame query corrects without storing.
        SIZE size{};
        ASSERT_TRUE(cell.GetCurrentFrameSize(size, TRUE));
        // Stores the corrected numbers in the cell, which the next checks read. The size query
        // comes first, so it has to work from the uncorrected numbers.
        ASSERT_TRUE(cell.GetFrame(TRUE));
        EXPECT_EQ(cell.m_nCurrentSequence, c.nSequenceAfter);
        EXPECT_EQ(cell.m_nCurrentFrame, c.nFrameAfter);
        // Sequence 0 lists the frames in file order, so the width is the frame number + 1.
        // Sequence 1 lists them as 1, 0: its frame 0 is 2 wide and its frame 1 is 1 wide, hence 2
        // - n.
        int nWidth = c.nSequenceAfter == 0 ? c.nFrameAfter + 1 : 2 - c.nFrameAfter;
        EXPECT_EQ(cell.m_pFrame->nWidth, nWidth);
        EXPECT_EQ(size.cx, nWidth);
    }
    // The frame is set before the sequence here: SequenceSet has to leave the frame number alone,
    // or frame 4 would no longer be the end of the five-frame sequence.
    cell.FrameSet(4);
    cell.SequenceSet(0);
    EXPECT_TRUE(cell.IsEndOfSequence(TRUE));
    cell.FrameAdvance();
    // FrameAdvance only counts up. The number may stand one past the last frame until the next
    // fetch wraps or holds it.
    EXPECT_EQ(cell.m_nCurrentFrame, 5);
    EXPECT_EQ(cell.GetNumberSequences(TRUE), 2);
    EXPECT_EQ(cell.GetSequenceLength(1, FALSE), 2);
    // An unknown sequence has length 0 here, while fetching a frame from it falls back to sequence
    // 0.
    EXPECT_EQ(cell.GetSequenceLength(2, FALSE), 0);
    cell.m_cResCell.Release();
}

// The rectangle starts at the position minus the frame's centre, grows to the right and down if
// asked, and is clipped last. CENTRED is 4 x 3 with its centre at (1, 2): 100 - 1 = 99 and 100 - 2
// = 98, up to 103 and 101. With growth the clip at 110 and 108 cuts the rectangle that would reach
// 116.
TEST_F(CVidCellTest, FrameRectangle)
{
    OneFrame("FOUR", 4, 4, 0, 0, std::vector<BYTE>(16, 2), true);
    OneFrame("CENTRED", 4, 3, 1, 2, SPRITE_PIXELS, true);
    Load();
    struct Case { const char* pszName; const char* pszCell; RECT rClip; BOOL bGrow; RECT rExpected; };
    const Case aCases[] = {
        {"grown", "FOUR", {0, 0, 800, 600}, TRUE, {100, 100, 116, 116}},
        {"not grown", "FOUR", {0, 0, 800, 600}, FALSE, {100, 100, 104, 104}},
        {"grown and clipped", "FOUR", {0, 0, 110, 108}, TRUE, {100, 100, 110, 108}},
        {"centre moves it", "CENTRED", {0, 0, 800, 600}, FALSE, {99, 98, 103, 101}},
        {"cut at the left", "CENTRED", {100, 0, 800, 600}, FALSE, {100, 98, 103, 101}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVidCell cell(CResRef(c.pszCell), FALSE);
        RECT rFrame{};
        cell.GetFrameRect(100, 100, c.rClip, rFrame, c.bGrow);
        EXPECT_TRUE(EqualRect(&rFrame, &c.rExpected))
            << rFrame.left << "," << rFrame.top << "," << rFrame.right << "," << rFrame.bottom;
        EXPECT_NE(cell.m_pFrame, nullptr); // kept for the next draw
    }
    CVidCell missing(CResRef("NOSUCH"), FALSE);
    // Starts out non-empty on purpose: the empty rectangle below then proves that the call wrote
    // it even though the resource does not exist.
    RECT rFrame{1, 1, 2, 2};
    RECT rClip{0, 0, 800, 600};
    missing.GetFrameRect(100, 100, rClip, rFrame, TRUE);
    EXPECT_TRUE(IsRectEmpty(&rFrame));
    Surface surface(8, 8, 16);
    // A missing resource makes both draw calls return FALSE. This differs from an empty frame,
    // which counts as drawn (see EmptyFrameDrawsNothing).
    EXPECT_FALSE(missing.FXRender(surface.Bits(), surface.nPitch, 2, 2, 0, 0));
    EXPECT_FALSE(missing.Render(surface.Bits(), surface.nPitch, 2, 2, rClip, FALSE, 0, POINT{0, 0}));
}

// Needs no resource, only the cell's table of colour effects. Whole-cell effects live in entry 0
// of their kind and range effects in the entry of their range, so the two can be set and removed
// independently.
TEST(CVidCell, EffectsBySetEffect)
{
    CVidCell cell;
    cell.SetEffect(3, RGB(1, 2, 3), 5);
    EXPECT_TRUE(cell.m_cColorEffects.m_aLightenEffects[0].bPresent);
    EXPECT_EQ(cell.m_cColorEffects.m_aLightenEffects[0].rgbColor, RGB(1, 2, 3));
    // Types 3 and 1 share the lighten entry, so setting one replaces the other's colour and
    // period.
    cell.SetEffect(1, RGB(4, 5, 6), 9); // the same entry, replaced
    EXPECT_EQ(cell.m_cColorEffects.m_aLightenEffects[0].rgbColor, RGB(4, 5, 6));
    EXPECT_EQ(cell.m_cColorEffects.m_aLightenPeriods[0], 9);
    cell.SetEffect(0, RGB(7, 7, 7), 1);
    cell.SetEffect(2, RGB(8, 8, 8), 2);
    cell.SetRangeEffect(0, 6, RGB(9, 9, 9), 3);
    EXPECT_TRUE(cell.m_cColorEffects.m_aTintEffects[6].bPresent);
    // Clears entry 0 and resets its period; the tint set for range 6 must survive.
    cell.DeleteEffects();
    EXPECT_FALSE(cell.m_cColorEffects.m_aTintEffects[0].bPresent);
    EXPECT_FALSE(cell.m_cColorEffects.m_aLightEffects[0].bPresent);
    EXPECT_EQ(cell.m_cColorEffects.m_aLightPeriods[0], 0);
    EXPECT_TRUE(cell.m_cColorEffects.m_aTintEffects[6].bPresent);
    // Only the presence mark is cleared: the period of 3 stays in place, so code must test
    // bPresent and not the period.
    cell.DeleteRangeEffects(6);
    EXPECT_FALSE(cell.m_cColorEffects.m_aTintEffects[6].bPresent);
    EXPECT_EQ(cell.m_cColorEffects.m_aTintPeriods[6], 3);
    // The mask holds one bit per range: range 3 is 1 << 3 = 8.
    cell.SetRangeFlag(3);
    EXPECT_EQ(cell.m_cColorEffects.m_nRangeMask, 8);
    cell.ClearRangeFlag(3);
    EXPECT_EQ(cell.m_cColorEffects.m_nRangeMask, 0);
    // An effect type of 4 ends the process. The death test runs the call in a child process, so
    // this cell is not changed; the empty pattern accepts whatever message is printed.
    EXPECT_DEATH(cell.SetEffect(4, 0, 1), "");
}

// Compares whole surfaces, so it also catches stray writes around the sprite. Render, FXRender
// with the shadow and FXRender with the shadow off each get a new cell and a new surface, which
// keeps palette and frame state from one draw out of the next.
TEST_F(CVidCellTest, SpriteAtEveryDepth)
{
    OneFrame("SPRITE", 4, 3, 1, 1, SPRITE_PIXELS, true);
    OneFrame("SPRITEP", 4, 3, 1, 1, SPRITE_PIXELS, false);
    Load();
    const COLORREF rgbGrey = RGB(128, 128, 128);
    // What the sprite leaves at (x, y) of a grey 8 x 6 surface drawn at (3, 2): its top-left
    // at (2, 1). rgbShadow is what index 1 becomes.
    auto Expected = [&](int x, int y, COLORREF rgbShadow, int nBpp) -> DWORD {
        // Back from surface to frame coordinates. For example, surface (3, 2) is frame pixel (1,
        // 1), the shadow index. Points outside the frame and transparent pixels keep the grey.
        int fx = x - 2, fy = y - 1;
        if (fx < 0 || fx >= 4 || fy < 0 || fy >= 3)
            return Pixel(rgbGrey, nBpp);
        switch (SPRITE_PIXELS[(size_t)fy * 4 + fx]) {
        case 1: return rgbShadow == 0xFFFFFFFF ? Pixel(rgbGrey, nBpp) : Pixel(rgbShadow, nBpp);
        case 2: return Pixel(RGB(255, 0, 0), nBpp);
        case 3: return Pixel(RGB(0, 0, 255), nBpp);
        case 4: return Pixel(RGB(255, 255, 255), nBpp);
        default: return Pixel(rgbGrey, nBpp);
        }
    };
    for (int nBpp : {16, 24, 32}) {
        for (const char* pszCell : {"SPRITE", "SPRITEP"}) {
            SCOPED_TRACE(std::to_string(nBpp) + " " + pszCell);
            SetDepth(nBpp);
            RECT rClip{0, 0, 8, 6};
            // Render: the caller converts the palette; index 1 is black.
            {
                CVidCell cell(CResRef(pszCell), FALSE);
                Surface surface(8, 6, nBpp);
                surface.Fill(Pixel(rgbGrey, nBpp));
                ASSERT_NE(cell.m_cResCell.Demand(), nullptr);
                // Render draws with the lookup table as it stands, so the conversion must come
                // after Demand and before the draw. FXRender in the next blocks is called without
                // either step.
                cell.RealizePalette(0);
                EXPECT_TRUE(cell.Render(surface.Bits(), surface.nPitch, 3, 2, rClip, TRUE, 0, POINT{0, 0}));
                cell.m_cResCell.Release();
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 8; ++x)
                        EXPECT_EQ(surface.Get(x, y), Expected(x, y, RGB(0, 0, 0), nBpp)) << x << "," << y;
            }
            // FXRender with the shadow: index 1 halves the grey below it.
            {
                CVidCell cell(CResRef(pszCell), FALSE);
                Surface surface(8, 6, nBpp);
                surface.Fill(Pixel(rgbGrey, nBpp));
                // Halving 128 gives 64 at the three depths. At 16 bits 0x8410 >> 1 is 0x4208,
                // which is also what (64, 64, 64) packs to, so one expected colour serves them.
                EXPECT_TRUE(cell.FXRender(surface.Bits(), surface.nPitch, 3, 2, CVIDIMG_SHADOW, 0));
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 8; ++x)
                        EXPECT_EQ(surface.Get(x, y), Expected(x, y, RGB(64, 64, 64), nBpp)) << x << "," << y;
            }
            // FXRender without the shadow drawn: index 1 becomes the key.
            {
                CVidCell cell(CResRef(pszCell), FALSE);
                cell.m_bDrawShadow = FALSE;
                Surface surface(8, 6, nBpp);
                surface.Fill(Pixel(rgbGrey, nBpp));
                EXPECT_TRUE(cell.FXRender(surface.Bits(), surface.nPitch, 3, 2, 0, 0));
                // Frame pixel (1, 1) has the shadow index and becomes green, the key. Its right
                // neighbour shows that ordinary colours are not affected.
                EXPECT_EQ(surface.Get(3, 2), Pixel(RGB(0, 255, 0), nBpp));
                EXPECT_EQ(surface.Get(4, 2), Pixel(RGB(255, 255, 255), nBpp));
            }
        }
    }
}

namespace {

// Cells drawn on a headless display: the video fixture's application with BAMs in its
// override folder.
class CCellVideo {
public:
    // The folder is built from the video fixture's path and resource manager, so m_video has to be
    // declared before m_folder: members are initialised in the order of their declaration.
    CCellVideo(WORD nBpp, BOOL b555) : m_video(nBpp, b555), m_folder(m_video.Folder().Path(), m_video.App().cDimm) {}
    // ASSERT_TRUE leaves only this helper when adding the file fails; the calling test goes on and
    // fails at its own checks. The files have to be added before Load.
    void AddBam(const char* pszName, const fixtures::BamFrame& frame)
    {
        fixtures::BamLayout layout;
        layout.nTransparent = T;
        layout.aPalette = SpritePalette();
        layout.aFrames = {frame};
        layout.aCycles = {{0}};
        ASSERT_TRUE(m_folder.Add(std::string(pszName) + ".BAM", fixtures::WriteBam(layout)));
    }
    void Load() { ASSERT_TRUE(m_folder.Load()); }
    // Fills the back surface with one value.
    void FillBack(DWORD dwValue)
    {
        // The rows are addressed by the pitch that BackPixels reports, which need not equal width
        // x bytes per pixel. dwValue must already be in the surface's format, as ColorToPixel
        // returns it.
        LONG nPitch = 0;
        BYTE* pBits = m_video.BackPixels(&nPitch);
        int nBytes = m_video.Video().GetBitsPerPixels() / 8;
        for (int y = 0; y < CVideo::SCREENHEIGHT; ++y)
            for (int x = 0; x < CVideo::SCREENWIDTH; ++x)
                std::memcpy(pBits + (size_t)y * nPitch + (size_t)x * nBytes, &dwValue, (size_t)nBytes);
    }
    CVideoFixture m_video;
    COverrideFolder m_folder;
};

} // namespace

// In a 5-5-5 mode the same GetScreenFormat(16) call gives another layout than in 5-6-5: green
// loses 3 bits instead of 2 and the key is 31 << 5 = 0x03E0. The shadow mask and the blend have to
// follow it.
TEST(CVidCellVideo, FiveFiveFiveFormatComesFromTheMode)
{
    CCellVideo cells(16, TRUE);
    ASSERT_TRUE(cells.m_video.Ok());
    cells.AddBam("GREEN", {1, 1, 0, 0, {2}, true});
    cells.AddBam("SHADOW", {1, 1, 0, 0, {1}, true});
    cells.AddBam("WHITE", {1, 1, 0, 0, {4}, true});
    cells.Load();
    CVidPaletteFormat format = CVidPalette::GetScreenFormat(16);
    EXPECT_EQ(format.dwColorKey, 0x03E0u);
    EXPECT_EQ(format.nGreenLoss, 3u);
    // Shadow on white: (0x7FFF >> 1) AND 0x3DEF. A white source blends in with k = 31 of
    // 41: (31 x 31) / 41 = 23 per channel over black.
    struct Case { const char* pszCell; DWORD dwFlags; DWORD dwFill; DWORD dwExpected; };
    const Case aCases[] = {
        {"SHADOW", CVIDIMG_SHADOW, 0x7FFF, 0x3DEF},
        {"WHITE", CVIDCELL_BLENDBRIGHT, 0x0000, 0x5EF7},
        {"WHITE", 0, 0x0000, 0x7FFF},
    };
    // One white pixel serves two cases: blended it gives 23 per channel, 23 << 10 | 23 << 5 | 23 =
    // 0x5EF7, and with no flags it is copied as 0x7FFF.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszCell);
        CVidCell cell(CResRef(c.pszCell), FALSE);
        Surface surface(1, 1, 16);
        surface.Fill(c.dwFill);
        EXPECT_TRUE(cell.FXRender(surface.Bits(), surface.nPitch, 0, 0, c.dwFlags, 0));
        EXPECT_EQ(surface.Get(0, 0), c.dwExpected);
    }
}

// Draws into memory that the mode hands out, using the mode's own pitch. The lock starts at (0,
// 0), so cell coordinates equal screen coordinates; with another origin they would be relative to
// the lock, as in the effect test further down.
TEST(CVidCellVideo, RenderIntoTheLockedBackSurface)
{
    for (WORD nBpp : {16, 24, 32}) {
        SCOPED_TRACE(nBpp);
        CCellVideo cells(nBpp, FALSE);
        ASSERT_TRUE(cells.m_video.Ok());
        ASSERT_EQ(cells.m_video.Video().GetBitsPerPixels(), nBpp);
        cells.AddBam("SPRITE", {4, 3, 1, 1, SPRITE_PIXELS, true});
        cells.Load();
        CVidMode& mode = cells.m_video.Mode();
        DWORD dwGrey = mode.ColorToPixel(RGB(128, 128, 128));
        cells.FillBack(dwGrey);
        CVidCell cell(CResRef("SPRITE"), FALSE);
        DDSURFACEDESC desc{};
        RECT rLock{0, 0, 20, 20};
        // Fills desc with the address and pitch used by the draw. The surface has to be unlocked
        // again before the pixel checks read it.
        ASSERT_TRUE(mode.LockSurface(CVIDORV_SURFACE_BACK, &desc, &rLock));
        cell.RealizePalette(0);
        // Clipped at column 4: the sprite's last column stays grey.
        RECT rClip{0, 0, 4, 20};
        // The frame covers columns 1 to 4. The clip ends before column 4, where frame pixel (3, 1)
        // would be blue.
        EXPECT_TRUE(cell.Render((BYTE*)desc.lpSurface, desc.lPitch, 2, 2, rClip, FALSE, 0, POINT{0, 0}));
        mode.UnlockSurface(CVIDORV_SURFACE_BACK, desc.lpSurface);
        // Top-left at (1, 1).
        EXPECT_EQ(cells.m_video.Pixel(CVIDORV_SURFACE_BACK, 1, 1), dwGrey);
        EXPECT_EQ(cells.m_video.Pixel(CVIDORV_SURFACE_BACK, 2, 1), mode.ColorToPixel(RGB(255, 0, 0)));
        EXPECT_EQ(cells.m_video.Pixel(CVIDORV_SURFACE_BACK, 1, 2), mode.ColorToPixel(RGB(0, 0, 255)));
        EXPECT_EQ(cells.m_video.Pixel(CVIDORV_SURFACE_BACK, 2, 2), mode.ColorToPixel(RGB(0, 0, 0)));
        EXPECT_EQ(cells.m_video.Pixel(CVIDORV_SURFACE_BACK, 3, 2), mode.ColorToPixel(RGB(255, 255, 255)));
        EXPECT_EQ(cells.m_video.Pixel(CVIDORV_SURFACE_BACK, 4, 2), dwGrey);
        EXPECT_EQ(cells.m_video.Pixel(CVIDORV_SURFACE_BACK, 3, 3), mode.ColorToPixel(RGB(255, 0, 0)));
    }
}

// A colour range bitmap holds one set of 12 shades per row. SetRange(range, row, bitmap) looks up
// the row's indices in the bitmap's palette and writes the colours into the range's 12 palette
// entries.
TEST_F(CVidCellTest, RangeFromAColourRangeBitmap)
{
    // Row 0 all index 5, row 1 indices 20 .. 31; ramp entry i is (i, 255 - i, i / 2).
    fixtures::BmpLayout layout;
    layout.grid.nWidth = 12;
    layout.grid.nHeight = 2;
    // Row 0 of the grid. The loop after it appends row 1, so the order of the two fills decides
    // which row is which.
    layout.grid.aPixels.assign(12, 5);
    for (int i = 0; i < 12; ++i)
        layout.grid.aPixels.push_back((BYTE)(20 + i));
    layout.aPalette = fixtures::RampPalette();
    AddFile("RANGES.BMP", fixtures::WriteBmp(layout));
    Load();
    CVidBitmap bitmap(CResRef("RANGES"), FALSE);
    CVidPalette palette(CVidPalette::TYPE_RANGE);
    palette.SetRange(2, 1, bitmap);
    EXPECT_EQ(palette.m_nRangeColors[2], 1);
    for (int i = 0; i < 12; ++i) {
        // Ranges start at entry 4 and take 12 entries each, so range 2 begins at 4 + 2 x 12 = 28.
        // Its first shade comes from index 20: (20, 235, 10).
        const RGBQUAD& entry = palette.GetPalette()[4 + 24 + i];
        EXPECT_EQ(entry.rgbRed, 20 + i);
        EXPECT_EQ(entry.rgbGreen, 235 - i);
        EXPECT_EQ(entry.rgbBlue, (20 + i) / 2);
    }
    // Range 0 covers entries 4 to 15, so checking both ends shows that the row of index 5, colour
    // (5, 250, 2), filled the whole range.
    palette.SetRange(0, 0, bitmap);
    EXPECT_EQ(palette.GetPalette()[4].rgbRed, 5);
    EXPECT_EQ(palette.GetPalette()[15].rgbGreen, 250);
    CVidBitmap missing(CResRef("NOSUCH"), FALSE);
    palette.SetRange(0, 1, missing); // nothing to read: the shades stay
    EXPECT_EQ(palette.GetPalette()[4].rgbRed, 5);
}

// RenderToSurface draws the frame on the FX surface and copies it to the target, where pixels of
// the key colour are left out. It is tested with shadow, translucency, polygon, clip and mirror,
// then with a frame that does not fit and with the background saved. FillBack before a block
// removes what the block before it drew.
TEST(CVidCellVideo, RenderToSurfaceThroughTheFxSurface)
{
    for (WORD nBpp : {16, 24, 32}) {
        SCOPED_TRACE(nBpp);
        CCellVideo cells(nBpp, FALSE);
        ASSERT_TRUE(cells.m_video.Ok());
        cells.AddBam("SPRITE", {4, 3, 1, 1, SPRITE_PIXELS, true});
        cells.AddBam("WIDE", {600, 2, 0, 0, std::vector<BYTE>(1200, 2), true});
        cells.Load();
        CVidMode& mode = cells.m_video.Mode();
        auto Px = [&](int x, int y) { return cells.m_video.Pixel(CVIDORV_SURFACE_BACK, x, y); };
        const DWORD dwGrey = mode.ColorToPixel(RGB(128, 128, 128));
        const DWORD dwRed = mode.ColorToPixel(RGB(255, 0, 0));
        const DWORD dwBlue = mode.ColorToPixel(RGB(0, 0, 255));
        const DWORD dwBlack = mode.ColorToPixel(RGB(0, 0, 0));
        const DWORD dwWhite = mode.ColorToPixel(RGB(255, 255, 255));
        // Grey in 5-6-5 is 0x8410, halved 0x4208.
        const DWORD dwHalfGrey = nBpp == 16 ? 0x4208 : mode.ColorToPixel(RGB(64, 64, 64));
        RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
        // The sprite at (11, 11) has its top-left at (10, 10).
        struct Case {
            const char* pszName;
            DWORD dwFlags;
            BOOL bTranslucentShadows;
            int nTransVal;
            DWORD dwShadow; // what index 1 leaves at (11, 11)
        };
        const Case aCases[] = {
            {"plain", 0, TRUE, 0, dwBlack},
            {"shadow", CVIDIMG_SHADOW, TRUE, 0, dwHalfGrey},
            {"shadow setting off: plain", CVIDIMG_SHADOW, FALSE, 0, dwBlack},
        };
        for (const Case& c : aCases) {
            SCOPED_TRACE(c.pszName);
            // A global setting that outlives the case. It is put back to TRUE after the loop,
            // because the mirrored shadow below depends on it.
            g_bTranslucentShadows = c.bTranslucentShadows;
            cells.FillBack(dwGrey);
            CVidCell cell(CResRef("SPRITE"), FALSE);
            EXPECT_TRUE(cell.RenderToSurface(CVIDORV_SURFACE_BACK, 11, 11, rScreen, nullptr, 0, c.dwFlags, c.nTransVal));
            EXPECT_EQ(Px(10, 10), dwGrey); // transparent
            EXPECT_EQ(Px(11, 10), dwRed);
            EXPECT_EQ(Px(10, 11), dwBlue);
            EXPECT_EQ(Px(11, 11), c.dwShadow);
            EXPECT_EQ(Px(12, 11), dwWhite);
            EXPECT_EQ(Px(12, 12), dwRed);
            EXPECT_EQ(Px(14, 11), dwGrey); // right of the frame
            // The frame is let go after the draw, whereas GetFrameRect keeps it.
            EXPECT_EQ(cell.m_pFrame, nullptr);
        }
        g_bTranslucentShadows = TRUE;

        // Translucent at 128: red over grey is (191, 64, 64); at 16 bits the table's 16 of 32.
        cells.FillBack(dwGrey);
        {
            CVidCell cell(CResRef("SPRITE"), FALSE);
            EXPECT_TRUE(cell.RenderToSurface(CVIDORV_SURFACE_BACK, 11, 11, rScreen, nullptr, 0, CVIDIMG_TRANSLUCENT, 128));
            // At 16 bits the mix is taken per channel of the packed value: red (31 + 16) / 2 = 23,
            // green (0 + 32) / 2 = 16 and blue (0 + 16) / 2 = 8, which is 23 << 11 | 16 << 5 | 8 =
            // 0xBA08.
            EXPECT_EQ(Px(11, 10), nBpp == 16 ? 0xBA08u : mode.ColorToPixel(RGB(191, 64, 64)));
            EXPECT_EQ(Px(10, 10), dwGrey);
        }

        // A polygon over the frame's left half turns its pixels with an odd x + y into the key.
        cells.FillBack(dwGrey);
        {
            CVidCell cell(CResRef("SPRITE"), FALSE);
            // The polygon is in screen coordinates and ends at x = 12, so it covers frame columns
            // 0 and 1, at x = 10 and 11. A pixel turned into the key is not copied, and the grey
            // shows through: 11 + 10 = 21 is odd and cut, 11 + 11 = 22 is even and stays.
            const CVidPolyVertex aVertices[] = {{0, 0}, {12, 0}, {12, 100}, {0, 100}};
            CVidPoly poly;
            poly.SetPoly(aVertices, (WORD)4);
            EXPECT_TRUE(cell.RenderToSurface(CVIDORV_SURFACE_BACK, 11, 11, rScreen, &poly, 1, 0, 0));
            EXPECT_EQ(Px(11, 10), dwGrey);  // red, odd: cut out
            EXPECT_EQ(Px(10, 11), dwGrey);  // blue, odd: cut out
            EXPECT_EQ(Px(11, 11), dwBlack); // even: kept
            EXPECT_EQ(Px(13, 11), dwBlue);  // outside the polygon
        }

        // Clipped at the left: the frame's first column stays behind the clip.
        cells.FillBack(dwGrey);
        {
            CVidCell cell(CResRef("SPRITE"), FALSE);
            RECT rClip{11, 0, 800, 600};
            EXPECT_TRUE(cell.RenderToSurface(CVIDORV_SURFACE_BACK, 11, 11, rClip, nullptr, 0, 0, 0));
            EXPECT_EQ(Px(10, 11), dwGrey);
            EXPECT_EQ(Px(11, 11), dwBlack);
            EXPECT_EQ(Px(13, 11), dwBlue);
        }

        // Mirrored left-right, over a background that differs from column to column: the
        // shadow darkens the pixel it covers and transparent pixels keep their own.
        for (DWORD dwFlags : {(DWORD)CVIDCELL_MIRROR_X, (DWORD)(CVIDCELL_MIRROR_X | CVIDIMG_SHADOW)}) {
            SCOPED_TRACE(dwFlags);
            LONG nPitch = 0;
            BYTE* pBits = cells.m_video.BackPixels(&nPitch);
            // A red that steps by 8 per column, so a background pixel copied from the mirrored
            // column would show as a wrong colour. Over an even grey that mistake would go unseen.
            auto Ground = [&](int x) { return mode.ColorToPixel(RGB((BYTE)(x * 8), 100, 40)); };
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x) {
                    DWORD v = Ground(x);
                    std::memcpy(pBits + (size_t)y * nPitch + (size_t)x * (nBpp / 8), &v, nBpp / 8);
                }
            CVidCell cell(CResRef("SPRITE"), FALSE);
            EXPECT_TRUE(cell.RenderToSurface(CVIDORV_SURFACE_BACK, 11, 11, rScreen, nullptr, 0, dwFlags, 0));
            // Row 1 (3 1 4 3) reads 3 4 1 3; row 2 (0 0 2 0) reads 0 2 0 0.
            EXPECT_EQ(Px(10, 10), Ground(10));
            EXPECT_EQ(Px(13, 10), Ground(13));
            EXPECT_EQ(Px(10, 11), dwBlue);
            EXPECT_EQ(Px(11, 11), dwWhite);
            // Mirroring happens inside the frame's rectangle: column c lands at 10 + 3 - c, so the
            // shadow in column 1 ends up at x = 12. It must halve the ground at 12, not the ground
            // at its unmirrored place, 11. The masks drop the bit that each channel shifts into
            // its neighbour.
            DWORD dwShadow = (dwFlags & CVIDIMG_SHADOW) ? (nBpp == 16 ? (Ground(12) >> 1) & 0x7BEF : (Ground(12) >> 1) & 0x7F7F7F)
                                                        : dwBlack;
            EXPECT_EQ(Px(12, 11), dwShadow);
            EXPECT_EQ(Px(11, 12), dwRed);
            EXPECT_EQ(Px(12, 12), Ground(12));
        }

        // A frame wider than the FX surface is refused, not drawn past it.
        cells.FillBack(dwGrey);
        {
            CVidCell cell(CResRef("WIDE"), FALSE);
            EXPECT_FALSE(cell.RenderToSurface(CVIDORV_SURFACE_BACK, 0, 0, rScreen, nullptr, 0, 0, 0));
            EXPECT_EQ(Px(0, 0), dwGrey);
            EXPECT_EQ(cell.m_pFrame, nullptr);
        }

        // The background under the frame saved and put back.
        cells.FillBack(dwGrey);
        {
            CVidCell cell(CResRef("SPRITE"), FALSE);
            RECT rArea{};
            // Saves the area before anything is drawn over it and returns it in rArea. The frame's
            // rectangle is the position minus the centre, 4 wide and 3 high.
            EXPECT_TRUE(cell.StoreBackground(CVIDORV_SURFACE_BACK, CVIDORV_SURFACE_POINTER, 11, 11, rScreen, rArea, FALSE));
            RECT rExpected{10, 10, 14, 13};
            EXPECT_TRUE(EqualRect(&rArea, &rExpected));
            EXPECT_TRUE(cell.RenderToSurface(CVIDORV_SURFACE_BACK, 11, 11, rScreen, nullptr, 0, 0, 0));
            EXPECT_EQ(Px(11, 10), dwRed);
            // Source and target surface change places, and the area must be the one
            // StoreBackground returned. No cell is needed, as the call is static.
            EXPECT_TRUE(CVidCell::RestoreBackground(CVIDORV_SURFACE_POINTER, CVIDORV_SURFACE_BACK, rArea));
            for (int y = 10; y < 13; ++y)
                for (int x = 10; x < 14; ++x)
                    EXPECT_EQ(Px(x, y), dwGrey) << x << "," << y;
        }
    }
}

// The steps that the mode offers for drawing on the FX surface, in the order they need: prepare,
// lock, draw, unlock, copy. The same flags go to each of them. The last part draws an effect
// directly into the locked back surface instead.
TEST(CVidCellVideo, EffectDrawingThroughTheModesFxSequence)
{
    for (WORD nBpp : {16, 24, 32}) {
        SCOPED_TRACE(nBpp);
        CCellVideo cells(nBpp, FALSE);
        ASSERT_TRUE(cells.m_video.Ok());
        cells.AddBam("SPRITE", {4, 3, 1, 1, SPRITE_PIXELS, true});
        cells.Load();
        CVidMode& mode = cells.m_video.Mode();
        auto Px = [&](int x, int y) { return cells.m_video.Pixel(CVIDORV_SURFACE_BACK, x, y); };
        const DWORD dwGrey = mode.ColorToPixel(RGB(128, 128, 128));
        const DWORD dwHalfGrey = nBpp == 16 ? 0x4208 : mode.ColorToPixel(RGB(64, 64, 64));
        RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
        RECT rFx{0, 0, 4, 3};
        // Cleared to the key, drawn plainly; then over a copy of the back with the shadow.
        struct Case { const char* pszName; DWORD dwFlags; DWORD dwShadow; };
        const Case aCases[] = {
            {"cleared, plain", CVIDCELL_FXPREP_CLEARFILL, mode.ColorToPixel(RGB(0, 0, 0))},
            {"copied, shadow", CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_SHADOW, dwHalfGrey},
        };
        for (const Case& c : aCases) {
            SCOPED_TRACE(c.pszName);
            cells.FillBack(dwGrey);
            CVidCell cell(CResRef("SPRITE"), FALSE);
            // The points tie the two surfaces together: (1, 1) on the FX surface belongs to (11,
            // 11) on the screen, so its origin is screen (10, 10). The copy below must use the
            // same pair, or the background copied in would come back shifted.
            ASSERT_TRUE(mode.FXPrep(rFx, c.dwFlags, POINT{11, 11}, POINT{1, 1}, rScreen));
            ASSERT_TRUE(mode.FXLock(rFx, c.dwFlags));
            EXPECT_TRUE(mode.FXRenderCellEffect(&cell, 1, 1, c.dwFlags, 0));
            // The lock has to end before FXBlt copies the surface.
            ASSERT_TRUE(mode.FXUnlock(c.dwFlags, nullptr, rScreen));
            EXPECT_TRUE(mode.FXBlt(rFx, 11, 11, 1, 1, rScreen, c.dwFlags));
            // Right in both cases for different reasons: after the clear the pixel is still the
            // key and is not copied, and after the copy from the back it holds the grey itself.
            EXPECT_EQ(Px(10, 10), dwGrey);
            EXPECT_EQ(Px(11, 10), mode.ColorToPixel(RGB(255, 0, 0)));
            EXPECT_EQ(Px(11, 11), c.dwShadow);
            EXPECT_EQ(Px(12, 11), mode.ColorToPixel(RGB(255, 255, 255)));
            EXPECT_EQ(Px(13, 12), dwGrey);
        }
        // Straight into the locked back surface, coordinates relative to the lock: the
        // brightest rule keeps the grey where it is brighter than the sprite.
        cells.FillBack(dwGrey);
        CVidCell cell(CResRef("SPRITE"), FALSE);
        RECT rLock{10, 10, 30, 30};
        ASSERT_TRUE(mode.LockBackSurface(rLock));
        // The lock starts at (10, 10), so position (1, 1) is screen (11, 11) and the frame's
        // top-left is screen (10, 10). The rule takes the larger value per channel: red (255, 0,
        // 0) over grey gives (255, 128, 128).
        EXPECT_TRUE(mode.RenderCellEffect(&cell, 1, 1, CVIDCELL_BRIGHTEST, 0));
        mode.UnlockBackSurface();
        EXPECT_EQ(Px(11, 10), mode.ColorToPixel(RGB(255, 128, 128))); // red over grey
        EXPECT_EQ(Px(11, 11), dwGrey);                                // black over grey
        EXPECT_EQ(Px(12, 11), mode.ColorToPixel(RGB(255, 255, 255)));
    }
}

// A frame without pixels is a successful draw that changes nothing. NOROWS has a width but no
// rows, so a renderer that tested only the width would go on to read pixels that do not exist.
TEST_F(CVidCellTest, EmptyFrameDrawsNothing)
{
    OneFrame("EMPTY", 0, 0, 0, 0, {}, true);
    OneFrame("NOROWS", 3, 0, 0, 0, {}, false);
    Load();
    for (const char* pszCell : {"EMPTY", "NOROWS"}) {
        for (int nBpp : {16, 24, 32}) {
            SCOPED_TRACE(std::string(pszCell) + " " + std::to_string(nBpp));
            SetDepth(nBpp);
            CVidCell cell(CResRef(pszCell), FALSE);
            Surface surface(4, 4, nBpp);
            surface.Fill(0x1234);
            RECT rClip{0, 0, 4, 4};
            // Takes FXRender through its plain, shadow, translucent, brightest and blend-bright
            // paths; Render follows with its own conversion.
            for (DWORD dwFlags : {(DWORD)0, (DWORD)CVIDIMG_SHADOW, (DWORD)CVIDIMG_TRANSLUCENT, (DWORD)CVIDCELL_BRIGHTEST,
                                  (DWORD)CVIDCELL_BLENDBRIGHT})
                EXPECT_TRUE(cell.FXRender(surface.Bits(), surface.nPitch, 1, 1, dwFlags, 100));
            cell.RealizePalette(0);
            EXPECT_TRUE(cell.Render(surface.Bits(), surface.nPitch, 1, 1, rClip, FALSE, 0, POINT{0, 0}));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(surface.Get(x, y), 0x1234u);
        }
    }
}

// Position and clip are moved against each other by one pixel because that is where the choice
// between the two walks changes. Render must give the same visible pixels whichever walk it takes.
TEST_F(CVidCellTest, FrameAtTheClipEdgeTakesTheClippedWalksPixels)
{
    // A 13 x 7 frame of the four bright colours and transparent runs of every length, drawn
    // with each edge of the frame on the clip rectangle's edge (the unclipped walk) and one
    // pixel past it (the clipped walk); both must give exactly the frame's visible pixels.
    const int W = 13, H = 7;
    // Index 1 is left out, since its colour depends on the shadow setting; the expected value then
    // follows from the picture alone.
    const BYTE aColors[] = {T, 2, 3, 4, 9};
    std::vector<BYTE> aPixels((size_t)W * H);
    // A fixed seed gives the same picture on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps, and the pixel is taken from bit 16 up because the low bits of such a
    // generator repeat after few steps.
    uint32_t nSeed = 99;
    for (BYTE& b : aPixels) {
        nSeed = nSeed * 1103515245u + 12345u;
        b = aColors[(nSeed >> 16) % 5];
    }
    OneFrame("EDGE", W, H, 0, 0, aPixels, true);
    OneFrame("EDGEP", W, H, 0, 0, aPixels, false);
    Load();
    auto Colour = [](BYTE i) {
        return i == 2 ? RGB(255, 0, 0) : i == 3 ? RGB(0, 0, 255) : i == 4 ? RGB(255, 255, 255) : RGB(100, 50, 200);
    };
    // The clip is exactly as large as the frame, so a shift of one pixel pushes one edge out.
    const RECT rClip{2, 3, 2 + W, 3 + H};
    struct Case { const char* pszName; int x, y; };
    const Case aCases[] = {
        {"exactly the clip", 2, 3},   {"one past the left", 1, 3}, {"one past the top", 2, 2},
        {"one past the right", 3, 3}, {"one past the bottom", 2, 4}, {"past every edge", 1, 2},
    };
    for (int nBpp : {16, 24, 32})
        for (const char* pszCell : {"EDGE", "EDGEP"})
            for (const Case& c : aCases) {
                SCOPED_TRACE(std::to_string(nBpp) + " " + pszCell + " " + c.pszName);
                SetDepth(nBpp);
                CVidCell cell(CResRef(pszCell), FALSE);
                ASSERT_NE(cell.m_cResCell.Demand(), nullptr);
                cell.RealizePalette(0);
                // The surface reaches past the clip on each side, so a pixel drawn just outside
                // the clip lands in checked memory and fails the comparison.
                Surface surface(W + 4, H + 6, nBpp);
                surface.Fill(0x1111);
                EXPECT_TRUE(cell.Render(surface.Bits(), surface.nPitch, c.x, c.y, rClip, TRUE, 0, POINT{0, 0}));
                cell.m_cResCell.Release();
                for (int y = 0; y < surface.nHeight; ++y)
                    for (int x = 0; x < surface.nWidth; ++x) {
                        int fx = x - c.x, fy = y - c.y;
                        bool bInside = x >= rClip.left && x < rClip.right && y >= rClip.top && y < rClip.bottom;
                        // Points outside the frame count as transparent, so one expression covers
                        // the frame, the clip and the border. Colour() is reached only for the
                        // four indices it knows.
                        BYTE i = fx >= 0 && fx < W && fy >= 0 && fy < H ? aPixels[(size_t)fy * W + fx] : T;
                        DWORD dwExpect = bInside && i != T ? Pixel(Colour(i), nBpp) : 0x1111u;
                        EXPECT_EQ(surface.Get(x, y), dwExpect) << x << "," << y;
                    }
            }
}

// Repeated draws may take a faster path from a kept conversion of the frame. The test requires the
// same pixels from it, and requires a palette change to put it out of use.
TEST_F(CVidCellTest, FrameDrawnAgainTakesTheSamePixelsFromItsKeptConversion)
{
    // The frame of the clip-edge test, drawn three times each way (the first draw from the
    // indices, the second keeps the conversion, the third draws from it), clipped and
    // unclipped; then with two colours swapped in the palette, which must show at once.
    const int W = 13, H = 7;
    const BYTE aColors[] = {T, 2, 3, 4, 9};
    std::vector<BYTE> aPixels((size_t)W * H);
    uint32_t nSeed = 5;
    for (BYTE& b : aPixels) {
        nSeed = nSeed * 1103515245u + 12345u;
        b = aColors[(nSeed >> 16) % 5];
    }
    OneFrame("KEPT", W, H, 0, 0, aPixels, true);
    OneFrame("KEPTP", W, H, 0, 0, aPixels, false);
    Load();
    auto Colour = [](BYTE i, bool bSwapped) {
        if (bSwapped && (i == 2 || i == 3))
            i = i == 2 ? 3 : 2;
        return i == 2 ? RGB(255, 0, 0) : i == 3 ? RGB(0, 0, 255) : i == 4 ? RGB(255, 255, 255) : RGB(100, 50, 200);
    };
    std::vector<RGBQUAD> aSwapped(256);
    fixtures::Palette aPalette = SpritePalette();
    std::swap(aPalette[2], aPalette[3]);
    // The fixture stores a colour as 0x00RRGGBB while RGBQUAD starts with blue, so the low byte
    // goes first: 0x00FF0000 becomes {0, 0, 255, 0}.
    for (size_t i = 0; i < 256; ++i)
        aSwapped[i] = RGBQUAD{(BYTE)aPalette[i], (BYTE)(aPalette[i] >> 8), (BYTE)(aPalette[i] >> 16), 0};
    struct Case { const char* pszName; int x, y; RECT rClip; POINT ptSource; bool bFx; };
    const Case aCases[] = {
        {"inside the clip", 2, 3, {0, 0, W + 4, H + 6}, {0, 0}, false},
        {"past the left and top", 1, 2, {2, 3, W + 4, H + 6}, {0, 0}, false},
        {"past the right and bottom", 4, 1, {0, 2, W + 2, H + 2}, {0, 0}, false},
        {"from inside the frame", 3, 3, {0, 0, W + 4, H + 6}, {2, 1}, false},
        {"effect draw", 2, 3, {0, 0, W + 4, H + 6}, {0, 0}, true},
    };
    // Taken before the draws and compared at the end. Without it the test would also pass if
    // nothing were kept and each draw came from the indices.
    const int nKeptBefore = CVidFrameCache::GetCount();
    for (int nBpp : {16, 24, 32})
        for (const char* pszCell : {"KEPT", "KEPTP"})
            for (const Case& c : aCases) {
                SetDepth(nBpp);
                CVidCell cell(CResRef(pszCell), FALSE);
                ASSERT_NE(cell.m_cResCell.Demand(), nullptr);
                // The unswapped draws come first on the same cell, so a conversion with the old
                // colours exists when the palette changes. The very next draw must already show
                // red and blue exchanged.
                for (bool bSwapped : {false, true}) {
                    if (bSwapped)
                        cell.SetPaletteEntries(aSwapped.data(), 256, CVidPalette::TYPE_RESOURCE);
                    for (int nDraw = 0; nDraw < 3; ++nDraw) {
                        SCOPED_TRACE(std::to_string(nBpp) + " " + pszCell + " " + c.pszName +
                                     (bSwapped ? " swapped" : "") + " draw " + std::to_string(nDraw));
                        Surface surface(W + 4, H + 6, nBpp);
                        surface.Fill(0x1111);
                        if (c.bFx) {
                            // FXRender takes no clip and no source point. Its case therefore has a
                            // clip as large as the surface and a source of (0, 0), so that the
                            // expectation below holds for it as well.
                            EXPECT_TRUE(cell.FXRender(surface.Bits(), surface.nPitch, c.x, c.y, 0, 0));
                        } else {
                            cell.RealizePalette(0);
                            EXPECT_TRUE(
                                cell.Render(surface.Bits(), surface.nPitch, c.x, c.y, c.rClip, TRUE, 0, c.ptSource));
                        }
                        for (int y = 0; y < surface.nHeight; ++y)
                            for (int x = 0; x < surface.nWidth; ++x) {
                                int fx = x - c.x + c.ptSource.x, fy = y - c.y + c.ptSource.y;
                                // The test against c.x and c.y matters when the draw starts inside
                                // the frame. At position 3 with source column 2, surface column 2
                                // maps to frame column 1, which exists but must not be drawn.
                                bool bInside = x >= c.rClip.left && x < c.rClip.right && y >= c.rClip.top &&
                                               y < c.rClip.bottom && x >= c.x && y >= c.y;
                                BYTE i = fx >= 0 && fx < W && fy >= 0 && fy < H ? aPixels[(size_t)fy * W + fx] : T;
                                DWORD dwExpect = bInside && i != T ? Pixel(Colour(i, bSwapped), nBpp) : 0x1111u;
                                // An ASSERT, so one wrong draw ends the test at its first bad
                                // pixel instead of reporting hundreds.
                                ASSERT_EQ(surface.Get(x, y), dwExpect) << x << "," << y;
                            }
                    }
                }
                cell.m_cResCell.Release();
            }
    // Shows that the draws really left conversions in the cache.
    EXPECT_GT(CVidFrameCache::GetCount(), nKeptBefore);
}

// A kept conversion is only valid for the table it was made from. The lookup is shared and can be
// written without the cell taking part, so the cell's own palette cannot tell whether the
// conversion is out of date.
TEST_F(CVidCellTest, KeptConversionFollowsTheLookupWrittenInPlace)
{
    // The clipped draw takes the lookup as the caller left it. A frame drawn from its kept
    // conversion, then the shared lookup written in place without converting the cell's
    // palette again (an entry set by index, an entry through a pointer taken to the table,
    // the whole table filled): each next draw shows the table as it is now.
    const int W = 5, H = 3;
    const std::vector<BYTE> aPixels = {2, 3, 4, T, 2, T, 4, 3, 2, 4, 3, 3, 2, T, 4};
    OneFrame("INPLACE", W, H, 0, 0, aPixels, true);
    OneFrame("INPLACEP", W, H, 0, 0, aPixels, false);
    Load();
    for (int nBpp : {16, 24, 32})
        for (const char* pszCell : {"INPLACE", "INPLACEP"}) {
            SCOPED_TRACE(std::to_string(nBpp) + " " + pszCell);
            SetDepth(nBpp);
            CVidCell cell(CResRef(pszCell), FALSE);
            ASSERT_NE(cell.m_cResCell.Demand(), nullptr);
            cell.RealizePalette(0);
            // A copy of the table as converted. From here on each write to the table is repeated
            // in this copy, which makes it the expected result of the next draw.
            DWORD aExpected[256];
            for (int i = 0; i < 256; ++i)
                aExpected[i] = g_aPaletteLookup.Read()[i];
            // Draws without RealizePalette: converting again would overwrite the entries written
            // by hand and hide a stale conversion.
            auto DrawAndCheck = [&](const char* pszStep) {
                SCOPED_TRACE(pszStep);
                Surface surface(W + 2, H + 2, nBpp);
                surface.Fill(0x1111);
                EXPECT_TRUE(cell.Render(surface.Bits(), surface.nPitch, 1, 1, RECT{0, 0, W + 2, H + 2}, TRUE, 0,
                                        POINT{0, 0}));
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        BYTE i = aPixels[(size_t)y * W + x];
                        // Compares the colour bits only: the low 16 at 16 bits and the low 24
                        // otherwise, which leaves out the top byte at 32 bits.
                        DWORD dwMask = nBpp == 16 ? 0xFFFFu : 0xFFFFFFu;
                        ASSERT_EQ(surface.Get(x + 1, y + 1) & dwMask, i == T ? 0x1111u : aExpected[i] & dwMask)
                            << x << "," << y;
                    }
            };
            // Three draws, so that the conversion has been kept and used before the table is
            // written to.
            for (const char* pszDraw : {"first draw", "kept", "from the kept conversion"})
                DrawAndCheck(pszDraw);
            const DWORD dwCyan = Pixel(RGB(0, 255, 255), nBpp), dwGrey = Pixel(RGB(90, 90, 90), nBpp);
            g_aPaletteLookup[2] = aExpected[2] = dwCyan;
            DrawAndCheck("an entry set by index");
            // Draws once more from the changed table, so a conversion with the new entry can be in
            // use when the next write arrives.
            DrawAndCheck("the same again");
            // The pointer gets past the table's index operator, so a change made through it has to
            // be noticed in some other way than by counting indexed writes.
            DWORD* pTable = g_aPaletteLookup;
            pTable[3] = aExpected[3] = dwGrey;
            DrawAndCheck("an entry through a pointer");
            // The transparent index gets a colour too, yet its pixels must still show the fill:
            // transparency goes by the index and not by the table's value.
            std::fill_n((DWORD*)g_aPaletteLookup, 256, dwCyan);
            std::fill_n(aExpected, 256, dwCyan);
            DrawAndCheck("the whole table filled");
            cell.m_cResCell.Release();
        }
}

// Checks only that later draws equal the first; the blended values themselves are pinned down in
// PixelRules. The translucency values take in both ends, 0 for the plain source and 256 for the
// untouched destination.
TEST_F(CVidCellTest, TranslucentDrawAgainBlendsAsTheFirst)
{
    // The second draw keeps the conversion and the third blends from it: each over the same
    // background must give the first draw's pixels, the key colour and the top byte as well.
    const int W = 11, H = 5;
    const BYTE aColors[] = {T, 2, 3, 4, 5, 9};
    std::vector<BYTE> aPixels((size_t)W * H);
    uint32_t nSeed = 17;
    for (BYTE& b : aPixels) {
        nSeed = nSeed * 1103515245u + 12345u;
        b = aColors[(nSeed >> 16) % 6];
    }
    OneFrame("GLASS", W, H, 0, 0, aPixels, true);
    OneFrame("GLASSP", W, H, 0, 0, aPixels, false);
    Load();
    SetDepth(32);
    for (const char* pszCell : {"GLASS", "GLASSP"})
        for (int nTransVal : {0, 100, 256}) {
            SCOPED_TRACE(std::string(pszCell) + " " + std::to_string(nTransVal));
            CVidCell cell(CResRef(pszCell), FALSE);
            std::vector<BYTE> aFirst;
            for (int nDraw = 0; nDraw < 3; ++nDraw) {
                Surface surface(W + 2, H + 2, 32);
                for (int y = 0; y < surface.nHeight; ++y)
                    for (int x = 0; x < surface.nWidth; ++x)
                        surface.Set(x, y, 0xA5000000u | (DWORD)(x * 40) << 16 | (DWORD)(y * 50) << 8 | 0x33);
                EXPECT_TRUE(cell.FXRender(surface.Bits(), surface.nPitch, 1, 1, CVIDIMG_TRANSLUCENT, nTransVal));
                if (nDraw == 0)
                    aFirst = surface.aBits;
                else
                    EXPECT_EQ(surface.aBits, aFirst) << "draw " << nDraw;
            }
        }
}

// The first draw is checked against the halving rule, and the later ones against the first. Both
// storages are run at 24 and 32 bits, with the shadow on and off.
TEST_F(CVidCellTest, ShadowDrawAgainHalvesUnderTheShadowAsTheFirst)
{
    // Rows of runs of every kind, long and short (the transparent index, the shadow index,
    // colours), so that the kept conversion's spans are cut at the shadow's pixels and copied
    // both whole and in pieces. The second draw keeps the conversion and the third draws from
    // it: over the same background each must give the first draw's pixels, with the shadow
    // drawn and without (where its index becomes the key).
    const int W = 53, H = 9;
    const BYTE aKinds[] = {T, CVidCell::SHADOW_INDEX, 2, 3, 4, 9};
    std::vector<BYTE> aPixels;
    uint32_t nSeed = 29;
    // Adds runs of 1 to 23 equal pixels until the frame's 53 x 9 = 477 pixels are there. Kind and
    // length come from different bits of the same seed value. Runs ignore the row width, so many
    // of them cross a row end.
    while (aPixels.size() < (size_t)W * H) {
        nSeed = nSeed * 1103515245u + 12345u;
        const BYTE nKind = aKinds[(nSeed >> 16) % 6];
        const int nRun = 1 + (int)((nSeed >> 8) % 23);
        // The second condition cuts the last run at the frame's size. In colour runs every fifth
        // pixel becomes index 4, so that spans are not of one colour; transparent and shadow runs
        // stay whole, since their length is what is being tested.
        for (int i = 0; i < nRun && aPixels.size() < (size_t)W * H; ++i)
            aPixels.push_back(nKind != T && nKind != CVidCell::SHADOW_INDEX && i % 5 == 4 ? 4 : nKind);
    }
    OneFrame("DUSK", W, H, 0, 0, aPixels, true);
    OneFrame("DUSKP", W, H, 0, 0, aPixels, false);
    Load();
    for (int nBpp : {24, 32})
        for (const char* pszCell : {"DUSK", "DUSKP"})
            for (BOOL bDrawShadow : {TRUE, FALSE}) {
                SCOPED_TRACE(std::to_string(nBpp) + " " + pszCell + (bDrawShadow ? " shadow" : " no shadow"));
                SetDepth(nBpp);
                CVidCell cell(CResRef(pszCell), FALSE);
                cell.m_bDrawShadow = bDrawShadow;
                // Varies along both axes, so a shadow that halves a neighbouring pixel is seen. At
                // 24 bits Surface::Set drops the top byte.
                auto background = [](int x, int y) { return 0xA5000000u | (DWORD)(x * 5) << 16 | (DWORD)(y * 27) << 8 | 0x3B; };
                std::vector<BYTE> aFirst;
                for (int nDraw = 0; nDraw < 3; ++nDraw) {
                    Surface surface(W + 2, H + 2, nBpp);
                    for (int y = 0; y < surface.nHeight; ++y)
                        for (int x = 0; x < surface.nWidth; ++x)
                            surface.Set(x, y, background(x, y));
                    EXPECT_TRUE(cell.FXRender(surface.Bits(), surface.nPitch, 1, 1, CVIDIMG_SHADOW, 0));
                    // Only the first draw goes on to the halving check; the later ones are
                    // compared with it byte for byte.
                    if (nDraw != 0) {
                        EXPECT_EQ(surface.aBits, aFirst) << "draw " << nDraw;
                        continue;
                    }
                    aFirst = surface.aBits;
                    // The shadow's pixels halve what was under them.
                    int nShadows = 0;
                    for (int y = 0; y < H; ++y)
                        for (int x = 0; x < W; ++x)
                            if (bDrawShadow && aPixels[(size_t)y * W + x] == CVidCell::SHADOW_INDEX) {
                                ++nShadows;
                                // At (1, 1) the background is 0x051B3B and the shadow leaves
                                // 0x020D1D: 5, 27 and 59 halved and rounded down. The mask removes
                                // the bit that each channel passes to the one below, and the top
                                // byte ends as 0 at 32 bits.
                                EXPECT_EQ(surface.Get(1 + x, 1 + y), ((background(1 + x, 1 + y) & 0xFFFFFF) >> 1) & 0x7F7F7F)
                                    << x << "," << y;
                            }
                    // Makes sure the loop above met shadow pixels when the shadow is drawn; a
                    // picture without them would let the halving check pass untested.
                    EXPECT_EQ(nShadows > 0, bDrawShadow != FALSE);
                }
            }
}
