// The game screens' base: party slots, portraits, the wheel, screen switching by code and
// the chat hand-over.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/TestApplication.h"
#include "support/UIFixture.h"

namespace {

// Counts what a switch does to the screen it leaves and to the one it enters.
template <class T> class CCounting : public T {
public:
    // Replaces the real screen's handler instead of extending it, so a switch under test runs none
    // of the screen's own leaving or entering work.
    void OnLeave() override { ++m_nLeaves; }
    void OnActivate() override { ++m_nActivations; }
    // Paired with SetChatHandOver on the same two members: what a test puts in m_sChat of the
    // screen being left can be read back from m_sChat of the screen being entered.
    void GetChatHandOver(CString& sText, BOOL& bFocus) override
    {
        sText = m_sChat;
        bFocus = m_bChatFocus;
    }
    void SetChatHandOver(const CString& sText, BOOL bFocus) override
    {
        m_sChat = sText;
        m_bChatFocus = bFocus;
    }
    int m_nLeaves = 0;
    int m_nActivations = 0;
    CString m_sChat;
    BOOL m_bChatFocus = FALSE;
};

// Counts its repeats: the wheel's steps.
class CCountingRepeat : public CUIControlButtonAutoRepeat {
public:
    using CUIControlButtonAutoRepeat::CUIControlButtonAutoRepeat;
    void OnAutoRepeat() override { ++m_nRepeats; }
    DWORD m_nRepeats = 0;
};

// The application with the screens that screen codes reach, the world screen active and a
// party of three.
class CScreenFixture {
public:
    // Fills in the game, the cursor and the screens before SelectEngine runs, so the world screen
    // is activated in an application whose pointers are already set.
    CScreenFixture()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        app.m_pObjectGame = new COrvGame;
        // Three members make slots 0 to 2 valid and 3 to 5 empty. The slot and portrait checks
        // below rest on this number.
        app.m_pObjectGame->m_nCharacters = 3;
        app.m_pCursor = new COrvCursor;
        app.m_pScreenWorld = m_pWorld = new CCounting<CScreenWorld>;
        app.m_pScreenSpellbook = new CCounting<CScreenSpellbook>;
        app.m_pScreenInventory = new CCounting<CScreenInventory>;
        app.m_pScreenJournal = new CCounting<CScreenJournal>;
        app.m_pScreenMap = new CCounting<CScreenMap>;
        app.m_pScreenCharacter = new CCounting<CScreenCharacter>;
        app.m_pScreenOptions = new CCounting<CScreenOptions>;
        app.m_pScreenSinglePlayer = new CCounting<CScreenSinglePlayer>;
        app.m_pScreenMultiPlayer = new CCounting<CScreenMultiPlayer>;
        app.m_pScreenStore = m_pStore = new CCounting<CScreenStore>;
        app.SelectEngine(m_pWorld);
    }
    ~CScreenFixture()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        // The active engine is one of the screens about to be deleted, so the application lets go
        // of it first.
        app.m_pActiveEngine = nullptr;
        // The screens are deleted through their base class, which needs a virtual destructor in
        // CScreenBase.
        CScreenBase* aScreens[] = {app.m_pScreenWorld,     app.m_pScreenSpellbook,    app.m_pScreenInventory,
                                   app.m_pScreenJournal,   app.m_pScreenMap,          app.m_pScreenCharacter,
                                   app.m_pScreenOptions,   app.m_pScreenSinglePlayer, app.m_pScreenMultiPlayer,
                                   app.m_pScreenStore};
        for (CScreenBase* pScreen : aScreens)
            delete pScreen;
        // m_app is destroyed only after this body has run, so the application must not be left
        // holding pointers to the deleted screens.
        app.m_pScreenWorld = nullptr;
        app.m_pScreenSpellbook = nullptr;
        app.m_pScreenInventory = nullptr;
        app.m_pScreenJournal = nullptr;
        app.m_pScreenMap = nullptr;
        app.m_pScreenCharacter = nullptr;
        app.m_pScreenOptions = nullptr;
        app.m_pScreenSinglePlayer = nullptr;
        app.m_pScreenMultiPlayer = nullptr;
        app.m_pScreenStore = nullptr;
        delete app.m_pCursor;
        app.m_pCursor = nullptr;
    }
    CTarsenSarnic& App() { return static_cast<CTarsenSarnic&>(m_app.App()); }

    // Declared as a member, the application exists before the constructor's body uses it and is
    // still there for the whole of the destructor's body.
    CTestApplication m_app;
    // These two point to the same objects as the application's world and store pointers, typed so
    // that a test can reach the counters without a cast. The destructor frees them through the
    // application's pointers, so they must not be deleted a second time.
    CCounting<CScreenWorld>* m_pWorld;
    CCounting<CScreenStore>* m_pStore;
};

} // namespace

