// The area map screen on the sample's "GUIMAP" over a 1280 x 960 area: its keys (the key
// map's own "Map" entry, party keys past the party, Esc closing the note pop-up before it
// leaves), keys refused under a pop-up, the double click that returns only from the map, a
// member in another area switching the map, the rest question, and the note pop-up: where
// it opens, its colours, Delete, an empty text, the notes toggle and the text it keeps.
#include <gtest/gtest.h>

#include <string>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "Tarsen/screens/map/CUIControlButtonMapNoteColor.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "platform/VirtualKeys.h"
#include "support/AreaMapFixture.h"
#include "support/SideBarScreens.h"

namespace {

// The map screen among the other screens of the side bar, active, on the fixture's area.
struct CMapScreen {
    explicit CMapScreen(const CAreaMapOptions& options = CAreaMapOptions()) : w(options), screens(w.world.App())
    {
        m_pQuietMap = w.world.App().m_pScreenMap;
        w.world.App().m_pScreenMap = &w.screen;
        if (w.pArea != nullptr)
            w.Activate();
    }
    ~CMapScreen()
    {
        w.world.App().m_pActiveEngine = nullptr;
        w.world.App().m_pScreenMap = m_pQuietMap;
    }
    CTarsenSarnic& App() { return w.world.App(); }
    CScreenMap& Screen() { return w.screen; }
    void Press(BYTE nKey)
    {
        Screen().m_aPressedKeys[0] = nKey;
        Screen().OnKeyDown(1);
    }
    // The screen point of a picture point.
    POINT ScreenPoint(LONG x, LONG y)
    {
        const POINT pt = w.PanelPoint(x, y);
        return POINT{pt.x + w.MainPanel().m_nX, pt.y + w.MainPanel().m_nY};
    }
    void RightClick(LONG x, LONG y)
    {
        const POINT pt = w.PanelPoint(x, y);
        w.Map().OnRButtonClick(pt.x, pt.y);
    }
    CUIPanel& NotePanel() { return *Screen().m_cUIManager.GetPanel(CSCREENMAP_NOTE_PANEL); }
    CUIControlEditMultiLine& NoteEdit()
    {
        return *dynamic_cast<CUIControlEditMultiLine*>(NotePanel().GetControl(CSCREENMAP_NOTE_EDIT));
    }
    CUIControlButtonMapNoteColor& Colour(int n)
    {
        return *dynamic_cast<CUIControlButtonMapNoteColor*>(NotePanel().GetControl(CSCREENMAP_NOTE_COLOR + (DWORD)n));
    }
    void OpenTalkOverride()
    {
        const std::string sFolder = w.world.Resources().Application().Folder().Path().string();
        App().m_tlkTable.OpenOverride((sFolder + "/notes.toh").c_str(), (sFolder + "/notes.tot").c_str());
    }

    CAreaMapWorld w;
    CSideBarScreens screens;
    CScreenMap* m_pQuietMap = nullptr;
};

// West half explored (tiles 0-19 of 41).
CAreaMapOptions WestExplored()
{
    CAreaMapOptions options;
    options.fnExplored = [](int tx, int) { return tx < 20; };
    return options;
}

} // namespace

TEST(CScreenMap, KeysSelectSwitchOrDoNothing)
{
    CMapScreen m;
    ASSERT_NE(m.w.pArea, nullptr);
    for (POINT pos : {POINT{400, 300}, POINT{420, 300}, POINT{440, 300}})
        m.w.world.AddPartyMember(m.w.world.AddCreature(m.w.pArea, pos));
    COrvGame& game = m.w.world.Game();
    ASSERT_EQ(game.m_nCharacters, 5);
    std::fill(std::begin(game.m_aKeymap), std::end(game.m_aKeymap), 0);
    game.m_aKeymap[4] = 'M';
    game.m_aKeymap[0] = 'I';
    struct Case {
        const char* pszName;
        BYTE nKey;
        LONG nSelected;
        CEngine* pActive;
    };
    const Case aCases[] = {
        {"key 6 with five members", '6', 0, &m.Screen()},
        {"key 2 selects member 1", '2', 1, &m.Screen()},
        {"the key map's Map", 'M', 1, &m.Screen()},
        {"the key map's Inventory", 'I', 1, m.App().m_pScreenInventory},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m.Press(c.nKey);
        EXPECT_EQ(m.Screen().m_nSelectedCharacter, c.nSelected);
        EXPECT_EQ(m.App().GetActiveEngine(), c.pActive);
    }
}

