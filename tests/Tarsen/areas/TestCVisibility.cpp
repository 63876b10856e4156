// The fog of war: rays stopped by walls of the three levels, wall faces, the map's last column
// and row, removal over the whole ellipse, the explored bits on disk, and the darkening of a
// tile with the video mode's fog masks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CVisibility.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/MapWriter.h"
#include "sarnic/sound/CSoundMixer.h"
#include "sarnic/video/CVidMode.h"
#include "support/TestWorld.h"
#include "support/VideoFixture.h"

namespace {

// Codes 0, 10 and 13 (sight levels 1, 2 and 3) are opaque.
const BYTE s_aSight[16] = {255, 1, 1, 1, 1, 1, 1, 1, 1, 1, 255, 1, 1, 255, 1, 1};
constexpr BYTE SLOT0 = 0x01;

// An area of the pixel size over the grid (16 x 12-pixel cells).
CGameArea* SightArea(CTestWorld& world, const char* pszName, LONG nWidth, LONG nHeight, const fixtures::MapGrid& grid)
{
    CGameArea* pArea = world.AddArea(pszName, nWidth, nHeight);
    EXPECT_TRUE(world.AddSearchMap(pArea, grid));
    return pArea;
}

BOOL Lit(CGameArea* pArea, LONG cx, LONG cy)
{
    return (pArea->m_visibility.GetCell(cy * pArea->m_visibility.m_nWidth + cx) & SLOT0) != 0;
}

POINT CellCentre(LONG cx, LONG cy)
{
    return POINT{cx * 32 + 16, cy * 32 + 16};
}

} // namespace

TEST(CVisibility, WallsOfHigherLevelsShowBehindLowerOnes)
{
    CTestWorld world;
    // A wall two visibility columns thick at x 10 and 11 (search columns 20 to 23).
    struct Case { const char* pszName; char cNear, cFar; bool bFarLit; };
    const Case aCases[] = {
        {"level 1, then level 2: both seen", '0', 'A', true},
        {"level 2, then level 1: the ray ends", 'A', '0', false},
        {"level 1 twice: both seen", '0', '0', true},
    };
    int nArea = 0;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::MapGrid grid = fixtures::OpenFieldGrid(40, 40);
        for (std::string& row : grid) {
            row[20] = row[21] = c.cNear;
            row[22] = row[23] = c.cFar;
        }
        CGameArea* pArea = SightArea(world, ("AR010" + std::to_string(nArea++)).c_str(), 640, 480, grid);
        ASSERT_TRUE(pArea->m_visibility.AddViewer(CellCentre(4, 6), 100, s_aSight));
        EXPECT_TRUE(Lit(pArea, 9, 6));
        EXPECT_TRUE(Lit(pArea, 10, 6));
        EXPECT_EQ(Lit(pArea, 11, 6) != 0, c.bFarLit);
        EXPECT_FALSE(Lit(pArea, 12, 6));
        EXPECT_TRUE(pArea->m_visibility.IsTileExplored(6 * pArea->m_visibility.m_nWidth + 10));
    }
}

TEST(CVisibility, LevelThreeWallsShowTheirFaceFromBelowOnly)
{
    CTestWorld world;
    // Looking up at a wall across search rows 8 and 9 (visibility row 3).
    fixtures::MapGrid up = fixtures::OpenFieldGrid(40, 40);
    up[8] = up[9] = std::string(40, 'D');
    CGameArea* pUp = SightArea(world, "AR0100", 640, 480, up);
    ASSERT_TRUE(pUp->m_visibility.AddViewer(POINT{160, 270}, 100, s_aSight));
    EXPECT_TRUE(Lit(pUp, 5, 3));
    EXPECT_TRUE(Lit(pUp, 5, 2));
    EXPECT_TRUE(Lit(pUp, 5, 1));
    EXPECT_FALSE(Lit(pUp, 5, 0));
    // Looking down at one across search rows 32 and 33 (visibility row 12).
    fixtures::MapGrid down = fixtures::OpenFieldGrid(40, 40);
    down[32] = down[33] = std::string(40, 'D');
    CGameArea* pDown = SightArea(world, "AR0200", 640, 480, down);
    ASSERT_TRUE(pDown->m_visibility.AddViewer(POINT{160, 100}, 100, s_aSight));
    EXPECT_TRUE(Lit(pDown, 5, 11));
    EXPECT_TRUE(Lit(pDown, 5, 12));
    EXPECT_FALSE(Lit(pDown, 5, 13));
}

