// Animations drawn through the area viewport's FX surface and read back from the back
// surface: the character's layers in the order of each facing, mirrored east, with the tint
// handed over; the one-cell default with its tint combined and restored. Every cell comes
// from the animation writer with its frames in the colour ranges, and each layer takes
// colour values of its own, so each pixel tells which layer, cycle and frame was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/animations/CGameAnimationType1000A.h"
#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/animations/CGameAnimationType5000B.h"
#include "Tarsen/animations/CGameAnimationType7000B.h"
#include "Tarsen/animations/CGameAnimationTypeC000.h"
#include "Tarsen/animations/CGameAnimationTypeE000.h"
#include "Tarsen/animations/CGameAnimationTypeF000.h"
#include "Tarsen/animations/VelkaraCGameAnimationTypeEffect.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/GameApp.h"
#include "support/VideoFixture.h"

namespace {

// The view starts at (8, 4) rather than at the surface's origin, so a draw that forgot the
// viewport's offset would miss the expected pixels. A position in the view becomes a screen point
// by adding left and top: (60, 50) lands on (68, 54).
const RECT s_rRenderView{8, 4, 8 + 192, 4 + 128};
// The FX area holds a whole cell stack: with the reference point at its middle it reaches 16
// pixels each way, while CountWrong looks at most 12 pixels from that point.
const RECT s_rFx{0, 0, 32, 32};
const POINT s_ptReference{16, 16};
constexpr COLORREF RENDER_BACKGROUND = RGB(0x11, 0x22, 0x33);
constexpr uint8_t RANGE_BLUE = 200;
// The colour values of the four layers are disjoint, seven for the seven ranges. FrameColor puts
// the value into red, so before tinting a red of 21 can only be the weapon's second range.
const BYTE RENDER_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};
const BYTE RENDER_WEAPON_COLORS[7] = {20, 21, 22, 23, 24, 25, 26};
const BYTE SHIELD_COLORS[7] = {30, 31, 32, 33, 34, 35, 36};
const BYTE HELMET_COLORS[7] = {40, 41, 42, 43, 44, 45, 46};
const WORD RENDER_MELEE[6] = {34, 33, 33, 0, 0, 0};

// This must stay above the Layer calls: objects at namespace scope in one file are constructed in
// the order they are defined, and Layer copies this vector while s_body is being constructed.
const std::vector<std::string> s_aCharacterSuffixes = {"G1", "CA", "A1", "A3", "A5", "G11", "G12", "G13", "G14",
                                                        "G15", "G16", "G17", "G18", "G19"};

