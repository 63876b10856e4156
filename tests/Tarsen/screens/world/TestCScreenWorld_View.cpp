// The world screen's message window and viewport: long entries move the log to the command
// panel, hiding the interface gives the area the screen and back, the world clock's hook,
// and the gold and chat edits of the bottom panels.
#include <gtest/gtest.h>

#include <string>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "support/LoadedArea.h"
#include "support/MessageWindow.h"
#include "support/WorldScreenFixture.h"

namespace {

// A loaded, visible area under the world screen of a started game, with the pause texts.
struct CViewWorld {
    CViewWorld()
    {
        loaded.Add("GUIW08.SNU", WorldScreenPanelFile("08"));
        AddMessageWindowFont(loaded.world);
        pArea = loaded.Load(fixtures::AreaFile{}, "AR0100");
        EXPECT_NE(pArea, nullptr);
        fixture.Start(false);
        AddPauseTexts(loaded.world);
        loaded.world.Game().m_pVisibleArea = pArea;
        loaded.world.Game().m_worldTime.m_active = 1;
    }
    CUIPanel* Panel(DWORD nId) { return screen.m_cUIManager.GetPanel(nId); }
    LONG ViewY()
    {
        LONG x = 0, y = 0;
        pArea->m_cViewport.GetViewPosition(x, y);
        return y;
    }

    CLoadedArea loaded;
    CGameArea* pArea = nullptr;
    CWorldScreenFixture fixture{loaded.world, false};
    CScreenWorld& screen = fixture.m_screen;
};

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

} // namespace