TEST(CScreenMap, EscClosesTheNotePopupFirstThenReturns)
{
    CMapScreen m(WestExplored());
    ASSERT_NE(m.w.pArea, nullptr);
    m.RightClick(20, 20);
    ASSERT_NE(m.Screen().IsPopupOpen(), nullptr);
    EXPECT_EQ(m.Screen().IsPopupOpen()->m_nID, CSCREENMAP_NOTE_PANEL);
    EXPECT_EQ(m.Screen().m_cUIManager.m_pCapture, &m.NoteEdit());
    m.Press(VK_ESCAPE);
    EXPECT_EQ(m.Screen().IsPopupOpen(), nullptr);
    EXPECT_EQ(m.App().GetActiveEngine(), &m.Screen());
    m.Press(VK_ESCAPE);
    EXPECT_EQ(m.App().GetActiveEngine(), m.App().m_pScreenWorld);
}

TEST(CScreenMap, KeysAreIgnoredWhileAPopupIsOpen)
{
    CMapScreen m;
    ASSERT_NE(m.w.pArea, nullptr);
    COrvGame& game = m.w.world.Game();
    std::fill(std::begin(game.m_aKeymap), std::end(game.m_aKeymap), 0);
    game.m_aKeymap[0] = 'I';
    m.Screen().OnRestButton();
    ASSERT_NE(m.Screen().IsPopupOpen(), nullptr);
    for (BYTE nKey : {(BYTE)'2', (BYTE)'I'}) {
        m.Press(nKey);
        EXPECT_EQ(m.Screen().m_nSelectedCharacter, 0);
        EXPECT_EQ(m.App().GetActiveEngine(), &m.Screen());
        EXPECT_NE(m.Screen().IsPopupOpen(), nullptr);
    }
    // Enter is the pop-up's first button.
    m.Press(VK_RETURN);
    EXPECT_EQ(m.Screen().IsPopupOpen(), nullptr);
}

TEST(CScreenMap, ADoubleClickOnTheMapMovesTheViewAndReturns)
{
    CMapScreen m;
    ASSERT_NE(m.w.pArea, nullptr);
    // On portrait 0 of the right side bar: nothing.
    CUIPanel& right = *m.Screen().m_cUIManager.GetPanel(CSCREENMAP_RIGHT_PANEL);
    const LONG px = right.m_nX + 20, py = right.m_nY + 20;
    m.Screen().OnLButtonDown(px, py);
    m.Screen().OnLButtonUp(px, py);
    m.Screen().OnLButtonDblClk(px, py);
    m.Screen().OnLButtonUp(px, py);
    EXPECT_EQ(m.App().GetActiveEngine(), &m.Screen());
    // On the picture at (125, 75), the area's (1000, 600): the view centres there, then the
    // world screen comes back.
    const POINT pt = m.ScreenPoint(125, 75);
    m.w.Map().CancelInvalidate();
    m.Screen().OnLButtonDown(pt.x, pt.y);
    m.w.Map().CancelInvalidate();
    m.Screen().OnLButtonUp(pt.x, pt.y);
    m.w.Map().CancelInvalidate();
    m.Screen().OnLButtonDblClk(pt.x, pt.y);
    m.w.Map().CancelInvalidate();
    m.Screen().OnLButtonUp(pt.x, pt.y);
    EXPECT_EQ(m.App().GetActiveEngine(), m.App().m_pScreenWorld);
    LONG x = 0, y = 0;
    m.w.pArea->m_cViewport.GetViewPosition(x, y);
    EXPECT_EQ(x, 480);
    EXPECT_EQ(y, 384);
}

