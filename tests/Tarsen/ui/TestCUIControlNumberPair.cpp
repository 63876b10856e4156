// The number pair: the digit font by the first pair's share, the background by the second pair, redraws only
// on a change, and what it draws, pixel for pixel against a plain drawing of the same layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlNumberPair.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/UIFixture.h"
#include "support/VideoFixture.h"

namespace {

// The panel record in CPairScreen takes the position from these constants but spells out 120 and
// 40 itself, so a new size has to be entered in both places.
constexpr int PAIR_X = 100, PAIR_Y = 100, PAIR_W = 120, PAIR_H = 40;
constexpr int BACK_W = 100, BACK_H = 30;
constexpr int GLYPH_W = 4, GLYPH_H = 6;

// Glyph g of font f is colour FontColor(f, g); frames 0-9 the digits, 10 the sign.
uint32_t FontColor(int nFont, int nGlyph)
{
    return 0x102030u * (uint32_t)(nFont + 1) + 0x000008u * (uint32_t)nGlyph + 0x400000u;
}
const uint32_t BACK_COLORS[2] = {0x202040, 0x40A040};

std::vector<uint32_t> FontColors(int nFont, int nGlyphs)
{
    std::vector<uint32_t> aColors;
    for (int g = 0; g < nGlyphs; ++g)
        aColors.push_back(FontColor(nFont, g));
    return aColors;
}

// The store's pair (panel 2, control 44) over the fonts and the background; nNumberGlyphs frames in "NUMBER".
struct CPairScreen {
    // bBackgroundHeader: the background's frame table stands in a header file of its own
    // beside it (BAH), as the game data's cells have it.
    explicit CPairScreen(int nNumberGlyphs = 11, bool bBackgroundHeader = false) : video(32), app(GameApp(video))
    {
        AddGameAndCursor(app);
        COverrideFolder folder(video.Folder().Path(), app.cDimm);
        const char* apszFonts[] = {"NUMBER", "NUMBER2", "NUMBER3"};
        // Once one step fails, the && chain skips the later ones, and the single expectation below
        // reports it.
        bool bOk = true;
        // Just the first font takes the variable frame count. The colour list keeps 11 entries
        // even when that cell has fewer frames.
        for (int f = 0; f < 3; ++f)
            bOk =
                bOk && folder.Add(std::string(apszFonts[f]) + ".BAM",
                                  SolidCell(1, f == 0 ? nNumberGlyphs : 11, GLYPH_W, GLYPH_H, 0, 0, FontColors(f, 11)));
        // Frame 0 and frame 1 differ in colour, so a pixel tells which one ChooseBackground
        // picked.
        const std::vector<uint8_t> aBack = SolidCell(1, 2, BACK_W, BACK_H, 0, 0, {BACK_COLORS[0], BACK_COLORS[1]});
        bOk = bOk && folder.Add("PAIRBACK.BAM", aBack);
        if (bBackgroundHeader) {
            std::vector<uint8_t> aHeader = aBack;
            // The header is a copy of the whole cell with its four signature bytes replaced. The
            // count of 4 leaves out the string's closing zero, which would overwrite the fifth
            // byte.
            std::copy_n("BAH ", 4, aHeader.begin());
            bOk = bOk && folder.Add("PAIRBACK.BAH", aHeader);
        }
        bOk = bOk &&
              folder.Add("GUISTORE.SNU", PanelFileBytes("panel 2 0 0 800 600\nbutton 44 " + std::to_string(PAIR_X) +
                                                        " " + std::to_string(PAIR_Y) + " 120 40 PAIRBACK 0 0 0 0\n"));
        EXPECT_TRUE(bOk && folder.Load());
        manager.Load(nullptr, CResRef("GUISTORE"), FALSE);
        // The record says "button", yet the control must come out as a number pair. The cast gives
        // null if the manager built something else.
        pPair = dynamic_cast<CUIControlNumberPair*>(manager.GetPanel(2)->GetControl(44));
        EXPECT_NE(pPair, nullptr);
    }
    // Clears the back surface and draws the pair.
    void Draw()
    {
        // The digits reach beyond the background, which starts 10 in and 5 down. Without clearing,
        // digits of an earlier, longer number would stay in that margin.
        video.ClearBack();
        pPair->m_rClip = RECT{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
        EXPECT_TRUE(pPair->Render(TRUE));
    }
    // The mask drops the top byte, so the comparison covers the colour bytes alone.
    uint32_t Pixel(int x, int y) { return video.Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF; }

    // Members are built in the order declared here, and app is made from video, so video has to
    // stay ahead of it.
    CVideoFixture video;
    CTarsenSarnic& app;
    CUIManager manager;
    CUIControlNumberPair* pPair = nullptr;
};

// The plain drawing of the layout: the pair's rectangle, black where nothing is drawn.
class CReferencePair {
public:
    CReferencePair() : m_aPixels((size_t)PAIR_W * PAIR_H, 0) {}
    // Later blocks paint over earlier ones. The bounds test keeps the index inside the array even
    // for a block that sticks out of the rectangle.
    void Block(int x, int y, int w, int h, uint32_t rgb)
    {
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px)
                if (px >= 0 && px < PAIR_W && py >= 0 && py < PAIR_H)
                    m_aPixels[(size_t)py * PAIR_W + px] = rgb;
    }
    // Digits right to left from the last at x, then the sign at xSign.
    void Number(int nFont, const std::string& sText, int x, int y, int xSign)
    {
        // The step of 5 is a glyph's width of 4 and a gap of 1. The index is signed so that the
        // loop can end below 0. The text must be digits, as each one is turned into its frame
        // number.
        for (int i = (int)sText.size() - 1; i >= 0; --i, x -= 5)
            Block(x, y, GLYPH_W, GLYPH_H, FontColor(nFont, sText[(size_t)i] - '0'));
        Block(xSign, y, GLYPH_W, GLYPH_H, FontColor(nFont, 10));
    }
    void Pair(DWORD nCurrent, DWORD nMaximum, int nFont, int nBackground)
    {
        // Centred at (120 - 100) / 2 = 10 and (40 - 30) / 2 = 5. It goes first so that the digits
        // lie over it.
        Block((PAIR_W - BACK_W) / 2, (PAIR_H - BACK_H) / 2, BACK_W, BACK_H, BACK_COLORS[nBackground]);
        const std::string sCurrent = std::to_string(nCurrent), sMaximum = std::to_string(nMaximum);
        const int n = (int)sCurrent.size();
        // Puts the first digit at x 2 for any length: with 5 digits the last is at 22, the steps
        // lead back to 2, and the sign is at 27.
        Number(nFont, sCurrent, 5 * n - 3, 2, 5 * n + 2);
        // Aligned to the right: the last digit at 109, the sign at 114. The maximum keeps font 0
        // whatever font the current value has.
        Number(0, sMaximum, PAIR_W - 7 - GLYPH_W, PAIR_H - 7, PAIR_W - 2 - GLYPH_W);
    }
    uint32_t At(int x, int y) const { return m_aPixels[(size_t)y * PAIR_W + x]; }

private:
    std::vector<uint32_t> m_aPixels;
};

} // namespace

