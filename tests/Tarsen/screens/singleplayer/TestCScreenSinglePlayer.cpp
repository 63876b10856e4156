// The single-player party screen on the sample set's "GUISP": the name buttons of empty and
// filled slots, deleting a character, the party view of a running game, the quit question,
// and leaving with pop-ups open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "platform/VirtualKeys.h"
#include "support/MenuScreenFixture.h"

namespace {

// SetUp puts this entry into the talk table as "Aria", and PlaceCharacter stores the number as the
// name, so every placed character shows that text.
constexpr DWORD PARTYTEST_NAME_STRREF = 70000; // the characters' name, a text of the test

// Each test starts on the party screen in formation mode, as the host of an open session with six
// empty slots. The tests then call the screen's handlers directly and look at the panels, the slot
// status and the active engine.
class CScreenSinglePlayerPanels : public CMenuScreenTest {
protected:
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteSamplePanels("GUISP");
        LoadKey();
        OpenSampleTalkTable({{PARTYTEST_NAME_STRREF, "Aria"}});
        // Plain pointers to members of the fixture, which TearDown clears before these members are
        // destroyed.
        App().m_pScreenSinglePlayer = &m_single;
        App().m_pScreenStart = &m_start;
        App().m_pScreenCreateChar = &m_create;
        App().m_pScreenWorld = &m_world;
        // A game without a network, hosted here, whose six slots are this player's.
        CNetwork& network = App().cNetwork;
        network.m_nServiceProvider = 0;
        network.m_nLocalPlayerId = 1;
        // The session is started before the player joins it, and the player's id 1 matches the
        // local id set above. The name "Player" comes back in the chat test.
        network.StartSession(TRUE);
        network.AddPlayer(1, "Player", TRUE, TRUE);
        for (int nSlot = 0; nSlot < 6; ++nSlot)
            Settings().SetCharacterControlledByPlayer(nSlot, 0);
        m_single.OnInitialize();
        ASSERT_TRUE(m_single.HasPanels());
        // Set before the screen becomes active. In this mode the slots show name buttons; the
        // party view test switches to the mode that shows labels.
        m_single.m_nScreenMode = CSCREENSINGLEPLAYER_MODE_FORMATION;
        App().SelectEngine(&m_single);
    }
    void TearDown() override
    {
        // The session is closed while the screens are still registered with the application.
        App().cNetwork.CloseSession(TRUE);
        App().m_pScreenSinglePlayer = nullptr;
        App().m_pScreenStart = nullptr;
        App().m_pScreenCreateChar = nullptr;
        App().m_pScreenWorld = nullptr;
    }
    CMultiplayerSettings& Settings() { return Game().m_cMultiplayerSettings; }
    CUIPanel* Panel(DWORD nId) { return m_single.m_cUIManager.GetPanel(nId); }
    CUIControlButton* Button(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
    }
    // A character of the given gold in the slot, as a load or a creation leaves it.
    LONG PlaceCharacter(int nSlot, DWORD nGold = 0)
    {
        // The sprite is handed to the object array, and the slot keeps only its id. Tests do not
        // delete it; they use the returned id to ask the array whether the object still exists.
        auto* pSprite = new CGameSprite;
        pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::NAME, PARTYTEST_NAME_STRREF);
        pSprite->m_nGold = pSprite->m_nGoldBase = nGold;
        LONG nId = -1;
        EXPECT_EQ(Game().GetObjectArray().Add(&nId, pSprite, -1), CGameObjectArray::SUCCESS);
        Game().m_aCharacterSlots[nSlot] = nId;
        // Object and status are both needed: a slot that is signalled as placed but has no
        // character shows "Waiting for the character" instead of a name.
        Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_PLACED, TRUE);
        return nId;
    }
    void Key(BYTE nKey)
    {
        // One key in the first captured entry, and a count of 1 to match.
        m_single.GetCapturedKeyFlags()[0] = nKey;
        m_single.OnKeyDown(1);
    }

    CScreenSinglePlayer m_single;
    CScreenStart m_start;
    CScreenCreateChar m_create;
    CScreenWorld m_world;
};

} // namespace