// Body, weapon, shield and helmet reach past each other, so every facing's order shows.
fixtures::AnimationCells Layer(const char* pszPrefix, int nWidth, int nHeight, int nCx, int nCy, uint8_t nRed)
{
    // Each layer gets 18 cycles of two frames in every suffix, so the body and the equipment offer
    // the same cycles.
    fixtures::AnimationCells cells{pszPrefix, s_aCharacterSuffixes, 18, 2, nWidth, nHeight, nCx, nCy, nRed, 4};
    return cells;
}
// About the reference point the body covers columns -6 to 5 and rows -6 to 5, the weapon rows -6
// to -3, the shield columns -6 to -3, and the helmet columns -4 to 3 above row 0. All four meet in
// columns -4 and -3 of rows -6 to -3, where only the topmost layer shows.
const fixtures::AnimationCells s_body = Layer("CHMB1", 12, 12, 6, 6, 0x40);
const fixtures::AnimationCells s_weapon = Layer("WQLSW", 16, 4, 8, 6, 0x80);
const fixtures::AnimationCells s_shield = Layer("WQLSH", 4, 16, 6, 8, 0xC0);
const fixtures::AnimationCells s_helmet = Layer("WQLHL", 8, 8, 4, 8, 0xF0);
// The centre lies off the middle on purpose: columns run from -3 to 6, and mirrored from -7 to 2,
// so a missing flip changes the outline and not only the colour.
const fixtures::AnimationCells s_townsman{"NFAMH", {"G1", "G1E"}, 48, 1, 10, 14, 3, 12, 0x60, 4};
// A slime and a bear of the older monster groups: their own colours, eight cycles a group.
const fixtures::AnimationCells s_slime{"MSLI", {"G1", "G2"}, 48, 1, 8, 8, 4, 4, 0x30, 2};
const fixtures::AnimationCells s_bear{"MBER", {"G1", "G2"}, 48, 1, 8, 8, 4, 4, 0x50, 2};
// A monster of 0xE000 and an armed one of 0xF000 with its weapon: their own colours.
const fixtures::AnimationCells s_monster{"MSEE", {"Wk", "WkE"}, 8, 2, 10, 12, 3, 10, 0x70, 2};
const fixtures::AnimationCells s_armed{"MSKA", {"Wk", "WkE"}, 8, 2, 10, 12, 3, 10, 0x78, 2};
// The weapon covers columns -8 to 5 and the armed body -3 to 6, so five columns of the weapon
// stick out and the rest tests the drawing order.
const fixtures::AnimationCells s_armedWeapon{"MSKAM", {"Wk", "WkE"}, 8, 2, 14, 4, 8, 6, 0x98, 2};
// A special figure: body and weapon in its colour ranges, its shadow in its own colours.
const fixtures::AnimationCells s_figureBody{"UDRZ1", {"G1", "G1E"}, 16, 2, 12, 12, 6, 6, 0x44, 4};
const fixtures::AnimationCells s_figureShadow{"CSHD", {"G1", "G1E", "G1X"}, 16, 1, 14, 4, 7, 2, 0x24, 120};
const fixtures::AnimationCells s_figureWeapon{"WPMSW", {"G1", "G1E"}, 16, 2, 16, 4, 8, 6, 0x84, 4};
// The dragon's nine pieces of group 2, sequence 0, direction 0: a 3 x 3 grid of 6 x 6 tiles
// over 4-pixel steps, so each piece overlaps its neighbours and the order shows.
fixtures::AnimationCells DragonPiece(int i)
{
    // Piece 0 has its centre at (6, 6) and covers -6 to -1 both ways; piece 4 has (2, 2) and
    // covers -2 to 3. Offset (-2, -2) therefore lies in pieces 0, 1, 3 and 4, and must show piece
    // 4. The red step of 0x10 tells the pieces apart.
    return fixtures::AnimationCells{"MDR12" + std::to_string(i + 1), {"00"}, 27, 1, 6, 6, 6 - 4 * (i % 3),
                                    6 - 4 * (i / 3), (uint8_t)(0x10 * (i + 1)), 2};
}
// The colour table of a colour variant's palette bitmap: entry i = (i, 0x40, 0xFF - i).
fixtures::Palette VariantPalette(int nEntries)
{
    fixtures::Palette a;
    for (int i = 0; i < nEntries; ++i)
        a.push_back((uint32_t)(i << 16 | 0x40 << 8 | (0xFF - i)));
    return a;
}
// The number of entries written and the number claimed in the header are set apart, so a header
// can disagree with its table; a claim of 0 means the full table of the bit depth in the BMP
// format. The single pixel only makes the bitmap complete, as the tests use its colours.
fixtures::Bytes PaletteBitmap(int nEntries, uint32_t nColorsUsed)
{
    fixtures::BmpLayout layout;
    layout.grid = fixtures::PixelGrid{1, 1, 1, {0}};
    layout.aPalette = VariantPalette(nEntries);
    layout.nColorsUsed = nColorsUsed;
    return fixtures::WriteBmp(layout);
}
// The renderer's blend: source x (256 - t) + destination x t, per channel, over 256.
DWORD Blend(DWORD s, DWORD d, DWORD t)
{
    // Red and blue share one multiplication because the empty byte between them takes blue's
    // carry. The weights add up to 256, so the sum is at most 0xFF00FF00 and fits in 32 bits. For
    // a source of 48, a destination of 17 and t = 192: (48 x 64 + 17 x 192) >> 8 = 24.
    DWORD rb = (((s & 0xFF00FF) * (256 - t) + (d & 0xFF00FF) * t) >> 8) & 0xFF00FF;
    DWORD g = (((s & 0xFF00) * (256 - t) + (d & 0xFF00) * t) >> 8) & 0xFF00;
    return rb | g;
}

// A frame's colour: its palette index lies in a colour range, whose shade the colour-range
// bitmap gives for the layer's colour value (without colour values, the cell's own); then each channel x tint / 256, as the
// renderer multiplies.
COLORREF FrameColor(const fixtures::AnimationCells& cells, const BYTE* pColors, int nCycle, int nFrame,
                    COLORREF rgbTint)
{
    // With colour values given, the frame's index must fall into the seven ranges of twelve
    // shades, so i has to be 0 to 83; anything else would read outside pColors. Without them i has
    // no effect on the result.
    const int i = fixtures::AnimationFrameIndex(cells, nCycle, nFrame) - CVidPalette::FIRST_RANGE_ENTRY;
    // Entry 14 of the ranges is shade 2 of range 1: for the body that gives RGB(11, 2, 200).
    COLORREF rgb = RGB(pColors != nullptr ? pColors[i / 12] : 0, i % 12, RANGE_BLUE);
    if (pColors == nullptr) { // the cell's own palette
        const uint32_t own = fixtures::AnimationFrameColor(cells, nCycle, nFrame);
        // The fixture's colours are 0xRRGGBB with red on top, while a COLORREF keeps red in its
        // lowest byte, so the channels are taken out one by one instead of casting.
        rgb = RGB(own >> 16 & 0xFF, own >> 8 & 0xFF, own & 0xFF);
    }
    // Even a white tint darkens: 200 x 255 >> 8 is 199, and every channel above 0 loses exactly
    // one. Comparing with the untinted colour would therefore fail.
    auto channel = [](uint32_t c, uint32_t t) { return (BYTE)(c * t >> 8); };
    return RGB(channel(GetRValue(rgb), GetRValue(rgbTint)), channel(GetGValue(rgb), GetGValue(rgbTint)),
               channel(GetBValue(rgb), GetBValue(rgbTint)));
}

