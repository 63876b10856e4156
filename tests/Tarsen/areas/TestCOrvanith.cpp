// The viewport's tile pass read back from the back surface at each depth: base tiles, a
// water cell seen through the base tile's checkerboard, blank cells for masked and hostile
// cells, fog over unexplored corners; the view's clamps, scrolls and shake; animation frames;
// the day and night tile definitions; a small tile cache; a scroll target set on another thread;
// the sample data set's area.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvTileCache.h"
#include "Tarsen/areas/COrvTileSet.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/areas/CResAreaTile.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "platform/Timing.h"
#include "support/GameApp.h"
#include "support/SampleData.h"
#include "support/TestWorld.h"
#include "support/VideoFixture.h"

namespace {

constexpr int W = 4, H = 3;             // tiles
const RECT s_rOrvanithView{8, 4, 8 + 224, 4 + 192};
constexpr COLORREF WATER = RGB(0x20, 0x40, 0xC0);
constexpr COLORREF SECOND_FRAME = RGB(0xF8, 0xF8, 0x08);

// Cell n of the base set shows a colour of its own, exact at 5-6-5.
COLORREF TileColor(int n)
{
    return RGB(0x40 + 8 * n, 0x80 - 4 * n, 0x10 + 8 * n);
}

// The tiles' tint by the light colour, white here: each channel x 255 / 256.
COLORREF OrvanithLit(COLORREF rgb)
{
    return RGB(GetRValue(rgb) * 255 / 256, GetGValue(rgb) * 255 / 256, GetBValue(rgb) * 255 / 256);
}

// A tile of one palette entry.
fixtures::Bytes SolidTile(COLORREF rgb)
{
    fixtures::Palette palette(256, 0);
    palette[1] = ((DWORD)GetRValue(rgb) << 16) | ((DWORD)GetGValue(rgb) << 8) | GetBValue(rgb);
    return fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1));
}

// 4 x 3 cells: cell 6 over water (overlay 1), cell 8 with no frames, cell 9 past the tile
// table, cell 11 masked out; cell 5 animates over its own tile and tile 12 at speed 3.
fixtures::TileDefinition Definition(const std::string& sBase)
{
    fixtures::TileDefinition def;
    fixtures::WedLayer base = fixtures::PlainLayer(W, H, sBase);
    base.aCells[6].nMask = 0x02;
    base.aCells[8].nCount = 0;
    base.aCells[9].nFirst = 99;
    base.aCells[11].nMask = 0x01;
    base.aCells[10].nFlags = 0x2;
    base.aCells[10].nSecondary = 999;
    base.aTileIndices.push_back(5);
    base.aTileIndices.push_back(12);
    base.aCells[5].nFirst = 12;
    base.aCells[5].nCount = 2;
    base.aCells[5].nSpeed = 3;
    def.aLayers.push_back(base);
    fixtures::WedLayer water{1, 1, "WATER", {fixtures::WedCellEntry{0, 2}}, {0, 1}};
    def.aLayers.push_back(water);
    return def;
}

// Walls over the sprite rectangle (0, 0) .. (64, 64), one to a quadrant, for a sprite standing
// at (20, 40): top left behind a sloped base line through that point, top right behind a
// horizontal one at its height, bottom left behind a vertical one, bottom right always in
// front. Wall 4 lies in both wall groups of the 704-pixel area, among six more.
fixtures::TileDefinition Walls()
{
    using V = std::vector<std::pair<uint16_t, uint16_t>>;
    auto square = [](uint16_t x, uint16_t y, V baseLine) {
        baseLine.insert(baseLine.end(), {{x, y}, {(uint16_t)(x + 31), y}, {(uint16_t)(x + 31), (uint16_t)(y + 31)},
                                         {x, (uint16_t)(y + 31)}});
        return baseLine;
    };
    fixtures::TileDefinition def;
    def.aLayers.push_back(fixtures::PlainLayer(11, 3, "AR0100"));
    def.aWalls.push_back({square(0, 0, {{0, 20}, {40, 60}}), 0x01 | 0x04});
    def.aWalls.push_back({square(32, 0, {{32, 40}, {63, 40}}), 0x01 | 0x04});
    def.aWalls.push_back({square(0, 32, {{10, 0}, {10, 60}}), 0x01 | 0x04});
    def.aWalls.push_back({square(32, 32, {}), 0x08});
    def.aWalls.push_back({square(620, 10, {}), 0});
    for (int n = 0; n < 6; ++n)
        def.aWalls.push_back({square((uint16_t)(300 + 40 * n), 100, {}), 0x02});
    def.aWallGroups = {{5, 6, 7, 0, 1, 2, 3, 8, 9, 10, 4}, {5, 6, 7, 8, 9, 10, 4}};
    return def;
}