// Each row gets a fresh fixture, switches once from the world screen and compares the active
// engine with a table kept apart from SwitchScreen. The rows also check what a switch carries
// along: the selected slot, the menu's mode, the options screen's flag and the world clock.
TEST(CScreenBase, SwitchesScreensByCode)
{
    // The expected screen for each code. Null stands for a code that opens nothing, as 3 and 14 do
    // in the table.
    auto target = [](CTarsenSarnic& app, int nCode, int nProvider) -> CScreenBase* {
        switch (nCode) {
        case 0: return app.m_pScreenWorld;
        case 4: return app.m_pScreenSpellbook;
        case 5: return app.m_pScreenInventory;
        case 6: return app.m_pScreenJournal;
        case 7: return app.m_pScreenMap;
        case 8: return app.m_pScreenCharacter;
        case 9: return app.m_pScreenOptions;
        // Code 13 depends on the service provider: 0 gives the single-player menu, and another
        // value, such as the table's 8, the multiplayer one. The cast gives both arms of the
        // conditional a common type.
        case 13: return nProvider == 0 ? (CScreenBase*)app.m_pScreenSinglePlayer : app.m_pScreenMultiPlayer;
        default: return nullptr;
        }
    };
    const struct {
        const char* pszName;
        int nCode;
        int nProvider;
    } aCases[] = {
        {"spellbook", 4, -1}, {"inventory", 5, -1}, {"journal", 6, -1}, {"area map", 7, -1},
        {"record", 8, -1},    {"options", 9, -1},   {"single-player menu", 13, 0}, {"multiplayer menu", 13, 8},
        {"world itself", 0, -1}, {"unknown code", 3, -1}, {"unknown code", 14, -1},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScreenFixture fixture;
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(fixture.App());
        app.cNetwork.m_nServiceProvider = c.nProvider;
        fixture.m_pWorld->m_nSelectedCharacter = 2;
        // Starts at 1 so that a reset can be seen: entering the options by code 9 must clear it,
        // and the switches to other screens must leave it alone.
        app.m_pScreenOptions->m_bFromConnection = 1;
        CScreenBase* pTarget = target(app, c.nCode, c.nProvider);
        // The world screen's selection is the game's (its leader's party slot), not its own member.
        const LONG nWorldSelected = fixture.m_pWorld->GetSelectedCharacter();
        app.SwitchScreen(c.nCode);
        // Asking for the world screen while it is active counts as no switch at all, just like an
        // unknown code: the world screen stays and its OnLeave is not called.
        if (pTarget == nullptr || pTarget == fixture.m_pWorld) {
            EXPECT_EQ(app.GetActiveEngine(), fixture.m_pWorld);
            EXPECT_EQ(fixture.m_pWorld->m_nLeaves, 0);
            continue;
        }
        EXPECT_EQ(app.GetActiveEngine(), pTarget);
        EXPECT_EQ(fixture.m_pWorld->m_nLeaves, 1);
        // Both menus are opened in mode 2. The conditional picks the one that the row's provider
        // leads to, because the two classes hold their mode in separate members.
        if (c.nCode == 13) {
            EXPECT_EQ(c.nProvider == 0 ? app.m_pScreenSinglePlayer->m_nScreenMode : app.m_pScreenMultiPlayer->m_nScreenMode,
                      2);
            EXPECT_EQ(pTarget->m_nSelectedCharacter, 0); // menus do not take the party slot
        } else {
            EXPECT_EQ(pTarget->m_nSelectedCharacter, nWorldSelected);
        }
        EXPECT_EQ(app.m_pScreenOptions->m_bFromConnection, c.nCode == 9 ? 0 : 1);
        // Entering the inventory of an unpaused game lets the world clock run beneath it.
        EXPECT_EQ(app.m_pObjectGame->m_worldTime.m_active != 0, c.nCode == 5);
    }
}

