// The area map control on a 1280 x 960 area with a 160 x 120 picture: the conversions
// between area and picture, the view moved by a click and by a drag, the clamp at the area's
// edges, the fog of each frontier code in normal and double size, a picture larger than the
// visibility map, the picture of a night tile definition, and the note flags it shows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "support/AreaMapFixture.h"

namespace {

// The darkened pixels of one n x n block as rows of '#' and '.'.
std::string FogBlock(const CVisibility& visibility, LONG tx, LONG ty, int n)
{
    std::vector<POINT> aPoints;
    CUIControlButtonAreaMap::CollectFogPoints(visibility, RECT{tx * n, ty * n, (tx + 1) * n, (ty + 1) * n}, n, aPoints);
    std::string sRows((size_t)n * (n + 1), '.');
    for (int r = 0; r < n; ++r)
        sRows[(size_t)r * (n + 1) + n] = '\n';
    for (const POINT& pt : aPoints)
        sRows[(size_t)pt.y * (n + 1) + pt.x] = '#';
    return sRows;
}

// The reference block of a code, from its rule as a drawing: n rows of n.
std::string ReferenceBlock(BYTE nCode, int n)
{
    std::string sRows;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            bool bDark = false;
            switch (nCode) {
            case 15: bDark = true; break;
            case 7: bDark = c <= r; break;
            case 13: bDark = c >= r; break;
            case 11: bDark = r + c < n; break;
            case 14: bDark = r + c > n - 1; break;
            default: break;
            }
            sRows += bDark ? '#' : '.';
        }
        sRows += '\n';
    }
    return sRows;
}

} // namespace

