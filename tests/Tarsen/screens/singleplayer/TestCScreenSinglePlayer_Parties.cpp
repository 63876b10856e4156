// The party screen's pre-made parties and the new game, on the sample set's "GUISP" over a
// session hosted on the null provider: when the pop-up opens, how its list counts and
// scrolls, which "Char" values find a character file, what Enter and the buttons do, when
// the game may start, and the start itself into a small start area (its success, its
// failure, and the return of a running game's party view).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/screens/singleplayer/CUIControlScrollBarSPParty.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/CharacterWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/MapWriter.h"
#include "platform/TimingTest.h"
#include "platform/VirtualKeys.h"
#include "support/MenuScreenFixture.h"

namespace {

namespace fs = std::filesystem;

// Each party's sections: "Name" and, for party n, "Descr1" = "Party n".
std::string Parties(const std::vector<int>& aNumbers)
{
    // Sections come out in the order given, and a number left out is a real gap: {0, 1, 3} writes
    // no "[Party 2]".
    std::string sText;
    for (int n : aNumbers)
        sText += "[Party " + std::to_string(n) + "]\nName=Party " + std::to_string(n) + "\nDescr1=Party " +
                 std::to_string(n) + "\nChar1=ONE\n";
    return sText;
}

std::vector<int> Numbers(int nCount)
{
    std::vector<int> aNumbers;
    for (int n = 0; n < nCount; ++n)
        aNumbers.push_back(n);
    return aNumbers;
}

// The application holds plain pointers to these screens, which are members of the fixture. Tests
// call m_single directly and then read its fields, the active engine, the game's slots and the
// multiplayer settings.
class CScreenSinglePlayerParties : public CMenuScreenTest {
protected:
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteSamplePanels("GUISP");
        WriteStartAreaAndMakeTheGame();
        OpenSampleTalkTable();
        App().m_pScreenSinglePlayer = &m_single;
        App().m_pScreenStart = &m_start;
        App().m_pScreenCreateChar = &m_create;
        App().m_pScreenWorld = &m_world;
        App().m_pScreenConnection = &m_connection;
        // A game without a network: a session this machine hosts on the null provider.
        CNetwork& network = App().cNetwork;
        // A fatal assertion inside a helper returns from that helper only. The wrapper carries the
        // failure out here, so that SetUp does not go on without a session.
        ASSERT_NO_FATAL_FAILURE(HostNullSession());
        for (int nSlot = 0; nSlot < 6; ++nSlot)
            Settings().SetCharacterControlledByPlayer(nSlot, 0);
        // The id is read after hosting, as it belongs to that session's player. With this flag
        // off, IsDoneEnabled refuses to start the game.
        Settings().SetPlayerReady(network.m_nLocalPlayerId.load(), TRUE, TRUE);
        // As the connection screen's hosting does: the reload of a new game enters this area.
        Settings().SetNamedResRef("AR0100", POINT{320, 240});
        fs::create_directories(m_app.Folder().Path() / "characters");
        m_single.OnInitialize();
        // Row() and Description() use the panel without a check, so a screen without panels must
        // stop the test here.
        ASSERT_TRUE(m_single.HasPanels());
        m_single.m_nScreenMode = CSCREENSINGLEPLAYER_MODE_FORMATION;
        App().SelectEngine(&m_single);
        UseHandClock();
    }
    void TearDown() override
    {
        // The clock and the session end while the screens are still registered. The pointers are
        // cleared after that, before the members they point to are destroyed.
        EndHandClockAndSession();
        App().m_pScreenSinglePlayer = nullptr;
        App().m_pScreenStart = nullptr;
        App().m_pScreenCreateChar = nullptr;
        App().m_pScreenWorld = nullptr;
        App().m_pScreenConnection = nullptr;
    }
    void WriteCharacter(const std::string& sFile, const std::string& sName,
                        fixtures::CharacterFault fault = fixtures::CharacterFault::None)
    {
        // The file keeps the letter case of sFile, which the tests of names rely on. A fault
        // damages the contents, not the name.
        fixtures::CharacterDescription character;
        character.sName = sName;
        character.creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"hp", 20}, {"maxHp", 20}};
        character.fault = fault;
        ASSERT_TRUE(fixtures::WriteFile((m_app.Folder().Path() / "characters" / sFile).string(),
                                        fixtures::WriteCharacter(character)));
    }
    // Two characters and party 0 naming them.
    void WriteParty()
    {
        // File names and "Char" values differ in letter case (ONE against one, two against TWO),
        // so importing this party needs a match that ignores case. Char3 to Char6 are absent: a
        // full import fills two slots and leaves four empty.
        WriteCharacter("ONE.chr", "One");
        WriteCharacter("two.chr", "Two");
        WriteText("Party.ini", "[Party 0]\nName=Pair\nChar1=one\nChar2=TWO\n");
    }
    CMultiplayerSettings& Settings() { return Game().m_cMultiplayerSettings; }
    CUIPanel* Panel(DWORD nId) { return m_single.m_cUIManager.GetPanel(nId); }
    // Row n is the control with id n, for n from 0 to 5; callers rely on the layout having toggle
    // buttons there.
    CUIControlButtonToggle* Row(int nRow)
    {
        return dynamic_cast<CUIControlButtonToggle*>(Panel(CSCREENSINGLEPLAYER_PARTY_PANEL)->GetControl((DWORD)nRow));
    }
    std::vector<std::string> Description()
    {
        return Items(dynamic_cast<CUIControlTextDisplay*>(
            Panel(CSCREENSINGLEPLAYER_PARTY_PANEL)->GetControl(CSCREENSINGLEPLAYER_PARTY_TEXT)));
    }
    int EnabledRows()
    {
        int nRows = 0;
        for (int nRow = 0; nRow < 6; ++nRow)
            nRows += Row(nRow)->m_bEnabled ? 1 : 0;
        return nRows;
    }
    // The key code goes into the first captured entry, and OnKeyDown is told that one entry is
    // filled. The call reaches m_single whichever engine is active.
    void Key(BYTE nKey)
    {
        m_single.GetCapturedKeyFlags()[0] = nKey;
        m_single.OnKeyDown(1);
    }
    int FilledSlots()
    {
        int nFilled = 0;
        for (int nSlot = 0; nSlot < 6; ++nSlot)
            nFilled += Game().GetCharacterId(nSlot) != -1 ? 1 : 0;
        return nFilled;
    }
    // A character built by hand in the slot, with its status.
    void PlaceCharacter(int nSlot)
    {
        // A slot has two records, the object id in the game and the status in the settings, and
        // both are set here so that they agree. The sprite goes into the object array first, since
        // Add writes the id that the slot then holds.
        auto* pSprite = new CGameSprite;
        LONG nId = -1;
        ASSERT_EQ(Game().GetObjectArray().Add(&nId, pSprite, -1), CGameObjectArray::SUCCESS);
        Game().m_aCharacterSlots[nSlot] = nId;
        Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_PLACED, TRUE);
    }

    CScreenSinglePlayer m_single;
    CScreenStart m_start;
    CScreenCreateChar m_create;
    CScreenWorld m_world;
    CScreenConnection m_connection;
};

} // namespace