TEST_F(CScreenSinglePlayerPanels, NameButtonOfAnEmptySlotStartsACreation)
{
    m_single.UpdateMainPanel();
    // Control ids are a base plus the slot, so slot 2 is CSCREENSINGLEPLAYER_NAME + 2.
    EXPECT_EQ(Text(Button(0, CSCREENSINGLEPLAYER_NAME + 2)->m_sText), "Empty slot");
    EXPECT_FALSE(Button(0, CSCREENSINGLEPLAYER_PORTRAIT + 2)->m_bEnabled);
    m_single.OnCharacterNameClick(2);
    EXPECT_EQ(Settings().GetCharacterStatus(2), CMultiplayerSettings::STATUS_CREATING);
    EXPECT_EQ(m_create.m_nPartySlot, 2);
    EXPECT_EQ(m_create.m_nCreationMode, CSCREENCREATECHAR_MODE_PARTY);
    EXPECT_EQ(App().GetActiveEngine(), &m_create);
    // An empty slot leads straight to the creation screen without asking, unlike a filled one.
    EXPECT_EQ(m_single.GetTopPopup(), nullptr);
}

TEST_F(CScreenSinglePlayerPanels, NameButtonOfAFilledSlotOffersItsDeletion)
{
    PlaceCharacter(1);
    m_single.UpdateMainPanel();
    EXPECT_EQ(Text(Button(0, CSCREENSINGLEPLAYER_NAME + 1)->m_sText), "Aria");
    EXPECT_TRUE(Button(0, CSCREENSINGLEPLAYER_PORTRAIT + 1)->m_bEnabled);
    m_single.OnCharacterNameClick(1);
    ASSERT_EQ(m_single.GetTopPopup(), Panel(CSCREENSINGLEPLAYER_SLOT_PANEL));
    // The slot is taken, so the pop-up offers only the deletion.
    EXPECT_FALSE(Button(CSCREENSINGLEPLAYER_SLOT_PANEL, CSCREENSINGLEPLAYER_CREATE)->m_bEnabled);
    EXPECT_TRUE(Button(CSCREENSINGLEPLAYER_SLOT_PANEL, CSCREENSINGLEPLAYER_DELETE)->m_bEnabled);
    EXPECT_EQ(Text(Button(CSCREENSINGLEPLAYER_SLOT_PANEL, CSCREENSINGLEPLAYER_DELETE)->m_sText), "Delete");
    // The click must not have started a creation on the way.
    EXPECT_EQ(m_create.m_nCreationMode, CSCREENCREATECHAR_MODE_NONE);
    Key(VK_ESCAPE);
    EXPECT_EQ(m_single.GetTopPopup(), nullptr);
}

TEST_F(CScreenSinglePlayerPanels, DeletingTheFirstCharacterUnsetsTheReputation)
{
    // Only slot 0 counts: deleting the character in slot 2 leaves the reputation at 100, deleting
    // the one in slot 0 sets it to -10.
    const struct {
        int nSlot;
        SHORT nReputation;
    } aCases[] = {{2, 100}, {0, -10}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nSlot);
        // Set again on each pass, so the second case does not depend on what the first left
        // behind.
        Game().m_nReputation = 100;
        const LONG nId = PlaceCharacter(c.nSlot, 40);
        m_single.OnCharacterNameClick(c.nSlot);
        m_single.OnDeleteClick();
        EXPECT_EQ(m_single.GetTopPopup(), nullptr);
        // The cast compares the value as a signed number, so that -10 matches whatever the
        // signedness of the field.
        EXPECT_EQ((SHORT)Game().m_nReputation, c.nReputation);
        EXPECT_EQ(Game().GetCharacterId(c.nSlot), -1);
        EXPECT_EQ(Settings().GetCharacterStatus(c.nSlot), CMultiplayerSettings::STATUS_EMPTY);
        CGameObject* pObject = nullptr;
        // The character must be gone from the object array as well, not just from its slot: its
        // old id may no longer give an object.
        EXPECT_NE(Game().GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, 0),
                  CGameObjectArray::SUCCESS);
    }
}