TEST(CUIControlButtonAreaMap, ConvertsAreaAndPicturePointsInBothSizes)
{
    CAreaMapWorld w;
    ASSERT_NE(w.pArea, nullptr);
    w.Activate();
    CUIControlButtonAreaMap& map = w.Map();
    ASSERT_TRUE(map.HasImage());
    EXPECT_EQ(map.GetImageSize().cx, 160);
    EXPECT_EQ(map.GetImageSize().cy, 120);
    struct Case {
        const char* pszName;
        int bDouble;
        POINT ptArea, ptImage, ptBack;
    };
    const Case aCases[] = {
        {"normal", 0, {100, 57}, {12, 7}, {96, 56}},
        {"double", 1, {100, 57}, {24, 14}, {96, 56}},
        {"the far corner", 0, {1279, 959}, {159, 119}, {1272, 952}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.world.App().m_bDoubleSize1 = c.bDouble;
        const POINT ptImage = map.AreaToImage(c.ptArea);
        EXPECT_EQ(ptImage.x, c.ptImage.x);
        EXPECT_EQ(ptImage.y, c.ptImage.y);
        const POINT ptBack = map.ImageToArea(ptImage);
        EXPECT_EQ(ptBack.x, c.ptBack.x);
        EXPECT_EQ(ptBack.y, c.ptBack.y);
    }
    w.world.App().m_bDoubleSize1 = 0;
}

TEST(CUIControlButtonAreaMap, AClickCentresTheViewAndADragKeepsTheGrabPoint)
{
    CAreaMapWorld w;
    ASSERT_NE(w.pArea, nullptr);
    w.Activate();
    CUIControlButtonAreaMap& map = w.Map();
    ASSERT_TRUE(map.HasImage());
    auto view = [&] {
        LONG x = 0, y = 0;
        w.pArea->m_cViewport.GetViewPosition(x, y);
        return std::make_pair(x, y);
    };
    // A click outside the rectangle (800 x 433 at 0, 0) centres the view there: (1000, 600)
    // less half the view, clamped to the area less the view.
    POINT pt = w.PanelPoint(125, 75);
    map.CancelInvalidate();
    ASSERT_TRUE(map.OnLButtonDown(pt.x, pt.y));
    EXPECT_FALSE(map.m_bGrabbed);
    map.OnLButtonUp(pt.x, pt.y);
    EXPECT_EQ(view(), (std::pair<LONG, LONG>(480, 384)));
    EXPECT_EQ(map.m_rViewRect.left, 480);
    EXPECT_EQ(map.m_rViewRect.bottom, 384 + 433);

    // A press inside the rectangle grabs it 40, 24 from its corner; the view follows the
    // pointer with that offset kept.
    map.CancelInvalidate();
    pt = w.PanelPoint(65, 51);
    ASSERT_TRUE(map.OnLButtonDown(pt.x, pt.y));
    EXPECT_TRUE(map.m_bGrabbed);
    EXPECT_EQ(map.m_ptGrabOffset.x, 40);
    EXPECT_EQ(map.m_ptGrabOffset.y, 24);
    pt = w.PanelPoint(40, 40);
    map.CancelInvalidate();
    map.OnMouseMove(pt.x, pt.y);
    EXPECT_TRUE(map.m_bDragging);
    EXPECT_EQ(view(), (std::pair<LONG, LONG>(280, 296)));
    map.CancelInvalidate();
    map.OnLButtonUp(pt.x, pt.y);
    EXPECT_EQ(view(), (std::pair<LONG, LONG>(280, 296)));
    EXPECT_FALSE(map.m_bGrabbed);
    EXPECT_FALSE(map.m_bDragging);
}

TEST(CUIControlButtonAreaMap, TheViewClampsAtTheAreasEdges)
{
    CAreaMapWorld w;
    ASSERT_NE(w.pArea, nullptr);
    w.Activate();
    CUIControlButtonAreaMap& map = w.Map();
    struct Case {
        const char* pszName;
        POINT ptPanel; // relative to the picture's origin
        LONG x, y;
    };
    // The view reaches the area's size less its own, so the last row and column show.
    const Case aCases[] = {
        {"right of the picture acts as its edge", {300, 119}, 1280 - 800, 960 - 433},
        {"left of it clamps to 0", {-40, 0}, 0, 0},
        {"the bottom right corner", {159, 119}, 480, 527},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        map.CancelInvalidate();
        const POINT pt = w.PanelPoint(c.ptPanel.x, c.ptPanel.y);
        map.OnLButtonClick(pt.x, pt.y);
        LONG x = -1, y = -1;
        w.pArea->m_cViewport.GetViewPosition(x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(CUIControlButtonAreaMap::ClampView(600, 1280, 800), 480);
    EXPECT_EQ(CUIControlButtonAreaMap::ClampView(-5, 1280, 800), 0);
    EXPECT_EQ(CUIControlButtonAreaMap::ClampView(100, 640, 800), 0);
}

TEST(CUIControlButtonAreaMap, AnAreaSmallerThanTheViewShowsItOneUnitLeftAndUp)
{
    CAreaMapWorld w;
    ASSERT_NE(w.pArea, nullptr);
    ASSERT_EQ(w.pArea->m_cViewport.SetViewportRect(RECT{0, 0, 1600, 1200}), 1);
    w.Activate();
    CUIControlButtonAreaMap& map = w.Map();
    EXPECT_EQ(map.m_rViewRect.left, -1);
    EXPECT_EQ(map.m_rViewRect.top, -1);
    map.CancelInvalidate();
    const POINT pt = w.PanelPoint(100, 100);
    map.OnLButtonClick(pt.x, pt.y);
    EXPECT_EQ(map.m_rViewRect.left, 0);
    EXPECT_EQ(map.m_rViewRect.top, 0);
}

TEST(CUIControlButtonAreaMap, FogDarkensEachFrontierCodeInNormalAndDoubleBlocks)
{
    // Tile (1, 1) with its three neighbours right, below and below right, each explored or not
    // as the code asks; every other tile explored.
    struct Case {
        BYTE nCode;
    };
    const BYTE aCodes[] = {15, 7, 13, 11, 14, 3, 0};
    for (BYTE nCode : aCodes) {
        for (int n : {4, 8}) {
            SCOPED_TRACE(std::to_string(nCode) + (n == 8 ? " double" : " normal"));
            CAreaMapOptions options;
            options.nMosaicWidth = 0;
            options.fnExplored = [nCode](int tx, int ty) {
                if (tx == 1 && ty == 1)
                    return (nCode & 0x1) == 0;
                if (tx == 1 && ty == 2)
                    return (nCode & 0x2) == 0;
                if (tx == 2 && ty == 2)
                    return (nCode & 0x4) == 0;
                if (tx == 2 && ty == 1)
                    return (nCode & 0x8) == 0;
                return true;
            };
            CAreaMapWorld w(options);
            ASSERT_NE(w.pArea, nullptr);
            EXPECT_EQ(CUIControlButtonAreaMap::GetFogCode(w.pArea->m_visibility, 1, 1), nCode);
            EXPECT_EQ(FogBlock(w.pArea->m_visibility, 1, 1, n), ReferenceBlock(nCode, n));
        }
    }
}

TEST(CUIControlButtonAreaMap, APictureLargerThanTheVisibilityMapDrawsDarkEdges)
{
    // 200 x 150 pixels over a map of 41 x 31 tiles (164 x 124 pixels): all explored, the rest
    // counts as not explored instead of reaching past the map.
    CAreaMapOptions options;
    options.nMosaicWidth = 200;
    options.nMosaicHeight = 150;
    CAreaMapWorld w(options);
    ASSERT_NE(w.pArea, nullptr);
    w.Activate();
    ASSERT_TRUE(w.Map().HasImage());
    EXPECT_EQ(w.Map().GetImageSize().cx, 200);
    std::vector<POINT> aPoints;
    CUIControlButtonAreaMap::CollectFogPoints(w.pArea->m_visibility, RECT{0, 0, 200, 150}, 4, aPoints);
    std::set<std::pair<LONG, LONG>> dark;
    for (const POINT& pt : aPoints)
        dark.insert({pt.x, pt.y});
    EXPECT_EQ(dark.count({10, 10}), 0u);     // inside the map
    EXPECT_EQ(dark.count({180, 10}), 1u);    // right of it
    EXPECT_EQ(dark.count({10, 140}), 1u);    // below it
    EXPECT_EQ(dark.count({199, 149}), 1u);   // the picture's last pixel
    // The last explored column meets the dark beyond in a triangle (code 8 is none): its
    // tile draws no fog, the next one draws all of it.
    EXPECT_EQ(dark.count({163, 10}), 0u);
    EXPECT_EQ(dark.count({164, 10}), 1u);
    // Nothing is drawn outside the rectangle asked for.
    for (const POINT& pt : aPoints)
        ASSERT_TRUE(pt.x >= 0 && pt.x < 200 && pt.y >= 0 && pt.y < 150);
}

TEST(CUIControlButtonAreaMap, ANightTileDefinitionSharesTheDayPictureByTheAreaFlag)
{
    struct Case {
        const char* pszName;
        uint32_t dwFlags;
        bool bPicture;
    };
    const Case aCases[] = {{"flag 0x40: the name without N", 0x40, true}, {"no flag: its own name", 0, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAreaMapOptions options;
        options.sArea = "AR03N";
        options.sMosaic = "AR03";
        options.dwAreaFlags = c.dwFlags;
        CAreaMapWorld w(options);
        ASSERT_NE(w.pArea, nullptr);
        w.Activate();
        EXPECT_EQ(w.Map().HasImage() == TRUE, c.bPicture);
        // Without a picture clicks do nothing.
        const POINT pt = w.PanelPoint(100, 100);
        EXPECT_EQ(w.Map().OnLButtonDown(pt.x, pt.y) == TRUE, c.bPicture);
    }
}

TEST(CUIControlButtonAreaMap, AFlagOfAnUnexploredPlaceShowsOnceItIsExplored)
{
    // Notes at (100, 100), explored, and at (1100, 800), in the dark east.
    CAreaMapOptions options;
    options.fnExplored = [](int tx, int ty) { return tx < 20; };
    fixtures::AreaNote near, far;
    near.x = near.y = 100;
    near.nStrref = 3000001;
    far.x = 1100;
    far.y = 800;
    far.nStrref = 3000002;
    options.aNotes = {near, far};
    CAreaMapWorld w(options);
    ASSERT_NE(w.pArea, nullptr);
    w.Activate();
    CUIControlButtonAreaMap& map = w.Map();
    ASSERT_EQ(map.GetNoteControls().size(), 2u);
    auto visible = [&](const fixtures::AreaNote& note) {
        const CAreaNoteRecord* pRecord = w.pArea->m_pNotes->FindNoteAtPoint(note.x, note.y);
        const CUIControlButtonMapNote* pFlag = pRecord != nullptr ? map.GetNoteControl(pRecord->m_markerId) : nullptr;
        return pFlag != nullptr && pFlag->m_bVisible;
    };
    EXPECT_TRUE(visible(near));
    EXPECT_FALSE(visible(far));
    w.pArea->m_visibility.SetAllTilesExplored();
    EXPECT_FALSE(visible(far));
    w.screen.UpdateMainPanel();
    EXPECT_TRUE(visible(far));
    // The flags keep their place as the map is shown again.
    const CAreaNoteRecord* pRecord = w.pArea->m_pNotes->FindNoteAtPoint(near.x, near.y);
    const CUIControlButtonMapNote* pFlag = map.GetNoteControl(pRecord->m_markerId);
    const LONG x = pFlag->m_nX;
    w.screen.UpdateMainPanel();
    EXPECT_EQ(pFlag->m_nX, x);
    EXPECT_EQ(x, map.GetImageOrigin().x + pFlag->GetCellPosition().x);
}

TEST(CUIControlButtonAreaMap, APictureThatCannotBeDrawnIsLoggedAndSkipped)
{
    // No video mode is current here: the picture's draw fails, the render says so and draws
    // nothing over it, and the program goes on.
    CAreaMapWorld w;
    ASSERT_NE(w.pArea, nullptr);
    w.Activate();
    CUIControlButtonAreaMap& map = w.Map();
    ASSERT_TRUE(map.HasImage());
    map.GetScreenRect(map.m_rClip);
    EXPECT_FALSE(map.Render(TRUE));
}

TEST(CUIControlButtonAreaMap, AMemberWhoStepsInASessionMovesItsMarker)
{
    CAreaMapWorld w;
    ASSERT_NE(w.pArea, nullptr);
    w.world.SetMode(CTestWorld::Mode::Host);
    w.Activate();
    CUIControlButtonAreaMap& map = w.Map();
    ASSERT_EQ(map.m_aPartyMarkers[1].x, 900);
    CGameSprite* pMember = w.world.Creature(w.world.Game().m_aCharacterIds[1]);
    pMember->JumpToPoint(POINT{1000, 720});
    EXPECT_EQ(map.GetMovedMarkers(), 0x02);
    // One slot is looked at per tick, by the update count: slot 0 leaves slot 1's bit.
    w.world.App().m_nUpdateCount = 6;
    map.OnMouseHover(0);
    EXPECT_EQ(map.GetMovedMarkers(), 0x02);
    w.world.App().m_nUpdateCount = 7;
    map.OnMouseHover(0);
    EXPECT_EQ(map.GetMovedMarkers(), 0);
    EXPECT_EQ(map.m_aPartyMarkers[1].x, 1000);
    EXPECT_EQ(map.m_aPartyMarkers[1].y, 720);
    // Outside a session a step sets nothing.
    w.world.SetMode(CTestWorld::Mode::SinglePlayer);
    pMember->JumpToPoint(POINT{1010, 720});
    EXPECT_EQ(map.GetMovedMarkers(), 0);
    w.world.SetMode(CTestWorld::Mode::SinglePlayer);
}