// Each test sets up an animation, clears the back surface, renders, and compares the pixels with a
// model that is computed from the cell descriptions and not from the renderer.
class CGameAnimationTypeRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global setting is saved before the first assertion that can leave SetUp, because
        // TearDown runs even then and would otherwise write back the member's initial 0.
        m_nSpriteMirror = g_nSpriteMirror;
        m_pFixture = std::make_unique<CVideoFixture>(32);
        ASSERT_TRUE(m_pFixture->Ok());
        AddGameAndCursor(GameApp(*m_pFixture));
        for (const fixtures::AnimationCells* p : {&s_body, &s_weapon, &s_shield, &s_helmet, &s_townsman, &s_slime,
                                                  &s_bear, &s_monster, &s_armed, &s_armedWeapon, &s_figureBody,
                                                  &s_figureShadow, &s_figureWeapon})
            for (const auto& file : fixtures::WriteAnimationCells(*p))
                m_pFixture->AddOverrideFile(file.first, file.second);
        // The dragon's pieces are files of their own, one cell description per piece, so they are
        // generated here instead of being listed above. They join the other override files before
        // LoadResources is called.
        for (int i = 0; i < 9; ++i)
            for (const auto& file : fixtures::WriteAnimationCells(DragonPiece(i)))
                m_pFixture->AddOverrideFile(file.first, file.second);
        m_pFixture->AddOverrideFile("MBER_BL.BMP", PaletteBitmap(256, 0));
        // A header that claims more colours than the file holds.
        m_pFixture->AddOverrideFile("MBER_CA.BMP", PaletteBitmap(16, 4000));
        // The writer gets the same RANGE_BLUE that FrameColor expects; changing only one of them
        // would make every layer drawn with colour values fail.
        m_pFixture->AddOverrideFile("MPALETTE.BMP", fixtures::WriteColorRanges(64, RANGE_BLUE));
        m_pFixture->AddOverrideFile("FIELD.WED", fixtures::WriteTileDefinition(
                                                     fixtures::SingleLayer(fixtures::PlainLayer(4, 3, "NOSUCH"))));
        m_pFixture->LoadResources();
        // The game's master bitmap has to name the table written above, since the expected colours
        // of the ranged layers are worked out from that table.
        GameApp(*m_pFixture).m_pObjectGame->m_rgbMasterBitmap.m_cResBitmap.SetResRef(CResRef("MPALETTE"), TRUE,
                                                                                      FALSE);
        CRes* pRes = m_pFixture->App().cDimm.GetResObject(CResRef("FIELD"), 1001, FALSE);
        // A missing resource and one of another type both give null here, so the assertion below
        // covers the two cases and calls Demand only on a real object.
        m_pWED = dynamic_cast<CResWED*>(pRes);
        ASSERT_TRUE(m_pWED != nullptr && m_pWED->Demand() != nullptr);
        ASSERT_EQ(m_viewport.AttachWED(m_pWED, 0, 1), 1);
        ASSERT_EQ(m_viewport.SetViewportRect(s_rRenderView), 1);
    }
    void TearDown() override
    {
        // The viewport lets go of the area before the resource is released and handed back, so it
        // never stays attached to a resource that has been given up. The null check is for a SetUp
        // that ended before the area was found.
        m_viewport.DetachWED();
        if (m_pWED != nullptr) {
            m_pWED->Release();
            m_pFixture->App().cDimm.ReleaseResObject(m_pWED);
        }
        g_nSpriteMirror = m_nSpriteMirror;
    }
    // The top byte of a 32-bit pixel carries no colour. Screen and Pixel both mask it off, so
    // whatever the renderer leaves there cannot fail a comparison.
    DWORD Screen(int x, int y) { return m_pFixture->Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF; }
    DWORD Pixel(COLORREF rgb) { return m_pFixture->Mode().ColorToPixel(rgb) & 0xFFFFFF; }
    // A failed assertion leaves only this helper: the test is marked as failed, but its body goes
    // on.
    void ClearBack() { ASSERT_TRUE(m_pFixture->Mode().FillSurface(CVIDORV_SURFACE_BACK, RENDER_BACKGROUND)); }
    // The walls rectangle is the FX area moved to the position: for (60, 50) it is (44, 34) to
    // (76, 66), 32 pixels each way like s_rFx. The result is passed on unchanged; the tests expect
    // 1 for a draw and 0 when nothing was drawn.
    int Render(CGameAnimationType& animation, const POINT& ptPos, COLORREF rgbTint, BYTE nTransVal = 0)
    {
        const RECT rWalls{ptPos.x - 16, ptPos.y - 16, ptPos.x + 16, ptPos.y + 16};
        return animation.Render(&m_viewport, &m_pFixture->Mode(), CVIDORV_SURFACE_BACK, s_rFx, ptPos, s_ptReference,
                                0, rgbTint, rWalls, FALSE, FALSE, 0, nTransVal);
    }

    // What a stack of cells gives around the screen point: each cell's frame rectangle about
    // its centre (columns flipped when mirrored), later cells over earlier ones.
    struct Drawn {
        const fixtures::AnimationCells* pCells;
        const BYTE* pColors;
        const CVidCell* pCell;
    };
    // The sequence and frame are read from the cells at the time of the call, so compare before
    // advancing the animation. Every wrong pixel of the 24 x 24 window is counted, but only the
    // first five are reported, which keeps a completely wrong picture readable.
    int CountWrong(const std::vector<Drawn>& aStack, const POINT& ptScreen, BOOL bMirrored, COLORREF rgbTint)
    {
        int nWrong = 0;
        for (int dy = -12; dy < 12; ++dy)
            for (int dx = -12; dx < 12; ++dx) {
                COLORREF rgb = RENDER_BACKGROUND;
                // A flip about the centre swaps columns 0 and -1, not 0 with itself, hence the
                // extra 1: screen offset -7 shows column 6 of the cell.
                const int x = bMirrored ? -dx - 1 : dx;
                // The stack runs from back to front, so the last cell that contains the offset
                // decides. A frame counts as solid over its whole rectangle; where no cell
                // reaches, the background must have survived.
                for (const Drawn& d : aStack) {
                    const fixtures::AnimationCells& c = *d.pCells;
                    if (x >= -c.nCenterX && x < c.nWidth - c.nCenterX && dy >= -c.nCenterY &&
                        dy < c.nHeight - c.nCenterY)
                        rgb = FrameColor(c, d.pColors, d.pCell->m_nCurrentSequence, d.pCell->m_nCurrentFrame,
                                         rgbTint);
                }
                if (Screen(ptScreen.x + dx, ptScreen.y + dy) != Pixel(rgb) && nWrong++ < 5)
                    ADD_FAILURE() << "offset (" << dx << ", " << dy << ") is " << std::hex
                                  << Screen(ptScreen.x + dx, ptScreen.y + dy) << ", the rules give " << Pixel(rgb);
            }
        return nWrong;
    }

    // Declared first and so destroyed last: the viewport below goes away while the video objects
    // it was used with still exist.
    std::unique_ptr<CVideoFixture> m_pFixture;
    // Demanded in SetUp and returned to cDimm in TearDown; the test does not delete it.
    CResWED* m_pWED = nullptr;
    COrvanith m_viewport;
    int m_nSpriteMirror = 0;
};

} // namespace

