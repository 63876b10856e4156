// Floating text: how long it stays, how it fades and where it is kept inside the view.
#include <gtest/gtest.h>

#include <memory>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameText.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "sarnic/video/CVidFont.h"
#include "support/FontFixture.h"
#include "support/GameApp.h"
#include "support/OneColourArea.h"
#include "support/TestWorld.h"
#include "support/VideoFixture.h"

namespace {

constexpr COLORREF TILE_GREY = 0x808080;
// A background frame 40 x 20 centred on its middle, in one colour of its own.
const fixtures::AnimationCells s_background{"TXTBOX", {""}, 1, 1, 40, 20, 20, 10, 0x60};

// A 256 x 192 area of grey tiles on the screen's top left, its view at the world's origin,
// with the bitmap font of solid glyphs as the floating text's font.
class CGameTextFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFixture = std::make_unique<CVideoFixture>(32);
        ASSERT_TRUE(m_pFixture->Ok());
        AddGameAndCursor(GameApp(*m_pFixture));
        AddOneColourArea(*m_pFixture, TILE_GREY);
        const fixtures::FontFiles font = TestFontFiles();
        m_pFixture->AddOverrideFile("INFOFONT.BAM", font.bam);
        m_pFixture->AddOverrideFile("INFOFONT.BAH", font.bah);
        for (const auto& file : fixtures::WriteAnimationCells(s_background))
            m_pFixture->AddOverrideFile(file.first, file.second);
        m_pFixture->LoadResources();
        m_area.m_pGame = GameApp(*m_pFixture).m_pObjectGame;
        m_pWED = dynamic_cast<CResWED*>(m_pFixture->App().cDimm.GetResObject(CResRef("AR0100"), 1001, FALSE));
        ASSERT_NE(m_pWED, nullptr);
        ASSERT_NE(m_pWED->Demand(), nullptr);
        m_area.m_nWidth = 256;
        m_area.m_nHeight = 192;
        ASSERT_EQ(m_area.m_cViewport.AttachWED(m_pWED, 0, 1), 1);
        ASSERT_EQ(m_area.m_cViewport.SetViewportRect(RECT{0, 0, 256, 192}), 1);
        ASSERT_TRUE(m_pFixture->Mode().FillSurface(CVIDORV_SURFACE_BACK, TILE_GREY));
    }
    void TearDown() override
    {
        if (m_pText != nullptr)
            m_pText->RemoveFromArea();
        m_area.m_cViewport.DetachWED();
        if (m_pWED != nullptr) {
            m_pWED->Release();
            m_pFixture->App().cDimm.ReleaseResObject(m_pWED);
        }
    }
    DWORD Screen(LONG x, LONG y) { return m_pFixture->Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF; }
    DWORD Pixel(COLORREF rgb) { return m_pFixture->Mode().ColorToPixel(rgb) & 0xFFFFFF; }
    // What the video mode's own text drawing gives a glyph of the font in that colour, on the
    // screen's bottom right corner, cleared again afterwards.
    DWORD GlyphPixel(COLORREF rgb)
    {
        CVidFont font;
        font.SetResRef(CResRef("INFOFONT"), FALSE, TRUE);
        font.SetColor(rgb, 0x000000, FALSE);
        EXPECT_TRUE(m_pFixture->Mode().LockBackSurface(RECT{200, 150, 256, 192}));
        EXPECT_TRUE(m_pFixture->Mode().TextOut(&font, "H", 0, 12, RECT{0, 0, 56, 42}, 0, FALSE));
        m_pFixture->Mode().UnlockBackSurface();
        const DWORD nPixel = Screen(203, 150 + 12 - 4);
        EXPECT_TRUE(m_pFixture->Mode().FillSurface(CVIDORV_SURFACE_BACK, TILE_GREY));
        return nPixel;
    }

    std::unique_ptr<CVideoFixture> m_pFixture;
    CGameArea m_area;
    CResWED* m_pWED = nullptr;
    CGameText* m_pText = nullptr;
};

} // namespace

// "Hi" is two glyphs of 10 x 12, 9 rows above the baseline: H on the box's first ten
// columns, i on the next ten, the baseline a font height (12) below the prepared rectangle's
// top, which lies 2 pixels above the box.
TEST_F(CGameTextFrame, DrawsItsLinesOnlyWhereTheGlyphsAre)
{
    const POINT pos{120, 90};
    m_pText = new CGameText(&m_area, pos, 3, 5, "Hi", -1);
    ASSERT_NE(m_pText->GetId(), -1);
    ASSERT_EQ(m_pText->m_nLines, 1);
    const SIZE half = m_pText->GetHalfBox();
    EXPECT_EQ(half.cx, 10);
    const DWORD nWhite = GlyphPixel(0xFFFFFF);
    EXPECT_NE(nWhite, Pixel(TILE_GREY));
    m_pText->Render(&m_area, &m_pFixture->Mode(), CVIDORV_SURFACE_BACK);
    const LONG nBaseline = pos.y - half.cy - 2 + 12;
    EXPECT_EQ(Screen(pos.x - 10 + 3, nBaseline - 4), nWhite); // in H
    EXPECT_EQ(Screen(pos.x + 5, nBaseline - 4), nWhite);      // in i
    // Beside the glyphs, in the room around the box, the area shows through.
    EXPECT_EQ(Screen(pos.x + half.cx + 2, nBaseline - 4), Pixel(TILE_GREY));
    EXPECT_EQ(Screen(pos.x, nBaseline - 12), Pixel(TILE_GREY));
    // Faded out, the glyphs are grey 100.
    m_pText->m_nRemaining = 1;
    m_pText->AIUpdate();
    const DWORD nGrey = GlyphPixel(0x646464);
    EXPECT_NE(nGrey, nWhite);
    m_pText->Render(&m_area, &m_pFixture->Mode(), CVIDORV_SURFACE_BACK);
    EXPECT_EQ(Screen(pos.x - 10 + 3, nBaseline - 4), nGrey);
    // Off the viewport nothing is drawn.
    ASSERT_TRUE(m_pFixture->Mode().FillSurface(CVIDORV_SURFACE_BACK, TILE_GREY));
    m_pText->m_pos = {1000, 900};
    EXPECT_FALSE(m_pText->IsOnScreen());
    m_pText->Render(&m_area, &m_pFixture->Mode(), CVIDORV_SURFACE_BACK);
    for (LONG x = 0; x < 256; x += 8)
        ASSERT_EQ(Screen(x, nBaseline - 4), Pixel(TILE_GREY));
}

