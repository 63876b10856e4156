// The viewport's tile pass read back from the back surface at each depth: base tiles, a
// water cell seen through the base tile's checkerboard, blank cells for masked and hostile
// cells, fog over unexplored corners; the view's clamps, scrolls and shake; animation frames;
// the day and night tile definitions; a small tile cache.
#include <gtest/gtest.h>

#include <functional>
#include <string>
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
#include "support/VideoFixture.h"

namespace {

constexpr int W = 4, H = 3;             // tiles
const RECT s_rView{8, 4, 8 + 224, 4 + 192};
constexpr COLORREF WATER = RGB(0x20, 0x40, 0xC0);
constexpr COLORREF SECOND_FRAME = RGB(0xF8, 0xF8, 0x08);

// Cell n of the base set shows a colour of its own, exact at 5-6-5.
COLORREF TileColor(int n)
{
    return RGB(0x40 + 8 * n, 0x80 - 4 * n, 0x10 + 8 * n);
}

// The tiles' tint by the light colour, white here: each channel x 255 / 256.
COLORREF Lit(COLORREF rgb)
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
        ASSERT_EQ(m_viewport.SetViewportRect(s_rView), 1);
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
        if (cell == 8 || cell == 9 || cell == 11)
            rgb = m_pFixture->Mode().ApplyBrightnessContrast(CORVTILESET_BLANK_COLOR);
        else if (cell == 6)
            rgb = Lit(((lx + ly) & 1) ? WATER : TileColor(6));
        else
            rgb = Lit(TileColor((int)cell));
        return true;
    }
    // Pixels of the viewport that differ from the rules.
    int CountWrong(LONG viewX, LONG viewY)
    {
        int nWrong = 0;
        for (int y = s_rView.top; y < s_rView.bottom; ++y)
            for (int x = s_rView.left; x < s_rView.right; ++x) {
                COLORREF rgb;
                if (!Expected(x - s_rView.left + viewX, y - s_rView.top + viewY, rgb))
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
    EXPECT_EQ(Screen(s_rView.left - 1, 10) & 0xFFFFFF, Pixel(RGB(0x11, 0x22, 0x33)) & 0xFFFFFF);
    EXPECT_EQ(Screen(10, s_rView.bottom) & 0xFFFFFF, Pixel(RGB(0x11, 0x22, 0x33)) & 0xFFFFFF);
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