TEST_F(CScreenSinglePlayerPanels, ThePartyViewOfAGameShowsLabelsAndEscapeReturnsToTheWorld)
{
    // Slot 0 empty, 1 in creation, 2 promised but not here yet, 3 filled.
    Settings().SignalCharacterStatus(1, CMultiplayerSettings::SIGNAL_CREATING, TRUE);
    // The status is signalled without placing a sprite, which gives the state between a promised
    // character and one that has arrived.
    Settings().SignalCharacterStatus(2, CMultiplayerSettings::SIGNAL_PLACED, TRUE);
    PlaceCharacter(3);
    m_single.m_nScreenMode = CSCREENSINGLEPLAYER_MODE_VIEW;
    m_single.UpdateStatusText(CSCREENSINGLEPLAYER_MODE_VIEW);
    m_single.OnActivate();
    m_single.UpdateMainPanel();
    // Indexed by slot, in the order of the four states set up above.
    const char* const apszLabels[] = {"Empty", "Being created", "Waiting for the character", "Aria"};
    for (DWORD nSlot = 0; nSlot < 4; ++nSlot) {
        SCOPED_TRACE(nSlot);
        auto* pLabel = dynamic_cast<CUIControlLabel*>(Panel(0)->GetControl(CSCREENSINGLEPLAYER_NAME_LABEL + nSlot));
        ASSERT_NE(pLabel, nullptr);
        EXPECT_TRUE(pLabel->m_bActive);
        // In this mode the labels take the place of the name buttons, so exactly one of the two is
        // active for a slot.
        EXPECT_FALSE(Button(0, CSCREENSINGLEPLAYER_NAME + nSlot)->m_bActive);
        EXPECT_EQ(Text(pLabel->m_sText), apszLabels[nSlot]);
    }
    EXPECT_TRUE(Button(0, CSCREENSINGLEPLAYER_FORMATION)->m_bEnabled);
    Key(VK_ESCAPE);
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
}

// The game the party belonged to goes too: nothing of it runs on behind the title.
TEST_F(CScreenSinglePlayerPanels, QuittingClosesTheSessionAndReturnsToTheTitleMenu)
{
    Game().m_bGameRunning = 1;
    const LONG nMember = PlaceCharacter(0);
    // Starts from another menu, so that the change to the main menu further down is visible.
    m_start.m_nMenuMode = CSCREENSTART_MENU_SINGLE_PLAYER;
    m_single.ShowQuitPrompt();
    ASSERT_EQ(m_single.GetTopPopup(), Panel(CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL));
    // The second button only closes the question.
    m_single.OnPopupButtonClick(1);
    EXPECT_EQ(m_single.GetTopPopup(), nullptr);
    EXPECT_EQ(App().GetActiveEngine(), &m_single);
    m_single.ShowQuitPrompt();
    // Return answers the question like its first button and goes through with quitting.
    Key(VK_RETURN);
    EXPECT_EQ(m_single.GetTopPopup(), nullptr);
    EXPECT_EQ(App().GetActiveEngine(), &m_start);
    EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_MAIN);
    EXPECT_FALSE(App().cNetwork.GetSessionOpen());
    EXPECT_EQ(Game().m_bGameRunning, 0);
    CGameObject* pObject = nullptr;
    EXPECT_NE(Game().GetObjectArray().GetShare(nMember, CGameObjectArray::THREAD_ASYNCH, &pObject, 0),
              CGameObjectArray::SUCCESS)
        << "the party member went with the game";
}

TEST_F(CScreenSinglePlayerPanels, LeavingClosesEveryPopupItself)
{
    // Three pop-ups are opened on top of each other: the slot panel, the character summary and the
    // quit question.
    PlaceCharacter(0);
    m_single.OnCharacterNameClick(0);
    m_single.ViewCharacter(0);
    m_single.ShowQuitPrompt();
    ASSERT_EQ(m_single.GetTopPopup(), Panel(CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL));
    m_single.SwitchTo(&m_world);
    EXPECT_EQ(m_single.GetTopPopup(), nullptr);
    EXPECT_TRUE(Panel(0)->m_bActive);
    // An empty pop-up stack is not enough; each of the three panels must also have stopped being
    // shown.
    for (DWORD nId : {CSCREENSINGLEPLAYER_SLOT_PANEL, CSCREENSINGLEPLAYER_SUMMARY_PANEL,
                      CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL})
        EXPECT_FALSE(Panel(nId)->IsShown()) << nId;
}

TEST_F(CScreenSinglePlayerPanels, ChatLinesGoIntoTheStatusLines)
{
    // The tab is dropped from the text and the sender's name is put in front, giving "[Player]:
    // hellothere".
    App().m_cTarsenMessage.SendChatMessage("hello\tthere");
    m_single.UpdateMainPanel();
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(Panel(0)->GetControl(CSCREENSINGLEPLAYER_STATUS_TEXT));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(Items(pText), (std::vector<std::string>{"[Player]:  hellothere"}));
    // A second update must not add the line again: a message is taken over once.
    m_single.UpdateMainPanel();
    EXPECT_EQ(Items(pText).size(), 1u);
}