TEST_F(CGameAnimationTypeRenderTest, CharacterLayersComposeInTheOrderOfTheFacing)
{
    // The static_cast is unchecked, so the id must be one for which Create really builds this
    // class. The mirror setting is left as found here.
    std::unique_ptr<CGameAnimationType5000A> p(
        static_cast<CGameAnimationType5000A*>(CGameAnimationType::Create(0x5000, RENDER_COLORS, 0)));
    p->EquipWeapon("SW", RENDER_WEAPON_COLORS, 0, RENDER_MELEE);
    p->EquipShield("SH", SHIELD_COLORS);
    p->EquipHelmet("HL", HELMET_COLORS);
    using C = CGameAnimationType5000A;
    const CVidCell* pBody = nullptr;
    const CVidCell* pWeapon = nullptr;
    const CVidCell* pShield = nullptr;
    const CVidCell* pHelmet = nullptr;
    struct Case {
        WORD nDirection;
        BOOL bInFront;
        BOOL bMirrored;
        std::vector<int> aOrder; // 0 body, 1 weapon, 2 shield, 3 helmet, back to front
    };
    // Direction 4 comes twice to show that m_weaponInFront alone moves the weapon from the very
    // back to the very front. The mirrored directions 12 and 15 repeat the orders of 4 and 0. At
    // offset (-4, -4), where all layers meet, direction 0 shows the weapon, 8 the helmet and 4 the
    // shield.
    const Case aCases[] = {
        {0, FALSE, FALSE, {0, 3, 2, 1}}, {8, FALSE, FALSE, {2, 1, 0, 3}}, {4, FALSE, FALSE, {1, 0, 3, 2}},
        {4, TRUE, FALSE, {0, 3, 2, 1}},  {12, FALSE, TRUE, {1, 0, 3, 2}}, {15, FALSE, TRUE, {0, 3, 2, 1}},
    };
    // The three channels differ so that swapped channels would show: a blue of 200 becomes 200 x
    // 0x80 >> 8 = 100, while a red of 10 becomes 9.
    const COLORREF rgbTint = RGB(0xFF, 0xC0, 0x80);
    const POINT ptPos{60, 50};
    const POINT ptScreen{s_rRenderView.left + ptPos.x, s_rRenderView.top + ptPos.y};
    for (const Case& c : aCases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.nDirection << " in front " << c.bInFront);
        p->m_weaponInFront = c.bInFront;
        p->SetDirection(c.nDirection);
        p->IncrementFrame();
        // The cells are fetched again for every case, after the direction is set and the frame
        // advanced, because another facing may make another cell current.
        pBody = p->m_currentVidCell;
        pWeapon = p->m_aLayers[C::LAYER_WEAPON].m_current;
        pShield = p->m_aLayers[C::LAYER_SHIELD].m_current;
        pHelmet = p->m_aLayers[C::LAYER_HELMET].m_current;
        ASSERT_TRUE(pBody != nullptr && pWeapon != nullptr && pShield != nullptr && pHelmet != nullptr);
        ASSERT_EQ(p->IsMirrored(), c.bMirrored);
        // The positions in this array are the numbers used in aOrder; reorder one and the other
        // has to follow.
        const Drawn aAll[4] = {{&s_body, RENDER_COLORS, pBody},
                               {&s_weapon, RENDER_WEAPON_COLORS, pWeapon},
                               {&s_shield, SHIELD_COLORS, pShield},
                               {&s_helmet, HELMET_COLORS, pHelmet}};
        std::vector<Drawn> aStack;
        for (int n : c.aOrder)
            aStack.push_back(aAll[n]);
        ClearBack();
        EXPECT_EQ(Render(*p, ptPos, rgbTint), 1);
        EXPECT_EQ(CountWrong(aStack, ptScreen, c.bMirrored, rgbTint), 0);
        // The tint is the cells' own from now on.
        EXPECT_EQ(pBody->GetTintColor(), rgbTint);
        EXPECT_EQ(pHelmet->GetTintColor(), rgbTint);
    }
    // A hidden helmet is neither drawn nor tinted.
    p->SetDirection(0);
    // The last case left m_weaponInFront FALSE, so the expected order is that of the first case
    // with the helmet taken out.
    p->m_drawHelmet = FALSE;
    // The loop left the common tint on the helmet's cell. White is put back first, so finding it
    // unchanged after the draw proves that the hidden layer was passed over.
    p->m_aLayers[C::LAYER_HELMET].m_current->SetTintColor(0xFFFFFF);
    ClearBack();
    EXPECT_EQ(Render(*p, ptPos, rgbTint), 1);
    EXPECT_EQ(CountWrong({{&s_body, RENDER_COLORS, p->m_currentVidCell},
                          {&s_shield, SHIELD_COLORS, p->m_aLayers[C::LAYER_SHIELD].m_current},
                          {&s_weapon, RENDER_WEAPON_COLORS, p->m_aLayers[C::LAYER_WEAPON].m_current}},
                         ptScreen, FALSE, rgbTint),
              0);
    EXPECT_EQ(p->m_aLayers[C::LAYER_HELMET].m_current->GetTintColor(), 0xFFFFFFu);
}

