// Trigger regions drawn: the outline of a shown region over its translucent fill, read back
// from a drawn frame.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameTrigger.h"
#include "support/DrawnArea.h"

// Draws one area before and after setting m_bShowRegions, so the first frame supplies the ground
// pixel that the fill's blend is checked against.
TEST(CGameTrigger_Pointer, ShownRegionIsFilledThenOutlined)
{
    fixtures::AreaObject region;
    region.kind = fixtures::AreaObjectKind::Trigger;
    region.sName = "Pit";
    region.nTriggerKind = CGameTrigger::KIND_INFO;
    region.bPointLists = true;
    region.aPointLists[0] = {{300, 300}, {360, 300}, {360, 340}, {300, 340}};
    region.trigger.bWritten = true;
    // Left, top, right, bottom: the extremes of the four points above.
    const uint16_t aBox[4] = {300, 300, 360, 340};
    std::copy(aBox, aBox + 4, region.trigger.aBox);
    CDrawnArea w;
    fixtures::AreaFile area;
    area.aObjects.push_back(region);
    w.LoadDrawn(area);
    CGameTrigger* pRegion = w.First<CGameTrigger>();
    ASSERT_NE(pRegion, nullptr);
    w.Frame();
    const DWORD dwGround = w.Pixel(330, 320);
    w.world.Game().m_bShowRegions = 1;
    w.Frame();
    // y = 300 is the region's top edge, so the outline colour shows unblended.
    EXPECT_EQ(w.Pixel(330, 300), w.Stored(0xFF0000));
    EXPECT_EQ(w.Pixel(330, 320), w.Blended(0xFF0000, dwGround));
    // Ten pixels past the right edge at 360; comparing with dwGround needs the same ground colour
    // at both points.
    EXPECT_EQ(w.Pixel(370, 320), dwGround);
}