class COrvanithTest : public ::testing::TestWithParam<WORD> {
protected:
    void Open(WORD nBpp, WORD nAreaType = 0)
    {
        m_pFixture = std::make_unique<CVideoFixture>(nBpp);
        ASSERT_TRUE(m_pFixture->Ok());
        AddGameAndCursor(GameApp(*m_pFixture));
        std::vector<fixtures::Bytes> aTiles;
        for (int n = 0; n < W * H; ++n)
            aTiles.push_back(SolidTile(TileColor(n)));
        aTiles.push_back(SolidTile(SECOND_FRAME));
        m_pFixture->AddOverrideFile("AR0100.TIS", fixtures::WriteTileSet(aTiles));
        m_pFixture->AddOverrideFile("WATER.TIS",
                                    fixtures::WriteTileSet({SolidTile(WATER), SolidTile(RGB(0xF8, 0, 0))}));
        m_pFixture->AddOverrideFile("AR0100.WED", fixtures::WriteTileDefinition(Definition("AR0100")));
        fixtures::TileDefinition night = Definition("AR0100");
        m_pFixture->AddOverrideFile("AR0100N.WED", fixtures::WriteTileDefinition(night));
        m_pFixture->AddOverrideFile("WIDE.WED",
                                    fixtures::WriteTileDefinition(fixtures::SingleLayer(fixtures::PlainLayer(20, 12, "NOSUCH"))));
        m_pFixture->AddOverrideFile("WALLS.WED", fixtures::WriteTileDefinition(Walls()));
        m_pFixture->LoadResources();
        m_pWED = Demanded("AR0100");
        ASSERT_NE(m_pWED, nullptr);
        ASSERT_EQ(m_viewport.AttachWED(m_pWED, nAreaType, 1), 1);
        m_visibilityArea.m_nWidth = W * 64;
        m_visibilityArea.m_nHeight = H * 64;
        ASSERT_TRUE(m_visibilityArea.m_visibility.InitMap(&m_visibilityArea));
        CVisibility& visibility = m_visibilityArea.m_visibility;
        visibility.SetAllVisible(1);
        // Every cell explored but the four at the top right corner of the map (9 x 7 cells).
        std::vector<BYTE> aBits((visibility.m_nMapSize + 7) / 8, 0xFF);
        for (LONG nCell : {7L, 8L, 16L, 17L})
            aBits[nCell / 8] &= (BYTE)~(1 << (nCell % 8));
        ASSERT_TRUE(visibility.UnmarshalExplored(aBits.data(), (DWORD)aBits.size()));
    }
    void TearDown() override
    {
        m_viewport.DetachWED();
        Release(m_pWED);
        m_cache.Free();
        m_visibilityArea.m_visibility.FreeMap();
    }
    // The area's demand and reference on a tile definition.
    CResWED* Demanded(const char* pszName)
    {
        CRes* pRes = m_pFixture->App().cDimm.GetResObject(CResRef(pszName), 1001, FALSE);
        CResWED* pWED = dynamic_cast<CResWED*>(pRes);
        if (pWED == nullptr || pWED->Demand() == nullptr)
            return nullptr;
        return pWED;
    }
    void Release(CResWED* pWED)
    {
        if (pWED == nullptr)
            return;
        pWED->Release();
        m_pFixture->App().cDimm.ReleaseResObject(pWED);
    }
    COrvGame& Game() { return *GameApp(*m_pFixture).m_pObjectGame; }
    void Show(LONG x, LONG y)
    {
        ASSERT_EQ(m_viewport.SetViewportRect(s_rOrvanithView), 1);
        m_viewport.SetViewPosition(x, y, TRUE);
        CVidOrv& mode = m_pFixture->Mode();
        ASSERT_TRUE(mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0x11, 0x22, 0x33)));
        ASSERT_EQ(m_viewport.Render(&mode, CVIDORV_SURFACE_BACK, 0, &m_visibilityArea.m_visibility), CORVANITH_DRAWN);
    }
    DWORD Pixel(COLORREF rgb) { return m_pFixture->Mode().ColorToPixel(rgb); }
    DWORD Screen(int x, int y) { return m_pFixture->Pixel(CVIDORV_SURFACE_BACK, x, y); }

    // What the rules give for a world pixel; false for pixels of partly fogged quadrants.
    bool Expected(LONG wx, LONG wy, COLORREF& rgb)
    {
        const LONG col = wx / 64, row = wy / 64, cell = row * W + col;
        const LONG lx = wx % 64, ly = wy % 64;
        if (col == 3 && row == 0) {
            if (lx < 32 || ly >= 32)
                return false;
            rgb = m_pFixture->Mode().ApplyBrightnessContrast(0);
            return true;
        }
        if (cell == 8 || cell == 9 || cell == 10 || cell == 11)
            rgb = m_pFixture->Mode().ApplyBrightnessContrast(CORVTILESET_BLANK_COLOR);
        else if (cell == 6)
            rgb = OrvanithLit(((lx + ly) & 1) ? WATER : TileColor(6));
        else
            rgb = OrvanithLit(TileColor((int)cell));
        return true;
    }
    // Pixels of the viewport that differ from the rules.
    int CountWrong(LONG viewX, LONG viewY)
    {
        int nWrong = 0;
        for (int y = s_rOrvanithView.top; y < s_rOrvanithView.bottom; ++y)
            for (int x = s_rOrvanithView.left; x < s_rOrvanithView.right; ++x) {
                COLORREF rgb;
                if (!Expected(x - s_rOrvanithView.left + viewX, y - s_rOrvanithView.top + viewY, rgb))
                    continue;
                if ((Screen(x, y) & 0xFFFFFF) != (Pixel(rgb) & 0xFFFFFF) && nWrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << Screen(x, y)
                                  << ", the rules give " << Pixel(rgb);
            }
        return nWrong;
    }

    std::unique_ptr<CVideoFixture> m_pFixture;
    CResWED* m_pWED = nullptr;
    COrvanith m_viewport;
    COrvTileCache m_cache;
    CGameArea m_visibilityArea; // gives the visibility map its size
};

} // namespace