TEST_F(CGameAnimationTypeRenderTest, OneCellCombinesItsTintForTheDrawAndMirrorsByTheSetting)
{
    const POINT ptPos{100, 60};
    const POINT ptScreen{s_rRenderView.left + ptPos.x, s_rRenderView.top + ptPos.y};
    // Green is the channel where the cell's own tint wins, red the one where the passed tint does:
    // 0xFF + 0xC0 - 255 = 0xC0 and 0x80 + 0xFF - 255 = 0x80.
    const COLORREF rgbOwn = RGB(0xFF, 0x80, 0xFF);
    for (int nSetting : {1, 0}) {
        SCOPED_TRACE(nSetting);
        // The setting is in place before the animation is created, so the object never sees the
        // other value. Direction 12 is an east facing, which is mirrored under 1 and drawn
        // unflipped under 0.
        g_nSpriteMirror = nSetting;
        std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(0xC800, RENDER_COLORS, 12));
        p->IncrementFrame();
        ASSERT_EQ(p->IsMirrored(), nSetting != 0);
        // Set after IncrementFrame, so that the tint lands on the cell that is about to be drawn.
        p->m_currentVidCell->SetTintColor(rgbOwn);
        ClearBack();
        EXPECT_EQ(Render(*p, ptPos, RGB(0xC0, 0xFF, 0xFF)), 1);
        // max(0, a + b - 255) per channel for this draw; the cell keeps its own afterwards.
        EXPECT_EQ(CountWrong({{&s_townsman, RENDER_COLORS, p->m_currentVidCell}}, ptScreen, nSetting != 0, RGB(0xC0, 0x80, 0xFF)), 0);
        EXPECT_EQ(p->m_currentVidCell->GetTintColor(), rgbOwn);
    }
}