// With a background cell the box is the cell's frame, drawn under the lines.
TEST_F(CGameTextFrame, BackgroundCellSizesTheBoxAndLiesUnderTheLines)
{
    const POINT pos{120, 90};
    m_pText = new CGameText(&m_area, pos, 3, 5, "Hi", -1);
    ASSERT_NE(m_pText->GetId(), -1);
    m_pText->m_cell.m_cResCell.SetResRef(CResRef("TXTBOX"), TRUE, TRUE);
    m_pText->SetText(pos, 3, 5, "Hi");
    const SIZE half = m_pText->GetHalfBox();
    EXPECT_EQ(half.cx, 20);
    EXPECT_EQ(half.cy, 10);
    const DWORD nWhite = GlyphPixel(0xFFFFFF);
    m_pText->Render(&m_area, &m_pFixture->Mode(), CVIDORV_SURFACE_BACK);
    // The renderer multiplies each channel by the cell's white tint over 256.
    const uint32_t own = fixtures::AnimationFrameColor(s_background, 0, 0);
    auto channel = [](uint32_t c) { return (BYTE)(c * 255 >> 8); };
    const COLORREF rgbCell = RGB(channel(own >> 16 & 0xFF), channel(own >> 8 & 0xFF), channel(own & 0xFF));
    const LONG nBaseline = pos.y - half.cy - 2 + 12;
    EXPECT_EQ(Screen(pos.x - 20 + 3, nBaseline - 4), nWhite); // H over the cell
    EXPECT_EQ(Screen(pos.x + 10, pos.y + 5), Pixel(rgbCell));           // the cell alone
    EXPECT_EQ(Screen(pos.x + 30, pos.y), Pixel(TILE_GREY));            // past the cell
}

TEST(CGameText, StaysByLinesAndLength)
{
    struct Case {
        const char* pszName;
        int nLines;
        WORD nSpeed;
        int nLength;
        DWORD nTicks;
    };
    const Case aCases[] = {
        {"one line at speed 3 is raised", 1, 3, 20, 65},
        {"eight lines at speed 3", 8, 3, 200, 120},
        {"three lines at speed 3 is exactly the shortest", 3, 3, 60, 45},
        {"a long text", 2, 3, 300, 500},
        {"255 characters is not long", 8, 3, 255, 120},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CGameText::DisplayTicks(c.nLines, c.nSpeed, c.nLength), c.nTicks);
    }
}

TEST(CGameText, FadesOverItsLastTicksThenGoes)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    CGameText* pText = new CGameText(pArea, {300, 300}, 3, 30, "Hello   ", -1);
    ASSERT_NE(pText->GetId(), -1);
    const LONG nId = pText->GetId();
    EXPECT_EQ(pText->m_sText, CString("Hello")); // trailing blanks trimmed
    EXPECT_EQ(pText->m_nRemaining, 65u);
    for (int i = 0; i < 35; ++i)
        pText->AIUpdate();
    EXPECT_EQ(pText->m_nRemaining, 30u);
    EXPECT_EQ(pText->m_rgbText, 0xFFFFFFu);
    pText->AIUpdate(); // 29 left: the fade begins
    EXPECT_EQ(pText->m_rgbText, 0x010101u * (29 * 155 / 30 + 100));
    for (int i = 0; i < 29; ++i)
        pText->AIUpdate();
    EXPECT_EQ(pText->m_rgbText, 0x646464u); // grey 100 at the end
    pText->AIUpdate(); // none left: it removes itself
    EXPECT_EQ(world.Get(nId), nullptr);
    world.ExpectNoHolds();
}

TEST(CGameText, LongTextStaysFiveHundredTicks)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    CGameText* pText = new CGameText(pArea, {300, 300}, 3, 5, CString(std::string(300, 'a').c_str()), -1);
    ASSERT_NE(pText->GetId(), -1);
    EXPECT_EQ(pText->m_nRemaining, 500u);
}

TEST(CGameText, ClampsIntoTheView)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    CGameText* pText = new CGameText(pArea, {10, 300}, 3, 5, "Hello", -1);
    ASSERT_NE(pText->GetId(), -1);
    const SIZE half = pText->GetHalfBox();
    pText->ClampToViewport({0, 0, 1000, 800});
    EXPECT_EQ(pText->m_pos.x, half.cx);
    pText->m_pos = {995, 900};
    pText->ClampToViewport({0, 0, 1000, 800});
    EXPECT_EQ(pText->m_pos.x, 1000 - half.cx);
    EXPECT_EQ(pText->m_pos.y, 800 - half.cy);
}