TEST(CScreenMap, SelectingAMemberInAnotherAreaSwitchesTheMap)
{
    CMapScreen m;
    ASSERT_NE(m.w.pArea, nullptr);
    CGameArea* pOther = m.w.world.AddArea("AR0200", 640, 480);
    const LONG nId = m.w.world.AddCreature(pOther, POINT{100, 100});
    m.w.world.AddPartyMember(nId);
    EXPECT_EQ(m.w.Map().GetArea(), m.w.pArea);
    m.Screen().SelectCharacter(1);
    EXPECT_EQ(m.w.Map().GetArea(), m.w.pArea);
    m.Screen().SelectCharacter(2);
    EXPECT_EQ(m.Screen().m_nSelectedCharacter, 2);
    EXPECT_EQ(m.w.Map().GetArea(), pOther);
    EXPECT_FALSE(m.w.Map().HasImage()); // AR0200 has no picture
    // A slot past the party leaves everything as it was.
    m.Screen().SelectCharacter(5);
    EXPECT_EQ(m.Screen().m_nSelectedCharacter, 2);
}

TEST(CScreenMap, TheRestPopupRestsUntilHealedAndClearsTheFlag)
{
    CMapScreen m;
    ASSERT_NE(m.w.pArea, nullptr);
    // The members stand apart: a one-button pop-up with the refusal.
    DWORD nStrref = 0;
    ASSERT_EQ(m.w.world.Game().CanRest(nStrref, FALSE), 0);
    m.Screen().OnRestButton();
    CUIPanel* pTop = m.Screen().IsPopupOpen();
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->m_nID, CSCREENMAP_MESSAGE_PANEL);
    EXPECT_EQ(m.Screen().m_strErrorText, nStrref);
    m.Screen().OnErrorButtonClick(0);
    EXPECT_EQ(m.Screen().IsPopupOpen(), nullptr);
    // Together they may rest: the three-button question.
    m.w.world.Creature(m.w.world.Game().m_aCharacterIds[1])->m_pos = POINT{340, 250};
    m.Screen().OnRestButton();
    pTop = m.Screen().IsPopupOpen();
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->m_nID, CSCREENMAP_CHOICE_PANEL);
    EXPECT_EQ(m.Screen().m_strErrorText, CSCREENMAP_STRREF_REST_QUESTION);
    g_bRestUntilHealed = FALSE;
    m.Screen().OnErrorButtonClick(1);
    EXPECT_EQ(m.Screen().IsPopupOpen(), nullptr);
    EXPECT_FALSE(g_bRestUntilHealed);
}

TEST(CScreenMap, ARightClickOpensTheNotePopupOnlyWhereExploredAndShown)
{
    CMapScreen m(WestExplored());
    ASSERT_NE(m.w.pArea, nullptr);
    // East of tile 20 (picture x 80) is dark: nothing opens.
    m.RightClick(120, 20);
    EXPECT_EQ(m.Screen().IsPopupOpen(), nullptr);
    // Notes hidden: nothing opens either.
    m.Screen().OnNotesToggle();
    EXPECT_EQ(m.w.world.Game().m_bMapNotes, 0);
    m.RightClick(20, 20);
    EXPECT_EQ(m.Screen().IsPopupOpen(), nullptr);
    m.Screen().OnNotesToggle();
    // An explored empty cell: an empty text, colour 0 (button 4) chosen; Delete only closes.
    m.RightClick(20, 20);
    ASSERT_NE(m.Screen().IsPopupOpen(), nullptr);
    EXPECT_EQ(std::string(m.NoteEdit().GetText().GetString()), "");
    for (int n = 0; n < CSCREENMAP_NOTE_COLORS; ++n)
        EXPECT_EQ(m.Colour(n).m_bSelected == TRUE, n == 0) << n;
    m.Screen().OnNoteDelete();
    EXPECT_EQ(m.Screen().IsPopupOpen(), nullptr);
    EXPECT_EQ(m.w.pArea->m_pNotes->GetRecordCount(), 0u);
}