TEST(CUIControlNumberPair, ChoosesTheFontByTheFirstPairAndTheBackgroundByTheSecond)
{
    struct FontCase {
        DWORD nCurrent, nMaximum;
        const char* pszFont;
    };
    // The limits are 80 and 100 percent, both belonging to the lower font, and a maximum of 0
    // gives the first font. With two largest values, a 32-bit product by 100 would wrap to
    // 4294967196, and dividing would give 0 percent instead of 100.
    const FontCase aFonts[] = {{80, 100, "NUMBER"},
                               {81, 100, "NUMBER2"},
                               {100, 100, "NUMBER2"},
                               {101, 100, "NUMBER3"},
                               {5, 0, "NUMBER"},
                               {0, 100, "NUMBER"},
                               {4294967295u, 4294967295u, "NUMBER2"},
                               {4294967295u, 1, "NUMBER3"}};
    for (const FontCase& c : aFonts) {
        SCOPED_TRACE(testing::Message() << c.nCurrent << "/" << c.nMaximum);
        EXPECT_STREQ(CUIControlNumberPair::ChooseFont(c.nCurrent, c.nMaximum), c.pszFont);
    }
    EXPECT_EQ(CUIControlNumberPair::ChooseBackground(10, 10), 1);
    EXPECT_EQ(CUIControlNumberPair::ChooseBackground(11, 10), 1);
    EXPECT_EQ(CUIControlNumberPair::ChooseBackground(9, 10), 0);
    // A maximum of 0 gives background 0, although 10 is not below it.
    EXPECT_EQ(CUIControlNumberPair::ChooseBackground(10, 0), 0);
}