TEST_F(CGameAnimationTypeRenderTest, PlayOnceEffectDrawsUntilItHasPlayedOut)
{
    VelkaraCGameAnimationTypeEffect::Description d;
    // The townsman's file serves as the effect's cell. Its cycles have a single frame, so one
    // IncrementFrame is enough to play it out. The effect gets no colour values, which is why the
    // expected colours come from the cell's own palette.
    d.sResRef = "NFAMHG1";
    d.bHasResRef = TRUE;
    d.nPlayOnce = 1;
    VelkaraCGameAnimationTypeEffect effect(d, 0);
    const POINT ptPos{100, 60};
    const POINT ptScreen{s_rRenderView.left + ptPos.x, s_rRenderView.top + ptPos.y};
    ClearBack();
    EXPECT_EQ(Render(effect, ptPos, 0xFFFFFF), 1);
    // Drawn with its own tint: white.
    EXPECT_EQ(CountWrong({{&s_townsman, nullptr, &effect.m_cell}}, ptScreen, FALSE, 0xFFFFFF), 0);
    effect.IncrementFrame(); // past the one frame of the cycle
    ClearBack();
    EXPECT_EQ(Render(effect, ptPos, 0xFFFFFF), 0);
    EXPECT_EQ(Screen(ptScreen.x, ptScreen.y), Pixel(RENDER_BACKGROUND));
}

TEST_F(CGameAnimationTypeRenderTest, TranslucentSlimeBlendsFromHalfToAlmostNothing)
{
    g_nSpriteMirror = 1;
    std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(0x7904, RENDER_COLORS, 0));
    const POINT ptPos{60, 50};
    const POINT ptScreen{s_rRenderView.left + ptPos.x, s_rRenderView.top + ptPos.y};
    // t = 0 draws at 128; t = 255 at 255, the byte's end (the formula's 256 would not fit).
    for (auto [nTransVal, nValue] : {std::pair<BYTE, DWORD>{0, 128}, {128, 192}, {255, 255}}) {
        // The frame's share of the blend is 256 minus the value: 128 leaves it half, 192 a
        // quarter, and 255 just 1/256.
        SCOPED_TRACE(nTransVal);
        ClearBack();
        EXPECT_EQ(Render(*p, ptPos, 0xFFFFFF, nTransVal), 1);
        // No frame has been advanced, so frame 0 is expected. The colour is converted to the
        // surface's pixel form before blending, as both inputs of Blend must have the same layout.
        const DWORD nFrame = Pixel(FrameColor(s_slime, nullptr, p->m_currentVidCell->m_nCurrentSequence, 0, 0xFFFFFF));
        EXPECT_EQ(Screen(ptScreen.x, ptScreen.y), Blend(nFrame, Pixel(RENDER_BACKGROUND), nValue));
        // The slime covers columns -4 to 3, so the pixel at -5 lies just outside and must not be
        // blended.
        EXPECT_EQ(Screen(ptScreen.x - 5, ptScreen.y), Pixel(RENDER_BACKGROUND));
    }
}

