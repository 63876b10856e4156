// The world map's picture: the sample's map (tools/sample/worldmap.txt) drawn by
// CScreenWorldMap::RenderMap into the back surface of a headless 32-bit display, the
// control's rectangle compared with the descriptions in tests/Tarsen/screens/reference/: the
// mosaic scrolled, the icons, the names in their colours and the party's marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "sarnic/video/CVidMode.h"
#include "support/ReferenceImage.h"
#include "support/SampleVideo.h"

namespace {

// The colours of the sample's world map art (tools/sample/art.txt).
const std::vector<CReferenceColour> s_aWorldMapColours = {
    {'.', 0x466437, "the land of the map's picture WMBACK"},
    {'~', 0x284678, "the sea along its top"},
    {'=', 0x96825A, "the road north of the town"},
    {'T', 0xC8B478, "the town's icon, WMICONS sequence 0"},
    {'R', 0xA08C64, "the road's icon, WMICONS sequence 1"},
    {'M', 0xF02828, "the party's marker WMDAG"},
    {'_', 0x000000, "black, where the map does not reach"},
};

const char s_szWorldMapReferenceComment[] =
    "# The sample's world map (tools/sample/worldmap.txt) as the world map screen draws it into\n"
    "# its map control (780 x 370 at (10, 10)) on a 32-bit display: the control's size, the hash\n"
    "# of its pixels and a map of one character a block (a colour's mark where the block is all\n"
    "# that colour, + where it mixes them, 1-9 for the share of any other colour: the names).\n"
    "# Written by tests/Tarsen/screens/worldmap/TestCScreenWorldMap_Map.cpp with VKR2_WRITE_REFERENCES=1.\n";

class CScreenWorldMapPictureTest : public ::testing::Test {
protected:
    CScreenWorldMapPictureTest()
        : m_video(&MakeSampleAndInit, 32)
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_video.Ok());
        ASSERT_NE(Game(), nullptr) << "the sample data set was not made";
        ASSERT_TRUE(Game()->m_aWorldMaps[0].Unmarshal(CResRef("WORLDMAP")));
        m_screen.OnGameInit();
    }
    void TearDown() override { App().m_nUpdateCount = 0; }
    CTarsenSarnic& App() { return GameApp(m_video); }
    COrvGame* Game() { return App().GetObjectGame(); }

    // The control's rectangle of the back surface, black first, then drawn whole.
    std::string DrawMap(int nBlock)
    {
        RECT rControl{};
        m_screen.m_pMapControl->GetScreenRect(rControl);
        LONG nPitch = 0;
        BYTE* pPixels = m_video.BackPixels(&nPitch);
        DDPIXELFORMAT format{};
        m_video.Back()->GetPixelFormat(&format);
        const int nBytes = (int)format.dwRGBBitCount / 8;
        for (LONG y = rControl.top; y < rControl.bottom; ++y)
            std::fill(pPixels + (size_t)y * (size_t)nPitch + (size_t)rControl.left * (size_t)nBytes,
                      pPixels + (size_t)y * (size_t)nPitch + (size_t)rControl.right * (size_t)nBytes, (BYTE)0);
        const RECT rAll{0, 0, rControl.right - rControl.left, rControl.bottom - rControl.top};
        EXPECT_TRUE(m_screen.RenderMap(rAll));
        return DescribePicture(ReadSurfaceRGB(m_video.Back(), rControl), rAll.right, rAll.bottom, nBlock,
                               s_aWorldMapColours);
    }

    CVideoFixture m_video;
    CScreenWorldMap m_screen;
};

} // namespace

TEST_F(CScreenWorldMapPictureTest, RenderMapMatchesTheReferences)
{
    CWorldMap& map = Game()->m_aWorldMaps[0];
    DWORD nTown = 0, nRoad = 0;
    ASSERT_TRUE(map.FindArea(0, CResRef("AR0100"), nTown));
    ASSERT_TRUE(map.FindArea(0, CResRef("AR0200"), nRoad));
    const LONG nWayBack = (LONG)map.FindLinkToArea(0, nRoad, nTown);
    ASSERT_NE(nWayBack, (LONG)CWORLDMAP_NO_INDEX);
    struct Case {
        const char* pszName;
        LONG nLink;        // the link the party stands on, -1 in the town
        bool bScroll;      // the view moved after opening
        POINT ptScroll;    // asked for; the view clamps it
        LONG nViewY;       // where the view's top stands on the map (its left is always 0)
        LONG nHighlight;   // the area under the pointer, pulsing
        LONG nPressed;     // the area pressed, white
        DWORD nUpdate;     // the pulse's step
        DWORD dwRoadFlags; // the road's flags on the map (the sample's are visible and reachable)
    };
    const Case aCases[] = {
        // Opened in the town: the view centres on the marker as far as the map allows (its
        // last row, 480 - 370), the road's name pulses in its darkest shade.
        {"CScreenWorldMap_Town", -1, false, POINT{0, 0}, 110, (LONG)nRoad, -1, 0, 0x5},
        // Stopped on the way back: the marker halfway along the link, the town pressed, the view
        // dragged past the map's top-left corner, which it stops at.
        {"CScreenWorldMap_WayBack", nWayBack, true, POINT{-50, -300}, 0, -1, (LONG)nTown, 6, 0x5},
        // The road reachable but no longer visible: neither its icon nor its name is drawn.
        {"CScreenWorldMap_RoadUnseen", -1, false, POINT{0, 0}, 110, -1, -1, 0, 0x4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_screen.m_cCurrentArea = CResRef("AR0100");
        map.GetArea(0, nRoad).m_dwFlags = c.dwRoadFlags;
        Game()->m_nWorldMapTravelEntry = c.nLink;
        m_screen.SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, 4, TRUE);
        ASSERT_NE(m_screen.m_pMapControl, nullptr);
        if (c.bScroll)
            m_screen.SetScrollPosition(c.ptScroll);
        EXPECT_EQ(m_screen.m_ptScroll.x, 0);
        EXPECT_EQ(m_screen.m_ptScroll.y, c.nViewY);
        m_screen.m_nHighlightArea = c.nHighlight;
        m_screen.m_nPressedArea = c.nPressed;
        m_screen.m_bPressedOver = c.nPressed != -1 ? 1 : 0;
        App().m_nUpdateCount = c.nUpdate;
        const std::string sPicture = DrawMap(10);
        EXPECT_EQ(sPicture.find("\nmap\n") != std::string::npos &&
                      sPicture.find('R', sPicture.find("\nmap\n")) != std::string::npos,
                  (c.dwRoadFlags & CWORLDMAPAREA_FLAGS_VISIBLE) != 0)
            << "the road's icon";
        ExpectMatchesReference(sPicture, c.pszName, s_szWorldMapReferenceComment);
        m_screen.CloseMap(TRUE);
    }
    Game()->m_nWorldMapTravelEntry = -1;
    map.GetArea(0, nRoad).m_dwFlags = 0x5;
}