TEST_F(CScreenSinglePlayerParties, ActivationOpensThePartiesOnlyForAnEmptyFormation)
{
    struct Case {
        const char* pszName;
        bool bPartyFile, bFilledSlot, bSuppressed, bOpens;
    };
    const Case aCases[] = {
        {"six empty slots and party 0", true, false, false, true},
        {"after a cancelled creation", true, false, true, false},
        {"no Party.ini", false, false, false, false},
        {"a slot holds a character", true, true, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The cases share one screen, so each first undoes what the one before left. Removing a
        // file that is not there is no error, which the first case depends on.
        m_single.DismissAllPopups();
        fs::remove(m_app.Folder().Path() / "Party.ini");
        if (c.bPartyFile)
            WriteText("Party.ini", Parties({0}));
        for (int nSlot = 0; nSlot < 6; ++nSlot)
            Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_REMOVED, FALSE);
        // Only the status is signalled; no object id enters the slot. That the pop-up stays closed
        // shows that the activation judges the formation by status.
        if (c.bFilledSlot)
            Settings().SignalCharacterStatus(3, CMultiplayerSettings::SIGNAL_PLACED, FALSE);
        m_single.m_bSuppressPartyPopup = c.bSuppressed ? 1 : 0;
        m_single.OnActivate();
        EXPECT_EQ(m_single.GetTopPopup() == Panel(CSCREENSINGLEPLAYER_PARTY_PANEL), c.bOpens);
        // The suppression holds for one activation: the flag is cleared whether or not the pop-up
        // opened, so a later visit can offer the parties again.
        EXPECT_EQ(m_single.m_bSuppressPartyPopup, 0);
    }
}