TEST_F(CGameAnimationTypeRenderTest, ColourVariantsDrawWithTheirPaletteBitmap)
{
    g_nSpriteMirror = 1;
    const POINT ptPos{60, 50};
    const POINT ptScreen{s_rRenderView.left + ptPos.x, s_rRenderView.top + ptPos.y};
    struct Case {
        WORD nId;
        bool bVariant; // the bitmap's colours, else the cell's own
    };
    for (const Case& c : {Case{0x7200, true}, Case{0x7202, true}, Case{0x7201, false}, Case{0x7203, false} /* its bitmap is missing */}) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.nId);
        std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(c.nId, RENDER_COLORS, 0));
        // The checked cast is needed for m_paletteBitmap below, and it also confirms that each of
        // the four ids builds this class.
        auto* pBear = dynamic_cast<CGameAnimationType7000B*>(p.get());
        ASSERT_NE(pBear, nullptr);
        ClearBack();
        EXPECT_EQ(Render(*p, ptPos, 0xFFFFFF), 1);
        const WORD nCycle = p->m_currentVidCell->m_nCurrentSequence;
        COLORREF rgb = FrameColor(s_bear, nullptr, nCycle, 0, 0xFFFFFF);
        if (c.bVariant) {
            // Both bitmaps fill their entries by the same formula, so the full table gives the
            // expected colour for the short one too, as long as the frame's index is among its 16
            // entries.
            const uint32_t e = VariantPalette(256)[fixtures::AnimationFrameIndex(s_bear, nCycle, 0)];
            auto channel = [](uint32_t v) { return (BYTE)(v * 255 >> 8); };
            rgb = RGB(channel(e >> 16 & 0xFF), channel(e >> 8 & 0xFF), channel(e & 0xFF));
        }
        EXPECT_EQ(Screen(ptScreen.x, ptScreen.y), Pixel(rgb));
        // The cell has its own colours back, and the bitmap is not held.
        EXPECT_FALSE(p->m_currentVidCell->m_bPaletteSet);
        // There may be no resource behind the reference, in which case there is no demand to
        // check.
        if (CResBitmap* pBitmap = pBear->m_paletteBitmap.GetRes()) {
            EXPECT_EQ(pBitmap->GetDemands(), 0);
        }
    }
}

TEST_F(CGameAnimationTypeRenderTest, DragonPiecesComposeAndSkipWhatTheViewportLacks)
{
    g_nSpriteMirror = 1;
    std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(0x1200, RENDER_COLORS, 0));
    std::vector<fixtures::AnimationCells> aPieces;
    for (int i = 0; i < 9; ++i)
        aPieces.push_back(DragonPiece(i));
    // Pointers into aPieces are taken only once it is complete; a later push_back could move the
    // elements and leave the stack pointing at freed memory.
    std::vector<Drawn> aStack;
    // Here m_currentVidCell is the first of nine cells in a row, and their index order is also the
    // expected drawing order, with the later piece on top.
    for (int i = 0; i < 9; ++i)
        aStack.push_back({&aPieces[i], nullptr, &p->m_currentVidCell[i]});
    const POINT ptPos{60, 50};
    const POINT ptScreen{s_rRenderView.left + ptPos.x, s_rRenderView.top + ptPos.y};
    ClearBack();
    EXPECT_EQ(Render(*p, ptPos, 0xFFFFFF), 1);
    EXPECT_EQ(CountWrong(aStack, ptScreen, FALSE, 0xFFFFFF), 0);
    // Beyond the shown world no piece costs a pass, and nothing reaches the screen.
    ClearBack();
    EXPECT_EQ(Render(*p, POINT{400, 50}, 0xFFFFFF), 0);
    EXPECT_EQ(Screen(ptScreen.x, ptScreen.y), Pixel(RENDER_BACKGROUND));
}

TEST_F(CGameAnimationTypeRenderTest, MonsterMixesTheLightIntoItsTintAndMirrorsEast)
{
    const POINT ptPos{100, 60};
    const POINT ptScreen{s_rRenderView.left + ptPos.x, s_rRenderView.top + ptPos.y};
    const COLORREF rgbOwn = RGB(0xFF, 0xA0, 0xE0);
    // Blue is the channel where both tints take something away: 0xE0 + 0x90 - 255 = 0x71. Red
    // comes out as the light's 0xC0 and green as the cell's own 0xA0.
    const COLORREF rgbLight = RGB(0xC0, 0xFF, 0x90);
    for (int nSetting : {1, 0}) {
        SCOPED_TRACE(nSetting);
        g_nSpriteMirror = nSetting;
        std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(0xEB51, RENDER_COLORS, 12));
        p->IncrementFrame();
        ASSERT_EQ(p->IsMirrored(), nSetting != 0);
        // The setting also decides the cycle: flipped drawing borrows cycle 2, while unflipped
        // drawing uses the separate cycle 6. The colours differ by cycle, so the pixels confirm it
        // as well.
        ASSERT_EQ(p->m_currentVidCell->m_nCurrentSequence, nSetting != 0 ? 2 : 6);
        p->m_currentVidCell->SetTintColor(rgbOwn);
        ClearBack();
        EXPECT_EQ(Render(*p, ptPos, rgbLight), 1);
        EXPECT_EQ(CountWrong({{&s_monster, nullptr, p->m_currentVidCell}}, ptScreen, nSetting != 0,
                             RGB(0xC0, 0xA0, 0x71)),
                  0);
        EXPECT_EQ(p->m_currentVidCell->GetTintColor(), rgbOwn);
    }
}

