// The pictures of tiled objects and doors: the cells of their door entry show the tile of
// their state at the next frame (read back from the drawn surface and from the cells' state
// words), their walls switch, and the area's overlay list holds them while they stand there.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameTiledObject.h"
#include "Tarsen/areas/CTiledObject.h"
#include "Tarsen/res/CResWED.h"
#include "sarnic/core/CByteReader.h"
#include "support/DrawnArea.h"

namespace {

constexpr uint16_t CELL = 41; // (1, 1): world pixels (64, 64)-(127, 127)
constexpr int CELL_X = 90, CELL_Y = 100;

fixtures::AreaObject Bridge(uint32_t dwFlags, const std::string& sEntry = "BRIDGE")
{
    fixtures::AreaObject o;
    o.kind = fixtures::AreaObjectKind::Tiled;
    o.sName = "Bridge";
    o.sResource = sEntry;
    o.dwFlags = dwFlags;
    o.bPointLists = true;
    o.aPointLists[0] = {{3, 4}};
    o.aPointLists[1] = {{10, 11}};
    return o;
}

// Walls 0 and 1 of the tile definition are the entry's first and second list.
fixtures::WedDoorEntry Entry(const std::string& sName, bool bNoSecondList = false)
{
    fixtures::WedDoorEntry entry{sName, 0, {CELL}, {0}, {0}};
    entry.bNoClosedList = bNoSecondList;
    return entry;
}

struct CPictures : CDrawnArea {
    CPictures(const fixtures::AreaObject& o, const fixtures::WedDoorEntry& entry)
    {
        fixtures::AreaFile area;
        area.aObjects.push_back(o);
        LoadDrawn(area, {entry}, "AR0100", {CELL});
    }
    WORD CellState() { return CByteReader::U16At(pArea->GetWED()->GetTilemapEntryByIndex(0, CELL) + 8); }
    bool WallOff(DWORD nPolygon)
    {
        return (pArea->GetWED()->GetPolygon(nPolygon)[8] & CTiledObject::POLYGON_INACTIVE) != 0;
    }
    DWORD CellPixel()
    {
        Frame();
        return Pixel(CELL_X, CELL_Y);
    }
};

// The tile's colour as drawn: the area's light may take each channel down by one.
::testing::AssertionResult Shows(DWORD dwPixel, DWORD rgb)
{
    for (int i = 0; i < 3; ++i) {
        const int nDrawn = (int)((dwPixel >> (8 * i)) & 0xFF), nTile = (int)((rgb >> (8 * i)) & 0xFF);
        if (nDrawn > nTile || nDrawn < nTile - 1)
            return ::testing::AssertionFailure() << std::hex << dwPixel << " is not tile colour " << rgb;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(CTiledObject, TiledObjectShowsTheTilesAndWallsOfItsState)
{
    for (uint32_t dwFlags : {0u, 1u}) {
        SCOPED_TRACE(dwFlags);
        CPictures w(Bridge(dwFlags), Entry("BRIDGE"));
        CGameTiledObject* pTiled = w.First<CGameTiledObject>();
        ASSERT_NE(pTiled, nullptr);
        EXPECT_EQ(pTiled->m_overlay.m_nDoorEntry, 0);
        ASSERT_EQ(w.pArea->m_tiledObjects.size(), 1u);
        EXPECT_EQ(w.pArea->m_tiledObjects[0], &pTiled->m_overlay);
        // Bound in the primary arrangement: the first list's walls on, the second's off.
        EXPECT_FALSE(w.WallOff(0));
        EXPECT_TRUE(w.WallOff(1));
        auto expectShown = [&](bool bSecondary) {
            EXPECT_TRUE(Shows(w.CellPixel(), bSecondary ? DRAWNAREA_SECONDARY : DRAWNAREA_GROUND));
            EXPECT_TRUE(Shows(w.Pixel(20, 20), DRAWNAREA_GROUND)); // a cell of no entry
            EXPECT_EQ(pTiled->m_overlay.m_nCurrentState,
                      bSecondary ? CTiledObject::STATE_SECONDARY : CTiledObject::STATE_PRIMARY);
            EXPECT_EQ(w.WallOff(0), bSecondary);
            EXPECT_EQ(w.WallOff(1), !bSecondary);
            EXPECT_EQ(w.Blocked(3, 4), !bSecondary);
            EXPECT_EQ(w.Blocked(10, 11), bSecondary);
        };
        const bool bStart = dwFlags != 0;
        expectShown(bStart);
        pTiled->Toggle();
        // The picture waits for the next frame.
        EXPECT_EQ(pTiled->m_overlay.m_nCurrentState,
                  bStart ? CTiledObject::STATE_SECONDARY : CTiledObject::STATE_PRIMARY);
        expectShown(!bStart);
        EXPECT_EQ(w.CellState(), bStart ? CTiledObject::STATE_PRIMARY : CTiledObject::STATE_SECONDARY);
        pTiled->Toggle();
        expectShown(bStart);
    }
}

TEST(CTiledObject, NewDefinitionsBindAgainAndTakeTheStateAtTheNextFrame)
{
    CPictures w(Bridge(1), Entry("BRIDGE"));
    CGameTiledObject* pTiled = w.First<CGameTiledObject>();
    ASSERT_NE(pTiled, nullptr);
    EXPECT_TRUE(Shows(w.CellPixel(), DRAWNAREA_SECONDARY));
    w.pArea->SetWED(w.pArea->GetWED());
    EXPECT_EQ(pTiled->m_overlay.m_nCurrentState, CTiledObject::STATE_PRIMARY);
    EXPECT_EQ(pTiled->m_overlay.m_nRequestedState, CTiledObject::STATE_SECONDARY);
    EXPECT_FALSE(w.WallOff(0));
    EXPECT_TRUE(Shows(w.CellPixel(), DRAWNAREA_SECONDARY));
    EXPECT_TRUE(w.WallOff(0));
    EXPECT_EQ(pTiled->m_overlay.m_nCurrentState, CTiledObject::STATE_SECONDARY);
}

TEST(CTiledObject, AnEntryTheDefinitionLacksLeavesThePictureAlone)
{
    CPictures w(Bridge(0, "NOSUCH"), Entry("BRIDGE"));
    CGameTiledObject* pTiled = w.First<CGameTiledObject>();
    ASSERT_NE(pTiled, nullptr);
    EXPECT_EQ(pTiled->m_overlay.m_nDoorEntry, -1);
    EXPECT_TRUE(w.Blocked(3, 4));
    pTiled->Toggle();
    EXPECT_TRUE(Shows(w.CellPixel(), DRAWNAREA_GROUND));
    EXPECT_EQ(w.CellState(), 0);
    EXPECT_TRUE(w.Blocked(10, 11));
}

TEST(CTiledObject, ASecondListOf65535IsEmpty)
{
    // The empty list points at the first one: read as 65535 walls it would switch those.
    CPictures w(Bridge(0), Entry("BRIDGE", true));
    CGameTiledObject* pTiled = w.First<CGameTiledObject>();
    ASSERT_NE(pTiled, nullptr);
    EXPECT_FALSE(w.WallOff(0));
    pTiled->Toggle();
    w.Frame();
    EXPECT_TRUE(w.WallOff(0));
    pTiled->Toggle();
    w.Frame();
    EXPECT_FALSE(w.WallOff(0));
}

TEST(CTiledObject, DoorShowsItsClosedPictureAndLeavesTheListWithTheArea)
{
    fixtures::AreaObject o;
    o.kind = fixtures::AreaObjectKind::Door;
    o.sName = "Gate";
    o.sResource = "DOOR01";
    o.dwFlags = CGameDoor::FLAG_OPEN;
    CPictures w(o, Entry("DOOR01"));
    CGameDoor* pDoor = w.First<CGameDoor>();
    ASSERT_NE(pDoor, nullptr);
    ASSERT_EQ(w.pArea->m_tiledObjects.size(), 1u);
    EXPECT_TRUE(Shows(w.CellPixel(), DRAWNAREA_GROUND)); // open: the primary picture
    pDoor->SetDoorState(0, 0, 0, 0);
    EXPECT_TRUE(Shows(w.CellPixel(), DRAWNAREA_SECONDARY));
    EXPECT_EQ(w.CellState(), CTiledObject::STATE_SECONDARY);
    pDoor->SetDoorState(1, CGameDoor::FLAG_OPEN, 0, 0);
    EXPECT_TRUE(Shows(w.CellPixel(), DRAWNAREA_GROUND));
    pDoor->RemoveFromArea();
    EXPECT_TRUE(w.pArea->m_tiledObjects.empty());
}