TEST_F(CScreenSinglePlayerParties, TheListCountsToTheFirstGapAndScrollsWithinIt)
{
    struct Case {
        const char* pszName;
        std::vector<int> aParties;
        int nCount, nRows, nScrolls, nTop;
    };
    // The count ends at the first missing number, so parties 0, 1 and 3 count as 2. The last top
    // is the count less the six rows, but not below 0: 8 - 6 = 2, which five scroll steps cannot
    // pass, while five parties stay at 0.
    const Case aCases[] = {
        {"parties 0, 1 and 3", {0, 1, 3}, 2, 2, 3, 0},
        {"eight parties", Numbers(8), 8, 6, 5, 2},
        {"five parties", Numbers(5), 5, 5, 2, 0},
        {"none", {}, 0, 0, 1, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_single.DismissAllPopups();
        WriteText("Party.ini", Parties(c.aParties));
        m_single.SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
        EXPECT_EQ(m_single.m_nPartyCount, c.nCount);
        EXPECT_EQ(EnabledRows(), c.nRows);
        for (int n = 0; n < c.nScrolls; ++n)
            m_single.ScrollPartyList(m_single.m_nPartyTop + 1);
        EXPECT_EQ(m_single.m_nPartyTop, c.nTop);
        m_single.ScrollPartyList(m_single.m_nPartyTop + 100);
        EXPECT_EQ(m_single.m_nPartyTop, c.nTop) << "past the end is held to the last page";
        m_single.ScrollPartyList(-7);
        EXPECT_EQ(m_single.m_nPartyTop, 0);
    }
    // A thumb on a track of no length, or above it, stands at the top.
    EXPECT_EQ(CUIControlScrollBarSPParty::ThumbTop(40, 8, 0), 0);
    EXPECT_EQ(CUIControlScrollBarSPParty::ThumbTop(-3, 8, 100), 0);
    // Halfway down a track of 100 gives half of 8: 50 * 8 / 100 = 4.
    EXPECT_EQ(CUIControlScrollBarSPParty::ThumbTop(50, 8, 100), 4);
}

TEST_F(CScreenSinglePlayerParties, ScrollingKeepsTheRowSoTheSelectedPartyChanges)
{
    // Sections 0 to 7 without a gap give eight parties, so the list can scroll by up to two. Party
    // 2 lacks Descr2 and has a Descr11: the description passes over the missing line, carries on
    // to Descr3 and leaves the eleventh out.
    WriteText("Party.ini", Parties({0, 1}) + "[Party 2]\nName=Party 2\nDescr1=Party 2\nDescr3=Third line\n"
                                             "Descr11=Never shown\n" + Parties({3, 4, 5, 6, 7}));
    m_single.SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
    EXPECT_TRUE(Row(0)->m_bSelected);
    // Each description line is followed by an item holding one blank, so one "Descr" value gives
    // two items.
    EXPECT_EQ(Description(), (std::vector<std::string>{"Party 0", " "}));
    Row(1)->OnLButtonClick(0, 0);
    EXPECT_EQ(m_single.m_nPartyRow, 1);
    EXPECT_TRUE(Row(1)->m_bSelected);
    EXPECT_FALSE(Row(0)->m_bSelected);
    EXPECT_EQ(Description(), (std::vector<std::string>{"Party 1", " "}));
    // The selection belongs to the row and not to the party. With the top at 1 and the row still
    // 1, the party shown is 1 + 1 = 2, and the row's text and the description must both follow.
    m_single.ScrollPartyList(1);
    EXPECT_EQ(m_single.m_nPartyRow, 1);
    EXPECT_EQ(Text(Row(1)->m_sText), "Party 2");
    EXPECT_EQ(m_single.m_nPartyShown, 2);
    EXPECT_EQ(Description(), (std::vector<std::string>{"Party 2", " ", "Third line", " "}));
}

TEST_F(CScreenSinglePlayerParties, CharValuesFindOnlyListedCharacterFiles)
{
    WriteCharacter("CHAR1.chr", "First");
    WriteCharacter("CHARACTER1.chr", "Long");
    WriteCharacter("BROKEN.chr", "Broken", fixtures::CharacterFault::HeaderOnly);
    WriteCharacter("PAST.chr", "Past", fixtures::CharacterFault::SizePastEnd);
    // Slot by slot: found in another case; nine characters; a path; damaged twice; 5,000 characters.
    WriteText("Party.ini", "[Party 0]\nName=Mixed\nChar1=char1\nChar2=CHARACTER1\nChar3=..\\CHAR1\nChar4=BROKEN\n"
                           "Char5=PAST\nChar6=" + std::string(5000, 'x') + "\n");
    // CHARACTER1 is not listed, so Char2 finds nothing although its file exists. The two damaged
    // files are listed all the same: their faults come to light only when the import reads them.
    EXPECT_EQ(Game().GetCharacterFiles(), (std::vector<CString>{"BROKEN", "CHAR1", "PAST"}));
    m_single.SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
    Key(VK_RETURN);
    const LONG nId = Game().GetCharacterId(0);
    ASSERT_NE(nId, -1);
    CGameObject* pObject = nullptr;
    // GetShare lends the object out under this thread's index, and FreeShare with the same index
    // must give it back once the name is read.
    ASSERT_EQ(Game().GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
              CGameObjectArray::SUCCESS);
    EXPECT_EQ(Text(static_cast<CGameSprite*>(pObject)->GetName()), "First");
    Game().GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    EXPECT_EQ(Settings().GetCharacterStatus(0), CMultiplayerSettings::STATUS_PRESENT);
    // A value that finds no readable character leaves both records of its slot empty, and the
    // failures do not undo the import into slot 0.
    for (int nSlot = 1; nSlot < 6; ++nSlot) {
        SCOPED_TRACE(nSlot);
        EXPECT_EQ(Game().GetCharacterId(nSlot), -1);
        EXPECT_EQ(Settings().GetCharacterStatus(nSlot), CMultiplayerSettings::STATUS_EMPTY);
    }
}

TEST_F(CScreenSinglePlayerParties, EnterOnAFreshPopupActsLikeTheLastButtonUsed)
{
    WriteParty();
    // Clears both the id and the status of each filled slot before the pop-up opens again.
    // Otherwise a count of two could come from the import before.
    auto reopen = [&] {
        for (int nSlot = 0; nSlot < 6; ++nSlot)
            if (Game().GetCharacterId(nSlot) != -1) {
                Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_REMOVED, FALSE);
                Game().m_aCharacterSlots[nSlot] = -1;
            }
        m_single.SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
    };
    // The first time like modify: the party is imported and the screen stays.
    reopen();
    Key(VK_RETURN);
    EXPECT_EQ(FilledSlots(), 2);
    EXPECT_EQ(m_single.GetTopPopup(), nullptr);
    EXPECT_EQ(App().GetActiveEngine(), &m_single);
    // Modify, then Enter on the next pop-up: still only imported.
    reopen();
    m_single.OnPartyButtonClick(CSCREENSINGLEPLAYER_PARTY_MODIFY);
    EXPECT_EQ(FilledSlots(), 2);
    reopen();
    Key(VK_RETURN);
    EXPECT_EQ(App().GetActiveEngine(), &m_single);
    // Done imports and starts; the next Enter on a fresh pop-up would start too.
    reopen();
    m_single.OnPartyButtonClick(CSCREENSINGLEPLAYER_PARTY_DONE);
    // The button is remembered for Enter on the next fresh pop-up. The start itself runs inside
    // the click: when the call returns, the world screen is already the active engine.
    EXPECT_EQ(m_single.m_nPartyButton, (int)CSCREENSINGLEPLAYER_PARTY_DONE);
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
}