TEST(CVisibility, RaysIntoTheLastColumnOrRowMarkItThroughWalls)
{
    CTestWorld world;
    // 640 x 480 pixels: 21 x 16 visibility cells, the last column and row beyond the search map.
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(40, 40);
    for (size_t y = 0; y < 40; ++y)
        for (size_t x = 36; x < 40; ++x)
            grid[y][x] = '0';
    for (size_t y = 36; y < 40; ++y)
        grid[y] = std::string(40, '0');
    CGameArea* pEdge = SightArea(world, "AR0100", 640, 480, grid);
    ASSERT_TRUE(pEdge->m_visibility.AddViewer(CellCentre(12, 8), 100, s_aSight));
    EXPECT_TRUE(Lit(pEdge, 20, 8));
    EXPECT_TRUE(Lit(pEdge, 19, 8));
    ASSERT_TRUE(pEdge->m_visibility.AddViewer(CellCentre(6, 10), 101, s_aSight));
    EXPECT_NE(pEdge->m_visibility.GetCell(15 * 21 + 6) & 0x02, 0);

    // The same wall short of the edge stops the rays.
    fixtures::MapGrid wide = fixtures::OpenFieldGrid(80, 80);
    for (size_t y = 0; y < 80; ++y)
        for (size_t x = 36; x < 40; ++x)
            wide[y][x] = '0';
    CGameArea* pInner = SightArea(world, "AR0200", 1280, 960, wide);
    ASSERT_TRUE(pInner->m_visibility.AddViewer(CellCentre(12, 8), 100, s_aSight));
    EXPECT_FALSE(Lit(pInner, 20, 8));
    EXPECT_FALSE(Lit(pInner, 21, 8));
}

TEST(CVisibility, ViewersTakeSlotsAndLeaveTheWholeEllipse)
{
    CTestWorld world;
    // A box of wall around the viewer's cells: its rays reach nothing beyond.
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(60, 60);
    for (size_t y = 20; y <= 32; ++y)
        grid[y][16] = grid[y][24] = '0';
    grid[20] = grid[32] = std::string(60, '0');
    CGameArea* pArea = SightArea(world, "AR0100", 960, 720, grid);
    CVisibility& vis = pArea->m_visibility;
    const POINT viewer{20 * 16 + 8, 26 * 12 + 6};
    const LONG cx = viewer.x / 32, cy = viewer.y / 32;
    ASSERT_TRUE(vis.AddViewer(viewer, 100, s_aSight));
    EXPECT_TRUE(Lit(pArea, cx, cy));
    EXPECT_FALSE(Lit(pArea, cx + 6, cy));
    // Every bit set, then the viewer leaves: its bit goes from the filled ellipse, walls or
    // not, and stays outside it; the other slots keep theirs.
    vis.SetAllVisible(1);
    vis.RemoveViewer(viewer, 100);
    EXPECT_FALSE(vis.IsViewer(100));
    for (LONG dx : {0, 6, 13})
        EXPECT_FALSE(Lit(pArea, cx + dx, cy)) << dx;
    EXPECT_FALSE(Lit(pArea, cx, cy - 9));
    EXPECT_TRUE(Lit(pArea, cx + 16, cy));
    EXPECT_TRUE(Lit(pArea, cx, cy + 12));
    EXPECT_NE(vis.GetCell(cy * vis.m_nWidth + cx) & 0x3E, 0);

    // Six slots: a seventh viewer is refused; one already seen keeps its slot.
    for (LONG nId = 1; nId <= 6; ++nId)
        EXPECT_TRUE(vis.AddViewer(viewer, nId, s_aSight));
    EXPECT_FALSE(vis.AddViewer(viewer, 7, s_aSight));
    EXPECT_TRUE(vis.AddViewer(viewer, 3, s_aSight));
    vis.RemoveViewer(viewer, 2);
    EXPECT_TRUE(vis.AddViewer(viewer, 7, s_aSight));
    // Moving or removing an id without a slot changes nothing.
    const BYTE nBefore = vis.GetCell(cy * vis.m_nWidth + cx);
    vis.MoveViewer(viewer, POINT{40, 40}, 99, s_aSight);
    vis.RemoveViewer(viewer, 99);
    EXPECT_EQ(vis.GetCell(cy * vis.m_nWidth + cx), nBefore);
}

