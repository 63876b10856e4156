// Tiled objects block the search-map cells of their state and swap them when toggled.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameTiledObject.h"
#include "support/LoadedArea.h"

TEST(CGameTiledObject, BlocksTheCellsOfItsStateAndSwapsThem)
{
    // Starting from both flag values shows that the loaded state decides which cells are blocked
    // first, and that toggling works from either side.
    for (uint32_t dwFlags : {0u, 1u}) {
        SCOPED_TRACE(dwFlags);
        fixtures::AreaObject o;
        o.kind = fixtures::AreaObjectKind::Tiled;
        o.sName = "Bridge";
        o.sResource = "NOSUCH"; // the tile definition has no such entry: it still blocks
        o.dwFlags = dwFlags;
        o.bPointLists = true;
        // List 0 holds the primary state's cells and list 1 the secondary's. They share no cell,
        // so a cell left blocked after a swap is noticed.
        o.aPointLists[0] = {{3, 4}, {4, 4}};
        o.aPointLists[1] = {{10, 11}};
        fixtures::AreaFile area;
        area.aObjects.push_back(o);
        CLoadedArea w;
        ASSERT_NE(w.Load(area), nullptr);
        CGameTiledObject* pTiled = w.First<CGameTiledObject>();
        ASSERT_NE(pTiled, nullptr);
        const bool bSecondary = dwFlags != 0;
        // Checks both lists at once: one state's cells must be blocked and the other's free, with
        // the overlay asked for the same state.
        auto expectState = [&](bool bSecondaryNow) {
            EXPECT_EQ(w.Blocked(3, 4), !bSecondaryNow);
            EXPECT_EQ(w.Blocked(4, 4), !bSecondaryNow);
            EXPECT_EQ(w.Blocked(10, 11), bSecondaryNow);
            EXPECT_EQ(pTiled->m_overlay.m_nRequestedState,
                      bSecondaryNow ? CGameTiledObject::STATE_SECONDARY : CGameTiledObject::STATE_PRIMARY);
        };
        expectState(bSecondary);
        pTiled->Toggle();
        expectState(!bSecondary);
        // A second toggle must restore the first state completely.
        pTiled->Toggle();
        expectState(bSecondary);
    }
}