// GetChapter returns the variable as it stands, and the journal is the one to bring it into 0 to 6
// when it opens. A stored 9 is still read as 9 but shown as 6, and -2 is shown as 0.
TEST(CScreenBase, OpensTheJournalAtTheChapterInBounds)
{
    struct Case {
        const char* pszName;
        bool bVariable;
        LONG nValue;
        LONG nShown;
    };
    const Case aCases[] = {{"none", false, 0, 0}, {"chapter 3", true, 3, 3}, {"past the last", true, 9, 6},
                           {"negative", true, -2, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScreenFixture fixture;
        // The first row adds no variable, which makes GetChapter fall back to 0.
        if (c.bVariable) {
            CVariable chapter;
            chapter.SetName("chap ter");
            chapter.m_intValue = c.nValue;
            fixture.App().GetObjectGame()->GetVariables()->Add(&chapter);
        }
        EXPECT_EQ(fixture.App().GetObjectGame()->GetChapter(), c.bVariable ? c.nValue : 0);
        // 5 is not the expected result of any row, so a switch that left the journal's chapter
        // untouched would fail in all of them.
        fixture.App().m_pScreenJournal->m_nChapter = 5;
        fixture.App().SwitchScreen(6);
        EXPECT_EQ(fixture.App().m_pScreenJournal->m_nChapter, c.nShown);
    }
}

// SwitchTo takes the half-typed text and the focus from the screen being left and gives both to
// the one being entered, so a player can go on typing.
TEST(CScreenBase, HandsTheChatLineOverToTheNextScreen)
{
    CScreenFixture fixture;
    fixture.m_pWorld->m_sChat = "half a sent";
    fixture.m_pWorld->m_bChatFocus = TRUE;
    fixture.m_pWorld->SwitchTo(fixture.m_pStore);
    EXPECT_EQ(fixture.App().GetActiveEngine(), fixture.m_pStore);
    EXPECT_STREQ(fixture.m_pStore->m_sChat, "half a sent");
    EXPECT_TRUE(fixture.m_pStore->m_bChatFocus);
    // Called on any screen, the switch acts on the active one.
    fixture.m_pStore->m_sChat = "";
    // The world screen is no longer active here. The store must count the leave, while the world
    // screen's count stays at the 1 it got from the first switch.
    fixture.m_pWorld->SwitchTo(fixture.App().m_pScreenMap);
    EXPECT_EQ(fixture.m_pStore->m_nLeaves, 1);
    EXPECT_EQ(fixture.m_pWorld->m_nLeaves, 1);
}

// The party has three members, so slot 4 is out of range. The selected slot then falls back to 0
// and the member itself is corrected, whereas the second slot reports -1 for none.
TEST(CScreenBase, KeepsPartySlotsInsideTheParty)
{
    CScreenFixture fixture;
    CScreenBase& screen = *fixture.m_pWorld;
    screen.m_nSelectedCharacter = 4;
    screen.m_nSecondCharacter = 4;
    EXPECT_EQ(screen.GetSelectedCharacter(), 0);
    EXPECT_EQ(screen.m_nSelectedCharacter, 0);
    EXPECT_EQ(screen.GetSecondIndex(), -1);
    // Slot 2 is the last valid one in a party of three and must come back unchanged.
    screen.m_nSecondCharacter = 2;
    EXPECT_EQ(screen.GetSecondIndex(), 2);

    // Portrait buttons 0-5 on panel 1: the previous slot's portrait is redrawn.
    screen.m_cUIManager.m_bLoaded = TRUE;
    UI_PANEL_INFO panel{};
    panel.nId = CSCREENBASE_PORTRAIT_PANEL;
    panel.nWidth = panel.nHeight = 100;
    CUIPanel* pPanel = screen.m_cUIManager.AddPanel(&panel);
    ASSERT_NE(pPanel, nullptr);
    for (DWORD i = 0; i < 6; ++i)
        pPanel->AddControl(new CUIControlBase(pPanel, i));
    // Takes back the redraw requests of all six buttons, so that the next check sees only those
    // made by the call under test.
    auto clear = [&]() {
        for (DWORD i = 0; i < 6; ++i)
            pPanel->GetControl(i)->CancelInvalidate();
    };
    clear();
    // With -1 there is no previous slot, so the selection has no old portrait to redraw and marks
    // none of the six.
    screen.m_nSelectedCharacter = -1;
    screen.SelectCharacter(2);
    for (DWORD i = 0; i < 6; ++i)
        EXPECT_FALSE(pPanel->GetControl(i)->NeedsRender());
    // Going from slot 1 to slot 2 marks button 1, the one that loses the selection.
    // SelectCharacter does not mark the new slot's button itself.
    screen.m_nSelectedCharacter = 1;
    screen.SelectCharacter(2);
    EXPECT_TRUE(pPanel->GetControl(1)->NeedsRender());
    EXPECT_FALSE(pPanel->GetControl(2)->NeedsRender());

    // Buttons 0 to 2 have a party member behind them and are switched on. Buttons 3 to 5 have
    // none, so they neither take input nor are drawn while inactive.
    screen.EnablePortraits(CSCREENBASE_PORTRAIT_PANEL);
    for (DWORD i = 0; i < 6; ++i) {
        EXPECT_EQ(pPanel->GetControl(i)->m_bActive, i < 3 ? TRUE : FALSE);
        EXPECT_EQ(pPanel->GetControl(i)->m_bInactiveRender, i < 3 ? TRUE : FALSE);
    }
    screen.EnablePortraits(77); // no such panel: nothing
    // Only the ids 0 to 5 were added, so control 9 is missing. Unlike a missing panel in
    // EnablePortraits, a missing control stops the program with an assertion. The death test runs
    // the call in a child process, so this one carries on with its state unchanged.
    EXPECT_DEATH(screen.EnableControl(CSCREENBASE_PORTRAIT_PANEL, 9, TRUE), "pControl != NULL");

    // UpdatePortrait is given a character's id, not a slot. Id 1234 sits in slot 1 and so marks
    // button 1, while 999, which the test puts in no slot, leaves that button alone.
    fixture.App().GetObjectGame()->m_aCharacterIds[1] = 1234;
    clear();
    screen.UpdatePortrait(1234);
    EXPECT_TRUE(pPanel->GetControl(1)->NeedsRender());
    clear();
    screen.UpdatePortrait(999);
    EXPECT_FALSE(pPanel->GetControl(1)->NeedsRender());
}

// The wheel acts on the scroll bar if the screen has one, and otherwise on the two repeat buttons,
// which must both be set. The test goes through the buttons first, then the bar, then a panel and
// a bar that are switched off.
TEST(CScreenBase, PagesWithTheWheel)
{
    CScreenFixture fixture;
    CScreenBase& screen = *fixture.m_pWorld;
    screen.m_cUIManager.m_bLoaded = TRUE;
    UI_PANEL_INFO panel{};
    panel.nId = 3;
    panel.nWidth = panel.nHeight = 100;
    CUIPanel* pPanel = screen.m_cUIManager.AddPanel(&panel);
    ASSERT_NE(pPanel, nullptr);
    // A bar paging a display of 10 visible lines (no font: one pixel a line) that holds 30.
    CUIRecord bar("scrollbar 0 90 0 10 100 ARROWS 0 0 1 2 3 4 5 link 5"), text("textdisplay 5 0 0 80 10 NORMAL -");
    // The record's closing "link 5" is the id of the text display, which ties the bar to the text
    // it pages.
    CUIControlScrollBar* pBar = new CUIControlScrollBar(pPanel, bar.Info());
    CUIControlTextDisplay* pText = new CUIControlTextDisplay(pPanel, text.Info());
    pPanel->AddControl(pText);
    // Thirty lines with ten visible leave the tops 0 to 20 within a full page. The tops expected
    // below go no further than 12, so the end of the text never cuts a step short.
    for (int i = 0; i < 30; ++i)
        pText->DisplayString(CString(), "line", 0, 0, -1, FALSE, FALSE);
    // Goes back to the first line after the filling, so that the expected top lines count from 0.
    pText->SetTopString(pText->FindItemByIndex(0));
    CUIRecord up("button 1 0 0 10 10 ARROWS 0 0 1 2"), down("button 2 0 10 10 10 ARROWS 0 0 1 2");
    CCountingRepeat* pUp = new CCountingRepeat(pPanel, up.Info());
    CCountingRepeat* pDown = new CCountingRepeat(pPanel, down.Info());
    pPanel->AddControl(pBar);
    pPanel->AddControl(pUp);
    pPanel->AddControl(pDown);

    EXPECT_FALSE(screen.WantsMouseWheel());
    screen.m_pWheelUpButton = pUp; // alone it wants the wheel but pages nothing
    EXPECT_TRUE(screen.WantsMouseWheel());
    screen.OnMouseWheel(TRUE, 1, 3, 0);
    EXPECT_EQ(pUp->m_nRepeats, 0u);
    screen.m_pWheelDownButton = pDown;
    // At three scroll lines a notch makes two repeats, not three: two notches up give 4 and one
    // notch down gives 2.
    screen.OnMouseWheel(TRUE, 2, 3, 0);
    screen.OnMouseWheel(FALSE, 1, 3, 0);
    EXPECT_EQ(pUp->m_nRepeats, 4u);
    EXPECT_EQ(pDown->m_nRepeats, 2u);
    // With scroll lines set to 0 a notch moves nothing, so the count stays at 2.
    screen.OnMouseWheel(FALSE, 1, 0, 0); // no scroll lines
    EXPECT_EQ(pDown->m_nRepeats, 2u);

    screen.m_pWheelScrollBar = pBar;
    // The bar moves by whole lines, notches times lines: 2 x 3 takes the top from 0 to 6, and one
    // notch back up takes it to 3.
    screen.OnMouseWheel(FALSE, 2, 3, 0);
    EXPECT_EQ(pText->GetTopLine(), 6);
    screen.OnMouseWheel(TRUE, 1, 3, 0);
    EXPECT_EQ(pText->GetTopLine(), 3);
    EXPECT_EQ(pDown->m_nRepeats, 2u); // the scroll bar comes first
    // Twenty lines are more than the ten visible, so the step is cut to 10 - 1 = 9 and the top
    // goes from 3 to 12. One line of the old page stays in view.
    screen.OnMouseWheel(FALSE, 1, 20, 0); // more than a page: visible - 1
    EXPECT_EQ(pText->GetTopLine(), 12);
    // An inactive panel keeps the wheel from its bar even though the bar itself is still active.
    pPanel->m_bActive = FALSE;
    screen.OnMouseWheel(FALSE, 1, 3, 0);
    EXPECT_EQ(pText->GetTopLine(), 12);
    pPanel->m_bActive = TRUE;
    // The panel is active again by now, so this checks the bar's own flag alone.
    pBar->m_bActive = FALSE;
    screen.OnMouseWheel(FALSE, 1, 3, 0);
    EXPECT_EQ(pText->GetTopLine(), 12);
}

// Each new rectangle pushes the last one into m_rPreviousUpdate, and m_rUnionUpdate covers the
// two. Here the union is left min(10, 5) = 5, top min(20, 25) = 20, right max(30, 50) = 50 and
// bottom max(40, 35) = 40.
TEST(CScreenBase, RecordsUpdateRectanglesAndTheirUnion)
{
    CScreenFixture fixture;
    CScreenBase& screen = *fixture.m_pWorld;
    RECT r1{10, 20, 30, 40}, r2{5, 25, 50, 35};
    screen.InvalidateRect(&r1);
    screen.InvalidateRect(&r2);
    const CUIManager& manager = screen.m_cUIManager;
    EXPECT_EQ(manager.m_rUpdate.left, 5);
    EXPECT_EQ(manager.m_rPreviousUpdate.left, 10);
    EXPECT_EQ(manager.m_rUnionUpdate.left, 5);
    EXPECT_EQ(manager.m_rUnionUpdate.top, 20);
    EXPECT_EQ(manager.m_rUnionUpdate.right, 50);
    EXPECT_EQ(manager.m_rUnionUpdate.bottom, 40);

    // In cursor state 4 the requested shape is used, cut to its low byte: 0x1234 becomes 0x34.
    fixture.App().GetObjectGame()->m_nCursorState = 4;
    screen.UpdateCursorShape(0x1234);
    EXPECT_EQ(fixture.App().m_pCursor->m_nCursor.load(), 0x34);
    // State 101 wins over the requested shape, so the cursor shows 101 and not 7, until
    // KillToolTip puts the state back to 4.
    fixture.App().GetObjectGame()->m_nCursorState = 101;
    screen.UpdateCursorShape(7);
    EXPECT_EQ(fixture.App().m_pCursor->m_nCursor.load(), 101);
    screen.m_cUIManager.KillToolTip();
    EXPECT_EQ(fixture.App().GetObjectGame()->m_nCursorState, 4);
}

namespace {

// Passes the left button on, with the pointer's pressed look, while it takes the mouse.
class CLeftButtonScreen : public CScreenBase {
public:
    // The mask names the left press, the left release and the pressed look. Moves, the right
    // button and double clicks are left out, so the base class must hold them back from the UI
    // manager.
    DWORD MouseForwarded() const override
    {
        return CSCREENBASE_MOUSE_LDOWN | CSCREENBASE_MOUSE_LUP | CSCREENBASE_MOUSE_PRESS_LEFT;
    }
    // A gate apart from the mask: while it returns FALSE, even a named event is not passed on.
    BOOL TakesMouse() override { return m_bTakes; }
    BOOL m_bTakes = TRUE;
};

// A screen that overrides nothing of the input.
class CPlainScreen : public CScreenBase {};

// A screen with one panel of one recording control (id 2) over (0, 0)-(100, 100).
CRecordingControl* AddRecordingPanel(CScreenBase& screen)
{
    screen.m_cUIManager.m_bLoaded = TRUE;
    UI_PANEL_INFO panel{};
    panel.nWidth = panel.nHeight = 100;
    CUIPanel* pPanel = screen.m_cUIManager.AddPanel(&panel);
    // Returns null instead of asserting, because a fatal assertion can only be used in a function
    // that returns void. The callers assert on the result.
    if (pPanel == nullptr)
        return nullptr;
    CUIRecord record("control 2 0 0 100 100 0");
    CRecordingControl* pControl = new CRecordingControl(pPanel, record.Info());
    pControl->m_nCaptureOnPress = 0;
    pPanel->AddControl(pControl);
    return pControl;
}

} // namespace

// Pins down the base class's defaults: moves, both buttons, Ctrl, Shift and Caps Lock are taken
// and Alt is not. A screen that needs anything else has to override them, so changing a default
// changes each screen that relies on it.
TEST(CScreenBase, AScreenThatOverridesNothingTakesTheMouseAndTheKeysAsMostScreensDo)
{
    CScreenFixture fixture;
    CPlainScreen screen;
    ASSERT_NE(AddRecordingPanel(screen), nullptr);
    EXPECT_TRUE(screen.WantsMouseMove());
    EXPECT_TRUE(screen.WantsLButton());
    EXPECT_TRUE(screen.WantsRButton());
    EXPECT_TRUE(screen.WantsCtrlKey());
    EXPECT_TRUE(screen.WantsShiftKey());
    EXPECT_TRUE(screen.WantsCapsLock());
    EXPECT_FALSE(screen.WantsAltKey());
    screen.SetShiftKeyState(TRUE);
    EXPECT_TRUE(screen.GetShiftKeyState());
    // The call log is shared state outside the screen, so it is emptied before the events whose
    // order is compared.
    UICalls().clear();
    screen.OnLButtonDown(10, 10);
    screen.OnLButtonUp(10, 10);
    screen.OnRButtonDown(10, 10);
    // A left press gives the control the focus and the release takes it away again. The right
    // press reaches the control too but leaves the focus alone.
    EXPECT_EQ(UICalls(), (std::vector<std::string>{"2 LDown", "2 SetFocus", "2 LUp", "2 KillFocus", "2 RDown"}));

    // A screen that names only the left button is not given the right one, nor the moves.
    CLeftButtonScreen left;
    EXPECT_TRUE(left.WantsLButton());
    EXPECT_FALSE(left.WantsRButton());
    EXPECT_FALSE(left.WantsMouseMove());
}

// Events pass two tests on their way to the control: the screen must take the mouse at all, and
// its mask must name the event. The pointer's pressed look follows the same rule.
TEST(CScreenBase, PassesOnOnlyTheMouseEventsTheScreenNames)
{
    CScreenFixture fixture;
    CLeftButtonScreen screen;
    ASSERT_NE(AddRecordingPanel(screen), nullptr);
    // A reference to the live flag, so each check below reads its current value and not a copy
    // from before the clicks.
    const std::atomic<BOOL>& bPressed = fixture.App().m_pCursor->m_bPressed;
    UICalls().clear();

    screen.OnLButtonDown(10, 10);
    EXPECT_TRUE(bPressed);
    screen.OnLButtonUp(10, 10);
    EXPECT_FALSE(bPressed);
    screen.OnRButtonDown(10, 10); // not named: the manager never hears it
    // A double click is not in the mask either, so the log still holds only the four calls of the
    // press and its release.
    screen.OnLButtonDblClk(10, 10);
    EXPECT_EQ(UICalls(), (std::vector<std::string>{"2 LDown", "2 SetFocus", "2 LUp", "2 KillFocus"}));

    screen.m_bTakes = FALSE; // a screen refusing input neither passes a press on nor shows it
    screen.OnLButtonDown(10, 10);
    EXPECT_FALSE(bPressed);
    EXPECT_EQ(UICalls().size(), 4u);
}

namespace {

// A main panel (0) and two pop-ups (1 and 2) with a control each, the pop-up policies set by the
// test, and the interface sounds and main-panel calls noted.
class CPopupScreen : public CScreenBase {
public:
    // Panel 0 plays the main panel and stays active, while 1 and 2 begin inactive, as pop-ups that
    // have not been opened. Each panel has its own control 5, since a control's id only has to be
    // unique within its panel.
    CPopupScreen()
    {
        m_cUIManager.m_bLoaded = TRUE;
        for (DWORD nId : {0u, 1u, 2u}) {
            UI_PANEL_INFO info{};
            info.nId = nId;
            info.nWidth = info.nHeight = 100;
            CUIPanel* pPanel = m_cUIManager.AddPanel(&info);
            CUIRecord record("control 5 0 0 10 10 0");
            pPanel->AddControl(new CRecordingControl(pPanel, record.Info()));
            if (nId != 0)
                pPanel->SetActive(FALSE);
        }
    }
    BOOL DimsCoveredPopup() const override { return m_bDims; }
    BOOL DeactivatesClosedPopup() const override { return m_bDeactivates; }
    BOOL BringsBackUncovered() const override { return m_bBringsBack; }
    // Notes the call without touching a panel. The sounds go into the same list, so a test can
    // check the order of the two against each other.
    void EnableMainPanel(BOOL bEnable) override { m_aCalls.push_back(bEnable ? "main on" : "main off"); }
    void PlayInterfaceSound(const CResRef& sound) override { m_aCalls.push_back(sound.FormatResRef().GetString()); }
    CUIPanel* Panel(DWORD nId) { return m_cUIManager.GetPanel(nId); }

    BOOL m_bDims = TRUE;
    BOOL m_bDeactivates = FALSE;
    BOOL m_bBringsBack = TRUE;
    std::vector<std::string> m_aCalls;
};

} // namespace

// Opens pop-up 2 over pop-up 1 and closes both, once for each pair of policies. In both rows the
// covered pop-up is inactive but shown, and a closed one is hidden. The policies decide only
// whether m_bEnabled is cleared in those two states.
TEST(CScreenBase, PopupPoliciesSetHowACoveredAndAClosedPopupAreLeft)
{
    CScreenFixture fixture;
    struct Case {
        const char* pszName;
        BOOL bDims, bDeactivates;
        BOOL bCoveredEnabled; // the covered pop-up's m_bEnabled: FALSE is drawn dimmed
    };
    const Case aCases[] = {{"a covered pop-up dimmed, a closed one stopped", TRUE, FALSE, FALSE},
                           {"a covered pop-up left as drawn, a closed one made inactive", FALSE, TRUE, TRUE}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPopupScreen screen;
        screen.m_bDims = c.bDims;
        screen.m_bDeactivates = c.bDeactivates;
        // The first pop-up turns the main panels off. The second finds them off already, so "main
        // off" is noted once for the two.
        screen.SummonPopup(1);
        screen.SummonPopup(2);
        CUIPanel* pFirst = screen.Panel(1);
        CUIPanel* pSecond = screen.Panel(2);
        ASSERT_EQ(screen.GetTopPopup(), pSecond);
        // The covered one takes no input and is still drawn.
        EXPECT_FALSE(pFirst->m_bActive);
        EXPECT_TRUE(pFirst->IsShown());
        EXPECT_EQ(pFirst->m_bEnabled, c.bCoveredEnabled);
        EXPECT_TRUE(pSecond->m_bActive && pSecond->m_bEnabled);

        // Closing pop-up 2 uncovers pop-up 1, which is shown afresh with its own open sound. This
        // makes the third GAM_03, although only two pop-ups were summoned.
        screen.DismissPopup();
        EXPECT_FALSE(pSecond->IsShown());
        // With bDeactivates set the closed panel loses m_bEnabled. Without it the flag stays TRUE
        // and the panel is merely hidden.
        EXPECT_EQ(pSecond->m_bEnabled, !c.bDeactivates);
        EXPECT_TRUE(pFirst->m_bActive && pFirst->m_bEnabled); // uncovered: on top again
        screen.DismissPopup();
        EXPECT_FALSE(pFirst->IsShown());
        EXPECT_EQ(screen.GetTopPopup(), nullptr);
        // The open sound for each showing, the close sound once, when the main panels return.
        EXPECT_EQ(screen.m_aCalls,
                  (std::vector<std::string>{"main off", "GAM_03", "GAM_03", "GAM_03", "main on", "GAM_04"}));

        // A second showing starts as the first did, whatever the close left.
        screen.SummonPopup(2);
        EXPECT_TRUE(pSecond->m_bActive && pSecond->m_bEnabled && pSecond->IsShown());
        // When covered pop-ups are not dimmed, m_bInactiveRender is set, the flag for drawing a
        // panel that takes no input. With dimming it is off.
        EXPECT_EQ(pSecond->m_bInactiveRender, !c.bDims);
    }
}

// With BringsBackUncovered false, closing the top pop-up only removes it from the stack. The one
// beneath becomes the top but is not made active, so the screen has to close that one as well
// before its main panels return.
TEST(CScreenBase, AScreenClosingItsPopupsTogetherLeavesTheUncoveredOneInactive)
{
    CScreenFixture fixture;
    CPopupScreen screen;
    screen.m_bBringsBack = FALSE;
    screen.SummonPopup(1);
    screen.SummonPopup(2);
    // Drops what the two openings noted, so the list holds only what the closes do.
    screen.m_aCalls.clear();

    screen.DismissPopup();
    // The uncovered pop-up stays as its cover left it, taking no input, and nothing sounds.
    ASSERT_EQ(screen.GetTopPopup(), screen.Panel(1));
    EXPECT_FALSE(screen.Panel(1)->m_bActive);
    EXPECT_TRUE(screen.m_aCalls.empty());
    // Its own close brings the main panels back, with the close sound.
    screen.DismissPopup();
    EXPECT_EQ(screen.GetTopPopup(), nullptr);
    EXPECT_EQ(screen.m_aCalls, (std::vector<std::string>{"main on", "GAM_04"}));
}

// The panel is looked up before anything else changes. A missing one must not turn the main panels
// off, because there would then be no pop-up whose closing turned them on again.
TEST(CScreenBase, APopupThePanelFileLacksIsLoggedAndNotShown)
{
    CScreenFixture fixture;
    CPopupScreen screen;
    testing::internal::CaptureStderr();
    // The screen has panels 0, 1 and 2 only, so 7 stands for a panel that its file does not
    // define.
    screen.SummonPopup(7);
    const std::string sLog = testing::internal::GetCapturedStderr();
    EXPECT_NE(sLog.find("Pop-up panel 7"), std::string::npos) << sLog;
    EXPECT_EQ(screen.GetTopPopup(), nullptr);
    EXPECT_TRUE(screen.m_aCalls.empty()); // the main panels and the sounds untouched
    screen.DismissPopup(); // nothing open: nothing happens
    EXPECT_TRUE(screen.m_aCalls.empty());
}