TEST_F(CGameAnimationTypeRenderTest, ArmedMonsterDrawsItsWeaponOverTheBodyInTheLight)
{
    const POINT ptPos{100, 60};
    const POINT ptScreen{s_rRenderView.left + ptPos.x, s_rRenderView.top + ptPos.y};
    const COLORREF rgbLight = RGB(0xC0, 0xFF, 0x90);
    const WORD aMelee[6] = {34, 33, 33, 0, 0, 0};
    for (int nSetting : {1, 0}) {
        SCOPED_TRACE(nSetting);
        g_nSpriteMirror = nSetting;
        std::unique_ptr<CGameAnimationTypeF000> p(
            static_cast<CGameAnimationTypeF000*>(CGameAnimationType::Create(0xF000, RENDER_COLORS, 13)));
        p->EquipWeapon("MS", RENDER_WEAPON_COLORS, 0, aMelee);
        p->IncrementFrame();
        // Without a drawn weapon the stack below would be wrong from the start, so the test stops
        // here instead of reporting pixels.
        ASSERT_TRUE(p->IsWeaponDrawn());
        ClearBack();
        EXPECT_EQ(Render(*p, ptPos, rgbLight), 1);
        // Both cells are expected in their own palettes although colour values were passed to
        // Create and EquipWeapon. The plain light is the expected tint for the two.
        EXPECT_EQ(CountWrong({{&s_armed, nullptr, p->m_currentVidCell},
                              {&s_armedWeapon, nullptr, p->m_currentVidCellWeapon}},
                             ptScreen, nSetting != 0, rgbLight),
                  0);
        // Unlike the body cell of the unarmed monster above, which gets its own tint back, the
        // weapon's cell keeps the light after the draw.
        EXPECT_EQ(p->m_currentVidCellWeapon->GetTintColor(), rgbLight);
    }
}

TEST_F(CGameAnimationTypeRenderTest, SpecialFigureDrawsItsShadowThenTheLayersOfTheFacing)
{
    const POINT ptPos{100, 60};
    const POINT ptScreen{s_rRenderView.left + ptPos.x, s_rRenderView.top + ptPos.y};
    const COLORREF rgbTint = RGB(0xFF, 0xC0, 0x80);
    for (int nSetting : {1, 0}) {
        SCOPED_TRACE(nSetting);
        g_nSpriteMirror = nSetting;
        std::unique_ptr<CGameAnimationType5000B> p(
            static_cast<CGameAnimationType5000B*>(CGameAnimationType::Create(0x5400, RENDER_COLORS, 12)));
        p->EquipWeapon("SW", RENDER_WEAPON_COLORS, 0, RENDER_MELEE);
        p->IncrementFrame();
        using B = CGameAnimationType5000B;
        const CVidCell* pShadow = p->m_aLayers[B::LAYER_SHADOW].m_current;
        const CVidCell* pWeapon = p->m_aLayers[B::LAYER_WEAPON].m_current;
        ASSERT_EQ(p->IsMirrored(), nSetting != 0);
        // The shadow has no colour values but takes the same tint as the others. It is one column
        // wider than the body on each side, so it shows there and must be covered everywhere else
        // that the body reaches.
        const Drawn shadow{&s_figureShadow, nullptr, pShadow};
        const Drawn body{&s_figureBody, RENDER_COLORS, p->m_currentVidCell};
        const Drawn weapon{&s_figureWeapon, RENDER_WEAPON_COLORS, pWeapon};
        // Mirrored, direction 12 draws as direction 4: the weapon behind the body; unmirrored
        // east facings draw it last.
        const std::vector<Drawn> aStack =
            nSetting != 0 ? std::vector<Drawn>{shadow, weapon, body} : std::vector<Drawn>{shadow, body, weapon};
        ClearBack();
        EXPECT_EQ(Render(*p, ptPos, rgbTint), 1);
        EXPECT_EQ(CountWrong(aStack, ptScreen, nSetting != 0, rgbTint), 0);
        EXPECT_EQ(p->m_currentVidCell->GetTintColor(), rgbTint);
    }
}
