// The side bar's party-AI switch: where a click flips the flag, its tooltip, its message on the world screen
// and the frame it shows.
#include <gtest/gtest.h>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/TlkWriter.h"
#include "support/MessageWindow.h"
#include "support/SideBarScreens.h"
#include "support/WorldScreenFixture.h"

namespace {

// The switch's two texts in a talk table of their own.
void AddPartyAITexts(CTestWorld& world)
{
    // The table starts at 15917, so the text for off gets that number and the text for on gets
    // 15918. A failed ASSERT leaves only this helper; the calling test runs on.
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    ASSERT_TRUE(
        fixtures::ParseTlkTable("at 15917\ntext - 0 0 Party AI off\ntext - 0 0 Party AI on\n", aEntries, &sError))
        << sError;
    // The talk file is written one level above the resource folder, apart from the resources
    // themselves.
    const std::string sTlk = world.Resources().Folder().Path() + "../partyai.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
}

} // namespace

// The button is always the world screen's control 14; only the screen being shown changes. The
// flag flips on three screens, but the message appears on the world screen alone.
TEST(CUIControlButtonPartyAI, FlipsOnTheWorldInventoryAndMapScreensOnly)
{
    struct Case {
        const char* pszName;
        int nScreen; // 0 world, 1 inventory, 2 area map, 3 journal
        bool bFlips;
        bool bSays;
    };
    const Case aCases[] = {
        {"world", 0, true, true},
        {"inventory", 1, true, false},
        {"area map", 2, true, false},
        {"journal: only a redraw", 3, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new world for each case starts with the flag on and with its own message log.
        CTestWorld world;
        AddMessageWindowFont(world);
        AddPartyAITexts(world);
        CWorldScreenFixture fixture(world);
        CSideBarScreens screens(world.App());
        CEngine* apScreens[] = {&fixture.m_screen, world.App().m_pScreenInventory, world.App().m_pScreenMap,
                                world.App().m_pScreenJournal};
        // The screen must be shown before the click, as the click's effect depends on it.
        screens.Show(apScreens[c.nScreen]);
        auto* pButton =
            dynamic_cast<CUIControlButtonPartyAI*>(fixture.m_screen.m_cUIManager.GetPanel(0)->GetControl(14));
        ASSERT_NE(pButton, nullptr);
        COrvGame& game = world.Game();
        ASSERT_TRUE(game.m_bPartyAI);
        EXPECT_EQ(pButton->m_nToolTip, CUICONTROLBUTTONPARTYAI_ON);
        EXPECT_EQ(pButton->m_nKeyMap1, 27);
        // The log may already hold lines, so the messages are counted from here.
        const LONG nLines = fixture.Log().GetItemCount();
        for (int nClick = 1; nClick <= 2; ++nClick) {
            // Clearing the count first means that a value above 0 afterwards comes from this
            // click, also on the journal, where nothing else changes.
            pButton->m_nRenderCount = 0;
            pButton->OnLButtonClick(0, 0);
            // The flag starts on, so the first click turns it off and the second on again. Where
            // clicks do not flip it, it stays on.
            const bool bOn = c.bFlips ? nClick == 2 : true;
            EXPECT_EQ(game.m_bPartyAI, bOn ? TRUE : FALSE);
            EXPECT_EQ(pButton->m_nToolTip, bOn ? CUICONTROLBUTTONPARTYAI_ON : CUICONTROLBUTTONPARTYAI_OFF);
            EXPECT_GT(pButton->m_nRenderCount, 0);
            // On the world screen the log grows by one line a click, to nLines + 1 and then nLines
            // + 2; elsewhere it stays at nLines.
            EXPECT_EQ(fixture.Log().GetItemCount(), nLines + (c.bSays ? nClick : 0));
        }
    }
}