// The first sight in the visible area, while the sound listener has no place yet, marks the
// view as moved; the viewport's next update puts the listener at the view's explored centre.
TEST(CVisibility, TheFirstSightInTheVisibleAreaPlacesTheSoundListener)
{
    struct Case {
        const char* pszName;
        bool bVisible;
        POINT ptListener; // before the sight
        bool bMoved;
        POINT ptAfter; // after the viewport's update
    };
    const Case aCases[] = {
        {"visible, listener nowhere", true, {-1, -1}, true, {0, 0}},
        {"visible, listener placed", true, {500, 400}, false, {500, 400}},
        {"hidden area", false, {-1, -1}, false, {-1, -1}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameArea* pArea = SightArea(world, "AR0100", 960, 720, fixtures::OpenFieldGrid(60, 60));
        pArea->m_pGame = &world.Game();
        world.Game().m_pVisibleArea = c.bVisible ? pArea : nullptr;
        CSoundMixer& mixer = world.App().cSoundMixer;
        mixer.SetListenPosition(c.ptListener.x, c.ptListener.y, 0);
        pArea->m_cViewport.m_bViewMoved = FALSE;
        ASSERT_TRUE(pArea->m_visibility.AddViewer(CellCentre(1, 1), 100, s_aSight));
        EXPECT_EQ(pArea->m_cViewport.m_bViewMoved != FALSE, c.bMoved);
        pArea->m_cViewport.Update();
        EXPECT_FALSE(pArea->m_cViewport.m_bViewMoved);
        int x = 0, y = 0, z = 0;
        mixer.GetListenPosition(x, y, z);
        EXPECT_EQ(x, c.ptAfter.x);
        EXPECT_EQ(y, c.ptAfter.y);
    }
}

TEST(CVisibility, ExploredBitsRoundTrip)
{
    CTestWorld world;
    CGameArea* pArea = SightArea(world, "AR0100", 640, 480, fixtures::MazeGrid());
    CVisibility& vis = pArea->m_visibility;
    ASSERT_TRUE(vis.AddViewer(POINT{100, 60}, 100, s_aSight));
    BYTE* pData = nullptr;
    DWORD nData = 0;
    ASSERT_TRUE(vis.MarshalExplored(&pData, &nData));
    ASSERT_EQ(nData, (DWORD)((vis.m_nMapSize + 7) / 8));
    const std::vector<BYTE> aBits(pData, pData + nData);
    delete[] pData;

    CGameArea* pCopy = SightArea(world, "AR0200", 640, 480, fixtures::MazeGrid());
    CVisibility& copy = pCopy->m_visibility;
    ASSERT_TRUE(copy.UnmarshalExplored(aBits.data(), (DWORD)aBits.size()));
    int nExplored = 0;
    for (LONG i = 0; i < vis.m_nMapSize; ++i) {
        EXPECT_EQ(copy.IsTileExplored(i), vis.IsTileExplored(i)) << i;
        nExplored += vis.IsTileExplored(i) ? 1 : 0;
        EXPECT_FALSE(copy.IsTileVisible(i));
    }
    EXPECT_GT(nExplored, 0);

    struct Case { const char* pszName; DWORD nBytes; LONG nExplored; };
    const Case aCases[] = {
        {"one byte explores eight cells", 1, 8},
        {"an oversized bitmask explores the map and no more", (DWORD)aBits.size() + 40, vis.m_nMapSize},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        copy.SetAllTilesUnexplored();
        const std::vector<BYTE> aAll(c.nBytes, 0xFF);
        EXPECT_TRUE(copy.UnmarshalExplored(aAll.data(), c.nBytes));
        LONG nCount = 0;
        for (LONG i = 0; i < copy.m_nMapSize; ++i)
            nCount += copy.IsTileExplored(i) ? 1 : 0;
        EXPECT_EQ(nCount, c.nExplored);
    }
    const BYTE nByte = 0xFF;
    EXPECT_FALSE(copy.UnmarshalExplored(nullptr, 4));
    EXPECT_FALSE(copy.UnmarshalExplored(&nByte, 0));
    CVisibility empty;
    EXPECT_FALSE(empty.MarshalExplored(&pData, &nData));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nData, 0u);
}

namespace {

// Eight 32 x 32 fog frames; in frame k each 16 x 16 quarter has its own index, so a copy shows
// which frame it came from and how it was mirrored; a 4 x 4 corner is transparent.
fixtures::Bytes FogQuarters()
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    layout.nTransparent = 0;
    std::vector<uint16_t> aCycle;
    for (int k = 0; k < 8; ++k) {
        fixtures::BamFrame frame;
        frame.nWidth = frame.nHeight = 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                frame.aPixels.push_back(x < 4 && y < 4 ? 0 : (uint8_t)(10 + 4 * k + (x >= 16) + 2 * (y >= 16)));
        layout.aFrames.push_back(frame);
        aCycle.push_back((uint16_t)k);
    }
    layout.aCycles.push_back(aCycle);
    return fixtures::WriteBam(layout);
}