TEST_F(CScreenSinglePlayerParties, TheGameStartsOnlyWithACharacterInSlotZero)
{
    struct Case {
        const char* pszName;
        LONG nMode;
        bool bSlot0, bSlot1, bSlot0Unready, bCreating, bPlayerUnready, bEnabled;
    };
    // Two ready flags are told apart: an unready character in slot 0 does not hold up the start,
    // an unready player does. Mode 2 needs no character at all, and mode 3 refuses even with slot
    // 0 filled.
    const Case aCases[] = {
        {"slot 0 empty, slot 1 filled", 1, false, true, false, false, false, false},
        {"slot 0 filled, its character not ready", 1, true, false, true, false, false, true},
        {"a slot being created", 1, true, false, false, true, false, false},
        {"the player not ready", 1, true, false, false, false, true, false},
        {"mode 2", 2, false, false, false, false, false, true},
        {"mode 3", 3, true, false, false, false, false, false},
    };
    const DWORD nLocal = App().cNetwork.m_nLocalPlayerId.load();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        for (int nSlot = 0; nSlot < 6; ++nSlot) {
            // Both records of each slot are reset, as the case before may have filled slot 0 or 1
            // or left slot 2 marked as being created.
            Game().m_aCharacterSlots[nSlot] = -1;
            Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_REMOVED, FALSE);
        }
        if (c.bSlot0)
            PlaceCharacter(0);
        if (c.bSlot1)
            PlaceCharacter(1);
        Settings().SetCharacterReady(0, !c.bSlot0Unready, FALSE);
        if (c.bCreating)
            Settings().SignalCharacterStatus(2, CMultiplayerSettings::SIGNAL_CREATING, FALSE);
        Settings().SetPlayerReady(nLocal, !c.bPlayerUnready, FALSE);
        m_single.m_nScreenMode = c.nMode;
        EXPECT_EQ(m_single.IsDoneEnabled() == TRUE, c.bEnabled);
    }
    // Enter with slot 0 empty does nothing.
    Settings().SetPlayerReady(nLocal, TRUE, FALSE);
    m_single.m_nScreenMode = CSCREENSINGLEPLAYER_MODE_FORMATION;
    // Slot 0 keeps its status from the last case and loses only its object id, while slot 1 is
    // filled. With the player ready, the missing id is what holds Enter back.
    Game().m_aCharacterSlots[0] = -1;
    PlaceCharacter(1);
    Key(VK_RETURN);
    EXPECT_EQ(App().GetActiveEngine(), &m_single);
    EXPECT_TRUE(Game().GetSaveGameList().empty());
    EXPECT_EQ(App().m_cProgressBar.m_bScreenShown, 0);
}

