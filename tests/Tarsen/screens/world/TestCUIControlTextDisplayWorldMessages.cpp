// The world screen's message window of the dialogue panel: reply picks with their guard, and
// highlighting only for the player whose conversation it is.
#include <gtest/gtest.h>

#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/world/CUIControlTextDisplayWorldMessages.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/WorldScreenFixture.h"

namespace {

// Feeds picks and highlights straight into the message window and reads the outcome from
// m_cDialog.m_nChosenReply and GetHighlightedItem. CDialogWindow builds a fresh world and screen,
// takes control 1 of the dialogue panel and makes it the screen's message display. Its tick source
// reads nNow, so a test moves time on by adding to that field. The tests set m_bOwnDialog
// themselves before they pick or highlight, since it tells the window whose conversation is open.
struct CDialogWindow {
    CDialogWindow()
    {
        // The lambda keeps this and reads nNow when called; the destructor drops it before the
        // members go.
        world.App().m_fnWorldTickCount = [this] { return nNow; };
        pWindow = dynamic_cast<CUIControlTextDisplayWorldMessages*>(
            fixture.m_screen.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_DIALOG)->GetControl(1));
        EXPECT_NE(pWindow, nullptr);
        // The state of the display in use is copied before the pointer moves to this window, so
        // the switch loses nothing.
        pWindow->CopyDisplayState(fixture.m_screen.m_pMessageDisplay);
        fixture.m_screen.m_pMessageDisplay = pWindow;
    }
    ~CDialogWindow() { world.App().m_fnWorldTickCount = nullptr; }

    CTestWorld world;
    CWorldScreenFixture fixture{world};
    CScreenWorld& screen = fixture.m_screen;
    CUIControlTextDisplayWorldMessages* pWindow = nullptr;
    DWORD nNow = 50000;
};

} // namespace

TEST(CUIControlTextDisplayWorldMessages, PicksWithinTheGuardAreOnePick)
{
    struct Case {
        const char* pszName;
        DWORD nGap;
        LONG nChosen;
    };
    const Case aCases[] = {
        {"300 ms apart: the first", 300, 2},
        {"600 ms apart: still the first", 600, 2},
        {"700 ms apart: the second", 700, 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDialogWindow w;
        w.screen.m_bOwnDialog = 1;
        w.pWindow->OnItemSelected(2);
        EXPECT_EQ(w.screen.m_cDialog.m_nChosenReply, 2);
        // The picks fall at 50000 and then at 50300, 50600 or 50700, so the guard ends somewhere
        // above 600 and at or below 700 ms.
        w.nNow += c.nGap;
        w.pWindow->OnItemSelected(3);
        EXPECT_EQ(w.screen.m_cDialog.m_nChosenReply, c.nChosen);
        // A line without a reply clears the choice at once.
        w.pWindow->OnItemSelected(-1);
        EXPECT_EQ(w.screen.m_cDialog.m_nChosenReply, -1);
    }
}

TEST(CUIControlTextDisplayWorldMessages, AnotherPlayersConversationIsOnlyShown)
{
    CDialogWindow w;
    const POSITION pos = w.screen.DisplayText("Guard", "Halt!", 0xFF, 0xFF, 1, FALSE);
    ASSERT_NE(pos, nullptr);
    w.world.Game().m_nInteractionMode = 0x182;
    w.screen.m_bOwnDialog = 0;
    // Compared with the value found here, so the test does not depend on how a new dialogue
    // starts.
    const LONG nBefore = w.screen.m_cDialog.m_nChosenReply;
    w.pWindow->OnItemSelected(1);
    EXPECT_EQ(w.screen.m_cDialog.m_nChosenReply, nBefore);
    w.pWindow->HighlightItem(pos);
    EXPECT_EQ(w.pWindow->GetHighlightedItem(), nullptr);
    // This player's own conversation lights the line under the mouse and clears it again.
    w.world.Game().m_nInteractionMode = 0x502;
    w.screen.m_bOwnDialog = 1;
    w.pWindow->HighlightItem(pos);
    EXPECT_EQ(w.pWindow->GetHighlightedItem(), pos);
    w.pWindow->ClearHighlight();
    EXPECT_EQ(w.pWindow->GetHighlightedItem(), nullptr);
}