TEST(CScreenMap, ANoteIsWrittenColouredAndRemovedByAnEmptyText)
{
    CMapScreen m(WestExplored());
    ASSERT_NE(m.w.pArea, nullptr);
    m.OpenTalkOverride();
    CGameAreaNotes& notes = *m.w.pArea->m_pNotes;
    m.RightClick(20, 20);
    ASSERT_NE(m.Screen().IsPopupOpen(), nullptr);
    m.Screen().OnNoteColorButton(CSCREENMAP_NOTE_COLOR + 3);
    EXPECT_TRUE(m.Colour(3).m_bSelected);
    // Control characters go, and the text is cut to what a note holds.
    m.NoteEdit().SetText(CString("camp\tfire\x01"));
    m.Screen().OnPopupDone();
    EXPECT_EQ(m.Screen().IsPopupOpen(), nullptr);
    ASSERT_EQ(notes.GetRecordCount(), 1u);
    EXPECT_EQ(std::string(FetchString(notes.GetRecord(0)->m_strref).GetString()), "campfire");
    EXPECT_EQ(notes.GetRecord(0)->m_colour, 3);
    ASSERT_EQ(m.Screen().GetMarkers().size(), 1u);
    CUIControlButtonMapNote& flag = *m.Screen().GetMarkers()[0];
    EXPECT_TRUE(flag.m_bVisible);
    EXPECT_EQ(flag.GetSequence(), 3);
    // Opened again from its place, the note shows its text and colour; an empty text removes it.
    m.RightClick(20, 20);
    ASSERT_NE(m.Screen().IsPopupOpen(), nullptr);
    EXPECT_EQ(std::string(m.NoteEdit().GetText().GetString()), "campfire");
    EXPECT_TRUE(m.Colour(3).m_bSelected);
    m.NoteEdit().SetText(CString());
    m.Screen().OnPopupDone();
    EXPECT_EQ(notes.GetRecordCount(), 0u);
    EXPECT_TRUE(m.Screen().GetMarkers().empty());

    EXPECT_EQ(CScreenMap::CleanNoteText(CString(std::string(5000, 'a').c_str())).GetLength(), CGAMEAREANOTES_TEXT_MAX);
    EXPECT_EQ(std::string(CScreenMap::CleanNoteText(CString("two\nlines\r")).GetString()), "two\nlines");
}

TEST(CScreenMap, TheToggleHidesEveryFlag)
{
    fixtures::AreaNote a, b;
    a.x = a.y = 100;
    b.x = 500;
    b.y = 300;
    CAreaMapOptions options;
    options.aNotes = {a, b};
    CMapScreen m(options);
    ASSERT_NE(m.w.pArea, nullptr);
    ASSERT_EQ(m.Screen().GetMarkers().size(), 2u);
    for (CUIControlButtonMapNote* pFlag : m.Screen().GetMarkers())
        EXPECT_TRUE(pFlag->m_bVisible);
    m.Screen().OnNotesToggle();
    for (CUIControlButtonMapNote* pFlag : m.Screen().GetMarkers()) {
        EXPECT_FALSE(pFlag->m_bVisible);
        EXPECT_FALSE(pFlag->IsShown());
    }
    m.Screen().OnNotesToggle();
    for (CUIControlButtonMapNote* pFlag : m.Screen().GetMarkers())
        EXPECT_TRUE(pFlag->m_bVisible);
}

TEST(CScreenMap, AColourThatFlagLacksIsBlankAndCannotBeChosen)
{
    CAreaMapOptions options = WestExplored();
    options.nFlagSequences = 3;
    CMapScreen m(options);
    ASSERT_NE(m.w.pArea, nullptr);
    m.RightClick(20, 20);
    ASSERT_NE(m.Screen().IsPopupOpen(), nullptr);
    EXPECT_TRUE(m.Colour(2).IsValid());
    EXPECT_FALSE(m.Colour(5).IsValid());
    EXPECT_FALSE(m.Colour(5).OnLButtonDown(2, 2));
    m.Screen().OnNoteColorButton(CSCREENMAP_NOTE_COLOR + 5);
    EXPECT_EQ(m.w.pArea->m_pNotes->GetColour(), 0);
    m.Screen().OnNoteColorButton(CSCREENMAP_NOTE_COLOR + 2);
    EXPECT_EQ(m.w.pArea->m_pNotes->GetColour(), 2);
}