TEST_P(COrvanithTest, TilePassMatchesTheRulesAtEachDepth)
{
    Open(GetParam());
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(m_cache.Init(&m_pFixture->Mode()));
    ASSERT_EQ(m_viewport.SetTileCache(&m_cache), 1);
    Show(32, 0);
    EXPECT_EQ(m_viewport.m_nFirstColumn, 0);
    EXPECT_EQ(m_viewport.m_nFirstWidth, 32);
    EXPECT_EQ(m_viewport.m_nColumns, 5);
    EXPECT_EQ(CountWrong(32, 0), 0);
    // Outside the viewport nothing is drawn.
    EXPECT_EQ(Screen(s_rOrvanithView.left - 1, 10) & 0xFFFFFF, Pixel(RGB(0x11, 0x22, 0x33)) & 0xFFFFFF);
    EXPECT_EQ(Screen(10, s_rOrvanithView.bottom) & 0xFFFFFF, Pixel(RGB(0x11, 0x22, 0x33)) & 0xFFFFFF);
    // A second frame draws the same from the cache.
    Show(32, 0);
    EXPECT_EQ(CountWrong(32, 0), 0);
}

TEST_P(COrvanithTest, SmallTileCacheStillDrawsEverything)
{
    Open(GetParam());
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(m_cache.Init(4, m_pFixture->Mode().m_pTileSurfaces, FALSE));
    ASSERT_EQ(m_viewport.SetTileCache(&m_cache), 1);
    Show(32, 0);
    EXPECT_EQ(CountWrong(32, 0), 0);
    LONG nTaken = 0;
    for (LONG n = 0; n < m_cache.GetSlotCount(); ++n)
        nTaken += m_cache.GetSlot(n)->nTile != -1;
    EXPECT_EQ(nTaken, 4);
}