TEST_F(CScreenSinglePlayerParties, ANewGameOnTheNullProviderWaitsForNobody)
{
    WriteParty();
    // Two names to be told apart afterwards: the start moves the game's earlier name into
    // m_sCurrentSaveName, over "Shown", and the game itself takes "default".
    Game().m_sSaveGame = "Earlier";
    App().m_sCurrentSaveName = "Shown";
    std::vector<std::vector<BYTE>> aSent;
    App().cNetwork.m_fnSendWatcher = [&](const CString&, DWORD, const std::vector<BYTE>& aMessage) {
        aSent.push_back(aMessage);
    };
    const DWORD nBufferUses = App().cNetwork.GetStaticBufferUses();
    m_single.SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
    m_single.OnPartyButtonClick(CSCREENSINGLEPLAYER_PARTY_DONE);

    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    EXPECT_EQ(Text(Game().GetSaveName()), "default");
    EXPECT_EQ(Text(App().m_sCurrentSaveName), "Earlier");
    EXPECT_EQ(Game().GetSaveGameList(), (std::vector<CString>{"default"}));
    EXPECT_LT(Game().m_nLoadingPicture, 5);
    // The party stands in the start area, selected; the game was kept for its reload.
    EXPECT_EQ(Game().m_nCharacters, 2);
    EXPECT_EQ(Game().m_currentArea, CResRef("AR0100"));
    EXPECT_NE(Game().GetVisibleArea(), nullptr);
    EXPECT_EQ(Game().m_cGroup.GetMemberIds().size(), 2u);
    EXPECT_TRUE(Game().m_bGameRunning);
    // Alone, no demand is served and the loaded wait ends at once: only the final drain slept.
    EXPECT_EQ(m_single.m_nLaunchSleptMs, 200u);
    EXPECT_EQ(m_single.m_bStartingGame, 0);
    EXPECT_EQ(App().m_cProgressBar.m_bScreenShown, 0);
    // The progress record went out full, and nothing reached the network's send path.
    bool bFullProgress = false;
    // Other messages, and those shorter than 11 bytes, are passed over. Each progress record
    // overwrites the result, so it is the last one sent that must be full.
    for (const std::vector<BYTE>& aMessage : aSent)
        if (aMessage.size() >= 11 && aMessage[1] == 'B' && aMessage[2] == 'S') {
            // Two little-endian 32-bit numbers, done in bytes 3 to 6 and target in bytes 7 to 10:
            // 2C 01 00 00 is 300. The top byte is widened to DWORD before the shift, because as an
            // int it could reach the sign bit.
            const DWORD nDone = aMessage[3] | aMessage[4] << 8 | aMessage[5] << 16 | (DWORD)aMessage[6] << 24;
            const DWORD nTarget = aMessage[7] | aMessage[8] << 8 | aMessage[9] << 16 | (DWORD)aMessage[10] << 24;
            // The total grows with the reload of the saved game.
            bFullProgress = nTarget != 0 && nDone == nTarget;
        }
    EXPECT_TRUE(bFullProgress);
    EXPECT_EQ(App().cNetwork.GetStaticBufferUses(), nBufferUses);
}