TEST(CScreenMap, ThePortraitUnderThePointerHighlightsItsMember)
{
    CMapScreen m;
    ASSERT_NE(m.w.pArea, nullptr);
    CUIPanel& right = *m.Screen().m_cUIManager.GetPanel(CSCREENMAP_RIGHT_PANEL);
    CUIControlBase* pPortrait = right.GetControl(1);
    ASSERT_NE(pPortrait, nullptr);
    SetPointer(right.m_nX + pPortrait->m_nX + 5, right.m_nY + pPortrait->m_nY + 5);
    m.Screen().UpdateHighlight();
    EXPECT_EQ(m.Screen().m_nHighlightedCharacter, 1);
    EXPECT_EQ(m.Screen().m_nSecondCharacter, 1);
    // A member in another area is not highlighted by its portrait.
    CGameArea* pOther = m.w.world.AddArea("AR0200", 640, 480);
    m.w.world.Creature(m.w.world.Game().m_aCharacterIds[1])->m_pArea = pOther;
    m.Screen().UpdateHighlight();
    EXPECT_EQ(m.Screen().m_nHighlightedCharacter, -1);
    EXPECT_EQ(m.Screen().m_nSecondCharacter, -1);
    m.w.world.Creature(m.w.world.Game().m_aCharacterIds[1])->m_pArea = m.w.pArea;
    SetPointer(0, 599);
    m.Screen().UpdateHighlight();
    EXPECT_EQ(m.Screen().m_nHighlightedCharacter, -1);
}

TEST(CScreenMap, AnAreaThatGoesLeavesTheMapBlank)
{
    CMapScreen m;
    ASSERT_NE(m.w.pArea, nullptr);
    CGameArea* pOther = m.w.world.AddArea("AR0200", 640, 480);
    m.w.Map().SetArea(pOther);
    ASSERT_EQ(m.w.Map().GetArea(), pOther);
    // The area goes as the world screen unloads it; the map keeps no pointer to it.
    for (CGameArea*& pArea : m.w.world.Game().m_apArea)
        if (pArea == pOther)
            pArea = nullptr;
    delete pOther;
    EXPECT_EQ(m.w.Map().GetArea(), nullptr);
    EXPECT_FALSE(m.w.Map().HasImage());
    // Clicks and notes on the blank map do nothing; the next showing finds the area again.
    const POINT pt = m.w.PanelPoint(20, 20);
    EXPECT_FALSE(m.w.Map().OnLButtonDown(pt.x, pt.y));
    m.w.Map().OnRButtonClick(pt.x, pt.y);
    EXPECT_EQ(m.Screen().IsPopupOpen(), nullptr);
    m.Screen().UpdateMainPanel();
    EXPECT_EQ(m.w.Map().GetArea(), m.w.pArea);
    EXPECT_TRUE(m.w.Map().HasImage());
}

TEST(CScreenMap, TheWorldMapButtonShowsTheWorldMapForViewingOnly)
{
    CMapScreen m;
    ASSERT_NE(m.w.pArea, nullptr);
    CQuietScreen<CScreenWorldMap> worldMap;
    CScreenWorldMap* pQuietWorldMap = m.App().m_pScreenWorldMap;
    m.App().m_pScreenWorldMap = &worldMap;
    // Left from an earlier journey's choice: the area map's button must not offer one.
    worldMap.m_nMode = CSCREENWORLDMAP_MODE_TRAVEL;
    worldMap.m_bCanChoose = 1;
    worldMap.m_nExitSide = 4;
    m.Screen().OnWorldMapButton();
    EXPECT_EQ(m.App().GetActiveEngine(), &worldMap);
    EXPECT_EQ(worldMap.m_nMode, CSCREENWORLDMAP_MODE_VIEW);
    EXPECT_EQ(worldMap.m_bCanChoose, 0);
    EXPECT_EQ(worldMap.m_nExitSide, 8);
    m.App().m_pActiveEngine = nullptr;
    m.App().m_pScreenWorldMap = pQuietWorldMap;
}