TEST(CUIControlNumberPair, RedrawsOnlyWhenAPairChanges)
{
    CPairScreen screen;
    ASSERT_TRUE(screen.video.Ok());
    ASSERT_NE(screen.pPair, nullptr);
    CUIControlNumberPair& pair = *screen.pPair;
    for (int nPair = 0; nPair < 2; ++nPair) {
        SCOPED_TRACE(nPair == 0 ? "first" : "second");
        auto set = [&](DWORD a, DWORD b) { nPair == 0 ? pair.SetFirstPair(a, b) : pair.SetSecondPair(a, b); };
        // Loading and earlier calls may have raised the counter, so it is cleared before each step
        // that is judged by it.
        pair.m_nRenderCount = 0;
        set(5, 10);
        EXPECT_GT(pair.m_nRenderCount, 0);
        pair.m_nRenderCount = 0;
        set(5, 10);
        EXPECT_EQ(pair.m_nRenderCount, 0);
        set(5, 11);
        EXPECT_GT(pair.m_nRenderCount, 0);
    }
}

TEST(CUIControlNumberPair, DrawsTheLayoutOfAPlainDrawing)
{
    for (const bool bHeader : {false, true}) {
    SCOPED_TRACE(bHeader ? "the background's frames in a header file" : "the background's frames in its cell");
    struct Case {
        const char* pszName;
        DWORD nCurrent, nMaximum, nSecond, nSecondMaximum;
        int nFont, nBackground;
    };
    // The font and background are written out here rather than taken from the Choose functions, so
    // the drawing is checked independently of them. 12345 of 20000 is about 61 percent, hence font
    // 0, and 24 of 24 gives background 1.
    const Case aCases[] = {
        {"0 of 100: one digit at the margin", 0, 100, 0, 24, 0, 0},
        {"12345 of 20000", 12345, 20000, 24, 24, 0, 1},
        {"the largest unsigned value", 4294967295u, 7, 3, 0, 2, 0},
    };
    // A new screen for each form of the background, since its files are fixed at construction. The
    // cases then share one control, so numbers of different lengths follow each other on it.
    CPairScreen screen(11, bHeader);
    ASSERT_TRUE(screen.video.Ok());
    ASSERT_NE(screen.pPair, nullptr);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        screen.pPair->SetFirstPair(c.nCurrent, c.nMaximum);
        screen.pPair->SetSecondPair(c.nSecond, c.nSecondMaximum);
        screen.Draw();
        CReferencePair reference;
        reference.Pair(c.nCurrent, c.nMaximum, c.nFont, c.nBackground);
        int nWrong = 0;
        // Compares all 120 * 40 = 4800 pixels. The count rises on every mismatch but just the
        // first three are reported, which keeps a shifted drawing from flooding the output.
        for (int y = 0; y < PAIR_H; ++y)
            for (int x = 0; x < PAIR_W; ++x)
                if (screen.Pixel(PAIR_X + x, PAIR_Y + y) != reference.At(x, y) && ++nWrong <= 3)
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << std::hex
                                  << screen.Pixel(PAIR_X + x, PAIR_Y + y) << " for " << reference.At(x, y);
        EXPECT_EQ(nWrong, 0);
    }
    }
}

TEST(CUIControlNumberPair, AShortFontDrawsTheGlyphsItHas)
{
    CPairScreen screen(5); // digits 0-4 only, no sign
    ASSERT_TRUE(screen.video.Ok());
    ASSERT_NE(screen.pPair, nullptr);
    // 47 of 100 is below the 80 percent limit, so the pair uses "NUMBER", the font that was cut
    // short.
    screen.pPair->SetFirstPair(47, 100);
    screen.Draw();
    // "47": the 4 at the margin, the 7 left out, no sign.
    EXPECT_EQ(screen.Pixel(PAIR_X + 2, PAIR_Y + 2), FontColor(0, 4));
    // The 7 would stand at 5 * 2 - 3 = 7 and the sign at 12. Row 2 lies above the background,
    // which starts at row 5, so black means that nothing was drawn there.
    EXPECT_EQ(screen.Pixel(PAIR_X + 7, PAIR_Y + 2), 0u);
    EXPECT_EQ(screen.Pixel(PAIR_X + 12, PAIR_Y + 2), 0u);
    // Drawn again: still no assertion, the same picture.
    screen.Draw();
    EXPECT_EQ(screen.Pixel(PAIR_X + 2, PAIR_Y + 2), FontColor(0, 4));
}
