// The side bar's clock: where a click pauses, and the frame the world clock gives.
#include <gtest/gtest.h>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButtonClock.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/MessageWindow.h"
#include "support/SideBarScreens.h"
#include "support/UIFixture.h"
#include "support/WorldScreenFixture.h"

// The clock belongs to the world screen's panel 0, and the pause is read from the world screen
// too, whichever screen is being shown. Every case builds a new world, so a pause from one case
// cannot reach the next.
TEST(CUIControlButtonClock, PausesOnTheWorldInventoryAndMapScreensOnly)
{
    struct Case {
        const char* pszName;
        int nScreen; // 0 world, 1 inventory, 2 area map, 3 journal, 4 spellbook
        bool bPauses;
    };
    const Case aCases[] = {
        {"world", 0, true},      {"inventory", 1, true},  {"area map", 2, true},
        {"journal", 3, false},   {"spellbook", 4, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        AddMessageWindowFont(world);
        AddPauseTexts(world);
        CWorldScreenFixture fixture(world);
        CSideBarScreens screens(world.App());
        // The order must match the numbers in nScreen, which index this array.
        CEngine* apScreens[] = {&fixture.m_screen, world.App().m_pScreenInventory, world.App().m_pScreenMap,
                                world.App().m_pScreenJournal, world.App().m_pScreenSpellbook};
        screens.Show(apScreens[c.nScreen]);
        auto* pClock = dynamic_cast<CUIControlButtonClock*>(fixture.m_screen.m_cUIManager.GetPanel(0)->GetControl(10));
        ASSERT_NE(pClock, nullptr);
        // The click handler is called directly, so no press, capture or hit test comes into it.
        pClock->OnLButtonClick(0, 0);
        EXPECT_EQ(fixture.m_screen.m_bPaused, c.bPauses ? 1 : 0);
    }
}

TEST(CUIControlButtonClock, TurnsWithTheWorldClock)
{
    CTestWorld world;
    AddMessageWindowFont(world);
    // One sequence of 24 frames, one for each value the clock frame can take.
    EXPECT_TRUE(world.Resources().Add("CGEAR.BAM", SolidCell(1, 24, 8, 8, 0, 0, {0x808080})));
    CWorldScreenFixture fixture(world);
    auto* pClock = dynamic_cast<CUIControlButtonClock*>(fixture.m_screen.m_cUIManager.GetPanel(0)->GetControl(10));
    ASSERT_NE(pClock, nullptr);
    // The time is cut to 16 bits before the remainder by 24 is taken: 65541 becomes 5 and gives
    // frame 5, while the full number would give 21. 65535 still fits and gives 15.
    const struct {
        DWORD nTime;
        WORD nFrame;
    } aCases[] = {{0, 0}, {23, 23}, {24, 0}, {65536 + 5, 5}, {65535, 65535 % 24}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nTime);
        world.Game().m_worldTime.m_gameTime = c.nTime;
        EXPECT_EQ(pClock->GetClockFrame(), c.nFrame);
    }
}