TEST(CScreenWorld, OnlyEntriesOfMoreThanTwoLinesMoveTheLogAndTheViewport)
{
    struct Case {
        const char* pszName;
        DWORD nText;
        bool bDialogOpen; // the dialogue panel in the command panel's place
        bool bMoves;
    };
    const Case aCases[] = {
        {"one line", PAUSETEXTS_ONE_LINE, false, false},
        {"two lines", PAUSETEXTS_TWO_LINES, false, false},
        {"three lines, command panel up", PAUSETEXTS_THREE_LINES, false, true},
        {"three lines, dialogue panel open", PAUSETEXTS_THREE_LINES, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CViewWorld w;
        CScreenWorld& screen = w.screen;
        CUIControlTextDisplay* pCommandLog = dynamic_cast<CUIControlTextDisplay*>(w.Panel(0)->GetControl(1));
        CUIControlTextDisplay* pDialogLog = dynamic_cast<CUIControlTextDisplay*>(w.Panel(7)->GetControl(1));
        ASSERT_NE(pDialogLog, nullptr);
        // The log sits on the dialogue panel, as a conversation leaves it.
        pDialogLog->CopyDisplayState(pCommandLog);
        screen.m_pMessageDisplay = pDialogLog;
        if (c.bDialogOpen)
            w.Panel(0)->SetEnabled(FALSE);
        w.pArea->m_cViewport.SetViewportRect(g_rViewportLayout[3]);
        screen.m_nViewportCountdown = 0;
        const POSITION pos = screen.DisplayText("Hero", FetchString(c.nText), 0xFF, 0xFF, -1, FALSE);
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(pDialogLog->GetItemLineCount(pos), c.nText + 1);
        EXPECT_EQ(screen.m_pMessageDisplay, c.bMoves ? pCommandLog : pDialogLog);
        EXPECT_EQ(screen.m_nViewportCountdown, c.bMoves ? 2 : 0);
        if (!c.bMoves)
            continue;
        // The command panel's log shows the same list with the new entry on top, and the next
        // two update passes give every loaded area the default viewport.
        EXPECT_EQ(pCommandLog->m_posTopString, pos);
        EXPECT_FALSE(screen.m_bViewportForce);
        w.fixture.Tick(2);
        EXPECT_TRUE(SameRect(w.pArea->m_cViewport.GetViewportRect(), g_rViewportLayout[2]));
        EXPECT_EQ(screen.m_nViewportCountdown, 0);
    }
}

TEST(CScreenWorld, NoGameInProgressShowsNoMessage)
{
    CViewWorld w;
    w.loaded.world.Game().m_bGameRunning = 0;
    EXPECT_EQ(w.screen.DisplayText("Hero", "Hello", 0, 0, -1, FALSE), nullptr);
    EXPECT_EQ(w.screen.DisplayTextDefault("Hero", "Hello", -1, FALSE), nullptr);
    EXPECT_EQ(w.fixture.Log().GetItemCount(), 0);
}

TEST(CScreenWorld, HidingTheInterfaceGivesTheAreaTheScreenAndBack)
{
    CViewWorld w;
    CScreenWorld& screen = w.screen;
    const RECT rBefore{0, 40, 800, 433};
    w.pArea->m_cViewport.SetViewportRect(rBefore);
    w.pArea->m_cViewport.SetViewPosition(300, 300, TRUE);
    RECT rNow;
    screen.GetViewportRect(rNow);
    EXPECT_TRUE(SameRect(rNow, rBefore));
    // Hidden: the full screen, the view moved so that the picture stays; a second hide is nothing.
    screen.HideInterface();
    EXPECT_TRUE(screen.IsInterfaceHidden());
    screen.GetViewportRect(rNow);
    EXPECT_TRUE(SameRect(rNow, g_rViewportLayout[VIEWPORT_LAYOUT_RECTS - 1]));
    EXPECT_EQ(w.ViewY(), 300 - 40);
    screen.HideInterface();
    EXPECT_EQ(w.ViewY(), 300 - 40);
    w.fixture.Tick(2);
    EXPECT_TRUE(SameRect(w.pArea->m_cViewport.GetViewportRect(), g_rViewportLayout[VIEWPORT_LAYOUT_RECTS - 1]));
    // Shown again: the rectangle and the view as they were; showing a shown one is nothing.
    screen.UnhideInterface();
    EXPECT_FALSE(screen.IsInterfaceHidden());
    w.fixture.Tick(2);
    EXPECT_TRUE(SameRect(w.pArea->m_cViewport.GetViewportRect(), rBefore));
    EXPECT_EQ(w.ViewY(), 300);
    screen.UnhideInterface();
    EXPECT_EQ(w.ViewY(), 300);
    EXPECT_EQ(screen.m_nViewportCountdown, 0);

    // Pausing while hidden shows the interface; unpausing hides it again.
    screen.HideInterface();
    EXPECT_EQ(screen.TogglePauseGame(1, 1, 0), CSCREENWORLD_PAUSE_CHANGED);
    EXPECT_FALSE(screen.IsInterfaceHidden());
    EXPECT_EQ(screen.m_nHideInterfaceCount, 1);
    EXPECT_EQ(screen.TogglePauseGame(1, 1, 0), CSCREENWORLD_PAUSE_CHANGED);
    EXPECT_TRUE(screen.IsInterfaceHidden());
    EXPECT_EQ(screen.m_nHideInterfaceCount, 0);
    // A pause while shown leaves nothing to redo.
    screen.UnhideInterface();
    screen.TogglePauseGame(1, 1, 0);
    screen.TogglePauseGame(1, 1, 0);
    EXPECT_FALSE(screen.IsInterfaceHidden());
}

TEST(CScreenWorld, TheViewportIsTheOverrideThenTheAreasThenTheDefault)
{
    CViewWorld w;
    CScreenWorld& screen = w.screen;
    RECT rNow;
    w.loaded.world.Game().m_pVisibleArea = nullptr;
    screen.m_nViewportCountdown = 0;
    screen.GetViewportRect(rNow);
    EXPECT_TRUE(SameRect(rNow, g_rViewportLayout[2]));
    w.loaded.world.Game().m_pVisibleArea = w.pArea;
    w.pArea->m_cViewport.SetViewportRect(g_rViewportLayout[3]);
    screen.GetViewportRect(rNow);
    EXPECT_TRUE(SameRect(rNow, g_rViewportLayout[3]));
    screen.SetViewportRect(1, 2, 300, 400, TRUE);
    EXPECT_EQ(screen.m_nViewportCountdown, 2);
    EXPECT_TRUE(screen.m_bViewportForce);
    screen.GetViewportRect(rNow);
    EXPECT_TRUE(SameRect(rNow, RECT{1, 2, 300, 400}));
}

namespace {

// The session's chat edits of panels 19, 21 and 22, and the portraits of 19 and 21, for the
// sample's panel file: their own classes come with the chat and the session screens.
const CGameControlRow s_aChatEditRows[] = {
    {"GUIW08", 19, 21, 5, 5, &BuildGameControl<CUIControlEdit>},
    {"GUIW08", 22, 22, 3, 3, &BuildGameControl<CUIControlEdit>},
};

} // namespace

TEST(CScreenWorld, ChatEditsHandTheirTextOverAndTheGoldShows)
{
    AddGameControlRows(s_aChatEditRows, (int)std::size(s_aChatEditRows));
    {
        CLoadedArea loaded;
        loaded.world.SetMode(CTestWorld::Mode::Host);
        loaded.Add("GUIW08.SNU", WorldScreenPanelFile("08"));
        AddMessageWindowFont(loaded.world);
        loaded.Load(fixtures::AreaFile{}, "AR0100");
        CWorldScreenFixture fixture(loaded.world, false);
        fixture.Start(false);
        CScreenWorld& screen = fixture.m_screen;
        CUIManager& manager = screen.m_cUIManager;
        auto edit = [&](DWORD nPanel, DWORD nControl) {
            return dynamic_cast<CUIControlEdit*>(manager.GetPanel(nPanel)->GetControl(nControl));
        };
        ASSERT_NE(edit(22, 3), nullptr);
        ASSERT_NE(edit(19, 5), nullptr);
        // The command panel's edit goes to the next screen and comes back with the focus.
        screen.SetChatHandOver("half a li", TRUE);
        CString sText;
        BOOL bFocus = FALSE;
        screen.GetChatHandOver(sText, bFocus);
        EXPECT_STREQ(sText, "half a li");
        EXPECT_TRUE(bFocus);
        // A swap of panels carries the text and the focus.
        screen.CopyChatEditText(22, 19);
        EXPECT_STREQ(edit(19, 5)->GetText(), "half a li");
        EXPECT_EQ(manager.m_pCapture, edit(19, 5));
        screen.CopyChatEditText(7, 21); // a panel without an edit gives the empty text
        EXPECT_STREQ(edit(21, 5)->GetText(), "");
        // Clearing shows a hidden interface and empties the command panel's edit.
        manager.GetPanel(22)->SetEnabled(TRUE);
        screen.HideInterface();
        screen.m_nHideInterfaceCount = 3;
        screen.ClearChatEdit();
        EXPECT_FALSE(screen.IsInterfaceHidden());
        EXPECT_EQ(screen.m_nHideInterfaceCount, 0);
        EXPECT_STREQ(edit(22, 3)->GetText(), "");
        // The gold of the dialogue or chat panel shown.
        loaded.world.Game().m_nPartyGold = 1234;
        screen.m_dwBottomPanelId = 21;
        screen.UpdatePartyGold();
        CUIControlLabel* pGold = dynamic_cast<CUIControlLabel*>(manager.GetPanel(21)->GetControl(0x10000009));
        ASSERT_NE(pGold, nullptr);
        EXPECT_STREQ(pGold->m_sText, "1234");
    }
    RemoveGameControlRows(s_aChatEditRows);
}