struct CMask {
    DWORD nSurface; // 0: nothing, 1: black fill
    DWORD nQuarter;
    DWORD dwMirror;
};

} // namespace

TEST(CVisibility, DarkensTilesWithTheFogMasks)
{
    CVideoFixture fixture(32);
    ASSERT_TRUE(fixture.Ok());
    fixture.AddOverrideFile("FOGMASKS.BAM", FogQuarters());
    fixture.LoadResources();
    CVidOrv& mode = fixture.Mode();
    mode.LoadFogSurfaces(CString("FOGMASKS"));
    const DWORD F6 = CVIDORV_SURFACE_FOG1, F7 = CVIDORV_SURFACE_FOG2;
    struct Case { BYTE nCode; CMask dim; CMask unexplored; };
    // Rows of the two tables: a code with h = u leaves the dimming out.
    const Case aCases[] = {
        {0x30, {F7, 5, 0}, {}}, {0x60, {F7, 4, 6}, {}}, {0x70, {F7, 7, 6}, {}}, {0x90, {F7, 4, 0}, {}},
        {0xB0, {F7, 6, 0}, {}}, {0xC0, {F7, 5, 6}, {}}, {0xD0, {F7, 7, 0}, {}}, {0xE0, {F7, 6, 6}, {}},
        {0xF0, {F6, 3, 0}, {}}, {0x50, {}, {}}, {0x21, {}, {}},
        {0x33, {}, {F6, 1, 0}}, {0x66, {}, {F6, 0, 6}}, {0x77, {}, {F6, 2, 4}}, {0x99, {}, {F6, 0, 0}},
        {0xBB, {}, {F6, 2, 0}}, {0xCC, {}, {F6, 1, 6}}, {0xDD, {}, {F6, 2, 2}}, {0xEE, {}, {F6, 2, 6}},
        {0xFF, {}, {1, 0, 0}}, {0x55, {}, {}},
        {0x93, {F7, 4, 0}, {F6, 1, 0}},
    };
    IDirectDrawSurface* pTile = fixture.Back();
    const DWORD dwBase = 0x00123456;
    const DWORD dwKey = fixture.Pixel(F6, 0, 0) & 0xFFFFFF; // the transparent corner of frame 0
    const DWORD dwBlack = mode.ColorToPixel(mode.ApplyBrightnessContrast(RGB(0, 0, 0))) & 0xFFFFFF;
    CVisibility visibility;
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << (int)c.nCode);
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = dwBase;
        ASSERT_EQ(pTile->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
        const BYTE aCodes[4] = {c.nCode, c.nCode, c.nCode, c.nCode};
        visibility.DarkenTile(&mode, pTile, aCodes);
        int nWrong = 0;
        for (int q = 0; q < 4 && nWrong == 0; ++q) {
            const int qx = (q & 1) * 32, qy = (q >> 1) * 32;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    DWORD dwWant = dwBase;
                    for (const CMask& mask : {c.dim, c.unexplored}) {
                        if (mask.nSurface == 1) {
                            dwWant = dwBlack;
                        } else if (mask.nSurface != 0) {
                            RECT rQuarter;
                            CVidMode::GetQuadrantRect(mask.nQuarter, rQuarter);
                            const int sx = (mask.dwMirror & 2) ? 31 - x : x, sy = (mask.dwMirror & 4) ? 31 - y : y;
                            const DWORD dwSource =
                                fixture.Pixel(mask.nSurface, rQuarter.left + sx, rQuarter.top + sy) & 0xFFFFFF;
                            if (dwSource != dwKey)
                                dwWant = dwSource;
                        }
                    }
                    if ((fixture.Pixel(CVIDORV_SURFACE_BACK, qx + x, qy + y) & 0xFFFFFF) != dwWant && nWrong++ == 0)
                        ADD_FAILURE() << "quadrant " << q << " pixel " << x << "," << y << std::hex << " is " << (fixture.Pixel(CVIDORV_SURFACE_BACK, qx + x, qy + y) & 0xFFFFFF) << " not " << dwWant;
                }
        }
    }
}