TEST_F(CScreenSinglePlayerParties, AFailedStartEndsOnTheConnectionScreenWithTheGameGivenUp)
{
    WriteParty();
    struct Case {
        const char* pszName;
        bool bAreasFull, bDiskFull;
    };
    // Every area slot taken: the start area cannot load. A full disk: the new game's own save
    // is refused, so there is nothing to reload.
    const Case aCases[] = {{"the start area does not load", true, false},
                           {"the new game's save is refused", false, true}};
    // The source of free space is static and so outlasts this test; the pointer found here is put
    // back after each case.
    const COrvGame::SaveSpaceSource pfnSpace = COrvGame::s_pfnSaveSpace;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A failed start closes the session, so the second case hosts a new one, whose player must
        // be marked ready again.
        if (!App().cNetwork.GetSessionOpen()) {
            ASSERT_TRUE(App().cNetwork.InitializeConnection(TRUE));
            App().cNetwork.SetSessionName("Session");
            App().cNetwork.SetPlayerName("Player");
            ASSERT_TRUE(App().cNetwork.CreateSession());
            int nError = -1;
            ASSERT_TRUE(App().cNetwork.CreatePlayer(nError));
            Settings().SetPlayerReady(App().cNetwork.m_nLocalPlayerId.load(), TRUE, TRUE);
            Game().InitGame();
            App().SelectEngine(&m_single);
        }
        if (c.bAreasFull)
            for (int nArea = 0; nArea < CORVGAME_MAX_AREAS; ++nArea)
                Game().m_apArea[nArea] = new CGameArea((BYTE)nArea);
        // A lambda without captures converts to a plain function pointer, which is why the figures
        // are constants inside it. The cast gives it the return type BOOL that the pointer's type
        // demands.
        if (c.bDiskFull)
            COrvGame::s_pfnSaveSpace = [](LPCSTR, uint64_t& nFreeSectors, uint64_t& nSectorBytes, uint64_t& nFreeBytes) {
                nFreeSectors = 0;
                nSectorBytes = 4096;
                nFreeBytes = 4096;
                return (BOOL)TRUE;
            };
        m_start.m_nMenuMode = 1;
        m_connection.m_nMessageKind = -1;
        m_single.SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
        m_single.OnPartyButtonClick(CSCREENSINGLEPLAYER_PARTY_DONE);
        EXPECT_EQ(App().GetActiveEngine(), &m_connection);
        EXPECT_FALSE(App().cNetwork.GetSessionOpen());
        EXPECT_FALSE(Game().m_bGameRunning);
        EXPECT_EQ(Game().GetVisibleArea(), nullptr);
        EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_MAIN);
        EXPECT_EQ(m_connection.m_nMessageKind, CSCREENCONNECTION_MESSAGE_SESSION_ENDED);
        EXPECT_EQ(m_single.m_bStartingGame, 0);
        EXPECT_EQ(App().m_cProgressBar.m_bScreenShown, 0);
        // The checks since the replacement are EXPECTs, which go on after a failure, so the
        // pointer is put back even when one of them fails.
        COrvGame::s_pfnSaveSpace = pfnSpace;
    }
}