INSTANTIATE_TEST_SUITE_P(Depths, COrvanithTest, ::testing::Values(16, 24, 32));

namespace {

class COrvanithView : public COrvanithTest {
protected:
    void SetUp() override
    {
        Open(32, 0x2 | 0x40);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_cache.Init(&m_pFixture->Mode()));
        ASSERT_EQ(m_viewport.SetTileCache(&m_cache), 1);
    }
    // A viewport over another tile definition, the test's demand held.
    void AttachOther(COrvanith& viewport, const char* pszName, CResWED*& pWED)
    {
        pWED = Demanded(pszName);
        ASSERT_NE(pWED, nullptr);
        ASSERT_EQ(viewport.AttachWED(pWED, 0, 1), 1);
        ASSERT_EQ(viewport.SetViewportRect(s_rOrvanithView), 1);
    }
};

} // namespace

TEST_F(COrvanithView, ViewIsClampedToTheArea)
{
    struct Case { const char* pszName; RECT rView; POINT ptAsked, ptView; };
    const Case aCases[] = {
        {"narrower area centred, lower one at the top", {0, 0, 800, 600}, {100, 100}, {-272, 0}},
        {"below zero", s_rOrvanithView, {-5, -7}, {0, 0}},
        {"past the right and bottom", s_rOrvanithView, {500, 500}, {32, 0}},
        {"inside", s_rOrvanithView, {16, 0}, {16, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_EQ(m_viewport.SetViewportRect(c.rView), 1);
        m_viewport.SetViewPosition(c.ptAsked.x, c.ptAsked.y, TRUE);
        LONG x, y;
        m_viewport.GetViewPosition(x, y);
        EXPECT_EQ(x, c.ptView.x);
        EXPECT_EQ(y, c.ptView.y);
        EXPECT_EQ(m_viewport.m_nFixedViewX, c.ptView.x * CORVANITH_FIXED);
    }
    // An aligned 800-pixel view has 14 columns, an unaligned one as many.
    COrvanith wide;
    CResWED* pWide = nullptr;
    AttachOther(wide, "WIDE", pWide);
    ASSERT_EQ(wide.SetViewportRect(RECT{0, 0, 800, 600}), 1);
    for (LONG x : {128L, 32L}) {
        wide.SetViewPosition(x, 0, TRUE);
        ASSERT_EQ(wide.Render(&m_pFixture->Mode(), 0, 0, &m_visibilityArea.m_visibility), CORVANITH_DRAWN);
        EXPECT_EQ(wide.m_nColumns, 14) << x;
        EXPECT_EQ(wide.m_nFirstWidth, x % 64 == 0 ? 64 : 64 - x % 64);
    }
    EXPECT_EQ(wide.ScreenToWorld(POINT{800, 600}).x, 832);
    EXPECT_EQ(wide.ScreenToWorld(POINT{801, 10}).x, -1);
    wide.DetachWED();
    Release(pWide);
}

TEST_F(COrvanithView, ScrollsJumpRampAndShakeDecays)
{
    COrvanith wide;
    CResWED* pWide = nullptr;
    AttachOther(wide, "WIDE", pWide);
    // A speed-0 timed scroll jumps and clears the target.
    wide.m_ptScrollTarget = POINT{100, 50};
    wide.ScrollToTarget(100, 50, 0);
    LONG x, y;
    wide.GetViewPosition(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(wide.m_ptScrollTarget.x, -1);
    // A target within one step (100 ms at speed 1: 2 pixels across) is hit exactly.
    wide.m_ptScrollTarget = POINT{101, 50};
    wide.m_nLastScrollTick = GetTickCount() - 100;
    wide.ScrollToTarget(101, 50, 1);
    wide.GetViewPosition(x, y);
    EXPECT_EQ(x, 101);
    EXPECT_EQ(wide.m_nFixedViewX, 101 * CORVANITH_FIXED);
    EXPECT_EQ(wide.m_ptScrollTarget.x, -1);
    // A far target moves one step of 2 pixels.
    wide.m_nLastScrollTick = GetTickCount() - 100;
    wide.ScrollToTarget(400, 50, 1);
    wide.GetViewPosition(x, y);
    EXPECT_GE(x, 103);
    EXPECT_LE(x, 104);
    // The directional ramp: no move at its start, full speed once 15 updates ran it down.
    Game().m_cOptions.m_nKeyboardScrollSpeed = 1;
    wide.m_nScrollRamp = CORVANITH_RAMP_STEPS;
    wide.SetViewPosition(200, 50, TRUE);
    wide.m_nLastScrollTick = GetTickCount() - 100;
    wide.ScrollByDirection(3);
    wide.GetViewPosition(x, y);
    EXPECT_EQ(x, 200);
    for (int n = 0; n < 14; ++n)
        wide.Update();
    EXPECT_EQ(wide.m_nScrollRamp, 1);
    wide.Update();
    EXPECT_EQ(wide.m_nScrollRamp, 0);
    wide.m_nLastScrollTick = GetTickCount() - 100;
    wide.ScrollByDirection(3);
    wide.GetViewPosition(x, y);
    EXPECT_GE(x, 202);
    // A shake moves the frame and decays to its end; the view comes back.
    Game().m_worldTime.m_active = 1;
    wide.SetViewPosition(200, 50, TRUE);
    wide.StartScreenShake(TRUE, 4, 8, 0);
    EXPECT_EQ(wide.m_nShakeDecayX, 2048);
    int nFrames = 0;
    BOOL bMoved = FALSE;
    while (wide.m_bShaking && nFrames++ < 200) {
        ASSERT_EQ(wide.Render(&m_pFixture->Mode(), 0, 0, &m_visibilityArea.m_visibility), CORVANITH_DRAWN);
        bMoved |= wide.m_nRenderX != 200;
    }
    EXPECT_FALSE(wide.m_bShaking);
    EXPECT_TRUE(bMoved);
    wide.GetViewPosition(x, y);
    EXPECT_EQ(x, 200);
    wide.DetachWED();
    Release(pWide);
}

// The update thread sets scroll targets while the main thread's render steps towards them and
// clears them: both under the view position's lock (ThreadSanitizer sees it).
TEST_F(COrvanithView, AScrollTargetSetOnTheUpdateThreadMeetsTheRender)
{
    COrvanith wide;
    CResWED* pWide = nullptr;
    AttachOther(wide, "WIDE", pWide);
    std::atomic<bool> bStop{false};
    std::thread update([&] {
        for (LONG n = 0; !bStop; ++n)
            wide.SetScrollTarget(n % 2 == 0 ? 100 : 10, 20, n % 3 == 0 ? 0 : 40);
    });
    for (int n = 0; n < 100; ++n)
        ASSERT_EQ(wide.Render(&m_pFixture->Mode(), 0, 0, &m_visibilityArea.m_visibility), CORVANITH_DRAWN);
    bStop = true;
    update.join();
    // The last target set is still reached.
    wide.SetScrollTarget(64, 0, 0);
    LONG x, y;
    wide.GetViewPosition(x, y);
    EXPECT_EQ(x, 64);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(wide.m_ptScrollTarget.x, -1);
    wide.DetachWED();
    Release(pWide);
}

// Each update steps the video mode's fade by one: down to black while the mode fades out,
// else back up to full brightness.
TEST_F(COrvanithView, TheFadeStepsOutAsWellAsIn)
{
    CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode();
    ASSERT_NE(pMode, nullptr);
    const BYTE nMax = CVidMode::FADE_MAX;
    struct Case {
        const char* pszName;
        BYTE bFadeOut;
        BYTE nFrom;
        int nUpdates;
        BYTE nTo;
    };
    const Case aCases[] = {
        {"out", 1, nMax, 3, (BYTE)(nMax - 3)},
        {"out stays black", 1, 1, 5, 0},
        {"in", 0, 0, 4, 4},
        {"in stops at full brightness", 0, (BYTE)(nMax - 1), 5, nMax},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        pMode->m_bFadeOut = c.bFadeOut;
        pMode->m_nFade = c.nFrom;
        for (int n = 0; n < c.nUpdates; ++n)
            m_viewport.Update();
        EXPECT_EQ(pMode->m_nFade, c.nTo);
    }
    pMode->m_bFadeOut = 0;
    pMode->m_nFade = nMax;
}

TEST_F(COrvanithView, OverlaysAndBaseTilesAnimateByTheClock)
{
    struct Case { DWORD nTime; BOOL bTimeStop; COLORREF rgbCell5, rgbWater; };
    const COLORREF RED = RGB(0xF8, 0, 0);
    const Case aCases[] = {
        {0, FALSE, TileColor(5), WATER}, {2, FALSE, TileColor(5), RED}, {3, FALSE, SECOND_FRAME, RED},
        {4, FALSE, SECOND_FRAME, WATER}, {6, FALSE, TileColor(5), RED}, {3, TRUE, TileColor(5), WATER},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "time " << c.nTime << (c.bTimeStop ? " in a time stop" : ""));
        Game().m_worldTime.m_gameTime = c.nTime;
        Game().m_bTimeStop = c.bTimeStop;
        Show(32, 0);
        // Cell 5 at world (74, 74), an odd pixel of the water cell at (139, 74).
        EXPECT_EQ(Screen(8 + 74 - 32, 4 + 74) & 0xFFFFFF, Pixel(OrvanithLit(c.rgbCell5)) & 0xFFFFFF);
        EXPECT_EQ(Screen(8 + 139 - 32, 4 + 74) & 0xFFFFFF, Pixel(OrvanithLit(c.rgbWater)) & 0xFFFFFF);
    }
    Game().m_bTimeStop = FALSE;
}

TEST_F(COrvanithView, NightLoadsTheNightTileDefinitionAndDayGoesBack)
{
    m_viewport.SetNightLight();
    EXPECT_EQ(m_viewport.m_nRequestedLighting, CORVANITH_LIGHT_NIGHT);
    Show(32, 0);
    m_pWED = m_viewport.GetWED(); // the owner's demand moved with the switch
    ASSERT_NE(m_pWED, nullptr);
    EXPECT_EQ(m_pWED->GetResRef(), CResRef("AR0100N"));
    EXPECT_EQ(m_viewport.m_nCurrentLighting, CORVANITH_LIGHT_NIGHT);
    EXPECT_NE(m_viewport.GetLightColor(), 0xFFFFFFu);
    m_viewport.m_nRequestedLighting = CORVANITH_LIGHT_DAY;
    Show(32, 0);
    m_pWED = m_viewport.GetWED();
    EXPECT_EQ(m_pWED->GetResRef(), CResRef("AR0100"));
    // An overlay set's tiles and the area's size stay as before.
    EXPECT_EQ(m_viewport.GetWidthInTiles(), W);
    ASSERT_NE(m_viewport.GetTileSet(1), nullptr);
    EXPECT_EQ(m_viewport.GetTileSet(1)->GetTileCount(), 2);
}

TEST_F(COrvanithView, WallsInFrontOfASpriteAreCutOutOfIt)
{
    COrvanith walls;
    CResWED* pWalls = nullptr;
    AttachOther(walls, "WALLS", pWalls);
    CVidOrv& mode = m_pFixture->Mode();
    const DWORD dwKey = mode.m_dwColorKey & 0xFFFFFF;
    struct Case { const char* pszName; RECT rSprite; DWORD dwFlags; BOOL aCut[4]; };
    const Case aCases[] = {
        {"sloped base line through the point covers, horizontal at its height does not", {0, 0, 64, 64}, 0,
         {TRUE, FALSE, FALSE, TRUE}},
        {"with 0x400 only walls without the behind flag", {0, 0, 64, 64}, CORVANITH_WALLS_FRONT_ONLY,
         {FALSE, FALSE, FALSE, TRUE}},
    };
    const POINT aProbe[4] = {{16, 16}, {48, 16}, {16, 48}, {48, 48}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE(mode.FillSurface(CVIDORV_SURFACE_FX, RGB(0xF8, 0, 0)));
        const RECT rFx{0, 0, 64, 64};
        ASSERT_TRUE(walls.FXLock(rFx, 0));
        EXPECT_TRUE(walls.FXRenderClippingPolys(20, 40, 0, POINT{0, 0}, c.rSprite, FALSE, c.dwFlags));
        ASSERT_TRUE(walls.FXUnlock(0, nullptr, POINT{0, 0}));
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ((m_pFixture->Pixel(CVIDORV_SURFACE_FX, aProbe[q].x, aProbe[q].y) & 0xFFFFFF) == dwKey, c.aCut[q])
                << "quadrant " << q;
    }
    // A wall listed in both groups the sprite spans, among more than five, is cut out.
    ASSERT_TRUE(mode.FillSurface(CVIDORV_SURFACE_FX, RGB(0xF8, 0, 0)));
    ASSERT_TRUE(walls.FXLock(RECT{0, 0, 100, 64}, 0));
    EXPECT_TRUE(walls.FXRenderClippingPolys(650, 60, 0, POINT{0, 0}, RECT{600, 0, 700, 64}, FALSE, 0));
    ASSERT_TRUE(walls.FXUnlock(0, nullptr, POINT{0, 0}));
    EXPECT_EQ(m_pFixture->Pixel(CVIDORV_SURFACE_FX, 30, 20) & 0xFFFFFF, dwKey);
    EXPECT_NE(m_pFixture->Pixel(CVIDORV_SURFACE_FX, 80, 20) & 0xFFFFFF, dwKey);
    // Nothing covers a sprite away from every wall.
    EXPECT_FALSE(walls.FXRenderClippingPolys(20, 40, 0, POINT{0, 0}, RECT{100, 100, 120, 120}, FALSE, 0));
    walls.DetachWED();
    Release(pWalls);
}

// The sample's road: the north end of its corridor hides what stands behind its north edge
// (a figure north of the road's walls), and nothing of the conjurer who stands in front of it
// inside the corridor, nor of one beside it. The sample once held no wall at all.
TEST(COrvanithSample, TheRoadsNorthWallHidesWhatStandsBehindIt)
{
    CVideoFixture fixture(32);
    ASSERT_TRUE(fixture.Ok());
    AddGameAndCursor(GameApp(fixture));
    const std::filesystem::path folder = fixture.Folder().Path();
    ASSERT_TRUE(MakeSampleDataIn(folder));
    CSarnic& app = fixture.App();
    app.LoadAliases();
    app.cDimm.AddToDirectoryList((folder.string() + "/override/").c_str(), TRUE);
    ASSERT_TRUE(app.cDimm.LoadKeyTable((folder.string() + "/Sarnic.key").c_str()));
    CResWED* pRoad = dynamic_cast<CResWED*>(app.cDimm.GetResObject(CResRef("AR0200"), 1001, FALSE));
    ASSERT_NE(pRoad, nullptr);
    ASSERT_NE(pRoad->Demand(), nullptr);
    COrvanith road;
    ASSERT_EQ(road.AttachWED(pRoad, 0, 1), 1);
    ASSERT_EQ(road.SetViewportRect(s_rOrvanithView), 1);
    CVidOrv& mode = fixture.Mode();
    const DWORD dwKey = mode.m_dwColorKey & 0xFFFFFF;
    struct Case {
        const char* pszName;
        POINT ptFeet;
        bool bHidden;
    };
    const Case aCases[] = {
        {"behind its north edge", {320, 90}, true},
        {"the conjurer in front of it", {320, 170}, false},
        {"west of it, behind the line of its edge", {200, 90}, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A figure 32 wide and 48 high on its feet; the probe is its legs, 8 pixels up.
        const RECT rSprite{c.ptFeet.x - 16, c.ptFeet.y - 48, c.ptFeet.x + 16, c.ptFeet.y};
        ASSERT_TRUE(mode.FillSurface(CVIDORV_SURFACE_FX, RGB(0xF8, 0, 0)));
        ASSERT_TRUE(road.FXLock(RECT{0, 0, 32, 48}, 0));
        EXPECT_EQ(road.FXRenderClippingPolys(c.ptFeet.x, c.ptFeet.y, 0, POINT{0, 0}, rSprite, FALSE, 0) == TRUE,
                  c.bHidden);
        ASSERT_TRUE(road.FXUnlock(0, nullptr, POINT{0, 0}));
        EXPECT_EQ((fixture.Pixel(CVIDORV_SURFACE_FX, 16, 40) & 0xFFFFFF) == dwKey, c.bHidden);
    }
    road.DetachWED();
    pRoad->Release();
    app.cDimm.ReleaseResObject(pRoad);
}

// The sample data set's starting area is drawn from real tile sets: 8 ground tiles, a pond
// over two water frames, and a night tile definition of the same size over its own tiles.
TEST(COrvanithSample, StartingAreaHasTileSetsWaterAndANightVariant)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.Game().LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
    ASSERT_NE(pArea, nullptr);
    EXPECT_NE(pArea->GetAreaType() & CGAMEAREA_TYPE_DAYNIGHT, 0);
    const COrvanith& viewport = pArea->m_cViewport;
    ASSERT_TRUE(viewport.IsAttached());
    EXPECT_EQ(viewport.GetWidthInTiles(), 10);
    EXPECT_EQ(viewport.GetHeightInTiles(), 9);
    ASSERT_NE(viewport.GetTileSet(0), nullptr);
    EXPECT_EQ(viewport.GetTileSet(0)->GetTileCount(), 90); // a tile for each cell
    ASSERT_NE(viewport.GetTileSet(1), nullptr);
    EXPECT_EQ(viewport.GetTileSet(1)->GetTileCount(), 2);
    CRes* pRes = world.App().cDimm.GetResObject(CResRef("AR0100N"), 1001, FALSE);
    CResWED* pNight = dynamic_cast<CResWED*>(pRes);
    ASSERT_NE(pNight, nullptr);
    ASSERT_NE(pNight->Demand(), nullptr);
    const BYTE* pOverlay = pNight->GetOverlay(0);
    ASSERT_NE(pOverlay, nullptr);
    EXPECT_EQ(pOverlay[0] | (pOverlay[1] << 8), 10);
    EXPECT_EQ(pOverlay[2] | (pOverlay[3] << 8), 9);
    EXPECT_EQ(std::string((const char*)pOverlay + 4, 7), "AR0100N");
    pNight->Release();
    world.App().cDimm.ReleaseResObject(pNight);
}