TEST_F(CScreenSinglePlayerParties, CancelLeavesForTheTitleMenuWithoutAQuestion)
{
    // With a party on disk that could be imported, the empty slots at the end show that cancelling
    // brought nobody in.
    WriteParty();
    m_start.m_nMenuMode = 1;
    m_single.SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
    m_single.OnPartyCancelClick();
    EXPECT_EQ(m_single.GetTopPopup(), nullptr);
    EXPECT_EQ(App().GetActiveEngine(), &m_start);
    EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_MAIN);
    EXPECT_FALSE(App().cNetwork.GetSessionOpen());
    EXPECT_EQ(FilledSlots(), 0);
    // Esc asks first.
    ASSERT_TRUE(App().cNetwork.InitializeConnection(TRUE));
    App().cNetwork.SetSessionName("Session");
    ASSERT_TRUE(App().cNetwork.CreateSession());
    m_single.SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
    // The start screen is the active engine by now, but Key() calls m_single directly. Esc puts a
    // two-button question on top, where the cancel button left at once.
    Key(VK_ESCAPE);
    EXPECT_EQ(m_single.GetTopPopup(), Panel(CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL));
}

TEST_F(CScreenSinglePlayerParties, ThePartyViewOfARunningGameReturnsWithoutLoading)
{
    // No slot is filled in this test, so the return does not depend on slot 0 as a start does. The
    // empty save list and load steps show that nothing was saved or loaded on the way.
    m_single.m_nScreenMode = CSCREENSINGLEPLAYER_MODE_VIEW;
    Key(VK_RETURN);
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    EXPECT_TRUE(Game().GetSaveGameList().empty());
    EXPECT_TRUE(Game().m_asLoadSteps.empty());
}
