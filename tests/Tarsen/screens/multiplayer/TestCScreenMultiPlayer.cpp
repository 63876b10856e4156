// The multiplayer screen on the sample set's "GUIMP": who may click what in each mode and role,
// the pop-up stack with the chat line, the keys, the controls' effects, the create wait on a
// client, the status lines, leaving with the wait notice open and the join download's failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/multiplayer/CUIControlButtonHotArea.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiPlayerChat.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnSettings.h"
#include "support/MenuScreenFixture.h"

namespace {

constexpr DWORD MULTITEST_NAME_STRREF = 70000; // the characters' name, a text of the test
// Player ids start at 1 and player slots at 0, so the two are not interchangeable. AddPlayer and
// m_nLocalPlayerId take the id, while the settings, the permissions and the kick calls take the
// slot.
constexpr DWORD MULTITEST_HOST = 1;
constexpr DWORD MULTITEST_GUEST = 2;
constexpr int MULTITEST_HOST_SLOT = 0;
constexpr int MULTITEST_GUEST_SLOT = 1;

// The screen with its interface sounds written down.
class CHeardMultiPlayer : public CScreenMultiPlayer {
public:
    std::vector<std::string> m_asSounds;

protected:
    // The base class is not called, so nothing is played. The names pile up in call order: back()
    // is the latest sound, and a test that compares the whole list clears it first.
    void PlayInterfaceSound(const CResRef& sound) override { m_asSounds.push_back(sound.FormatResRef().GetString()); }
};

// A clock the tests move: each reading is a step later than the one before.
DWORD s_nClock = 0;
// Signed, so that the clock can also run backwards; 0 makes it stand still.
LONG s_nClockStep = 0;
DWORD StepClock()
{
    const DWORD nNow = s_nClock;
    // The value from before the step is what gets returned. From 100000 with a step of -1 the
    // readings are 100000, 99999, 99998.
    s_nClock = (DWORD)((LONG)s_nClock + s_nClockStep);
    return nNow;
}

enum class Role { Host, Leader, Other };

// Builds a hosted session with two players around a real screen. A test first arranges the
// settings as the host, then picks a role with BecomeRole, then drives the screen through its
// handlers and reads the controls back.
class CScreenMultiPlayerPanels : public CMenuScreenTest {
protected:
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        Write("GUIMPTOG.BAM", SolidCell(6, 5, 20, 20, 0, 0, {0x404040, 0x808080, 0xC0C040, 0x40C040, 0x408040}));
        WriteSamplePanels("GUIMP");
        LoadKey();
        OpenSampleTalkTable({{MULTITEST_NAME_STRREF, "Aria"}});
        // The application only gets the addresses of members of this fixture. TearDown sets the
        // pointers back to null, which happens before the members are destroyed.
        App().m_pScreenMultiPlayer = &m_multi;
        App().m_pScreenStart = &m_start;
        App().m_pScreenCreateChar = &m_create;
        App().m_pScreenWorld = &m_world;
        App().m_pScreenConnection = &m_connection;
        // A session hosted here with one guest; every slot the host's until a test says else.
        CNetwork& network = App().cNetwork;
        network.m_nServiceProvider = 0;
        network.m_nLocalPlayerId = MULTITEST_HOST;
        network.StartSession(TRUE);
        network.AddPlayer(MULTITEST_HOST, "Host", TRUE, TRUE);
        network.AddPlayer(MULTITEST_GUEST, "Guest", FALSE, TRUE);
        for (int nSlot = 0; nSlot < 6; ++nSlot)
            Settings().SetCharacterControlledByPlayer(nSlot, MULTITEST_HOST_SLOT);
        Settings().SetArbitrationLockAllowInput(TRUE);
        // With a step of 0 time does not pass by itself. A test that needs a deadline to run out
        // sets s_nClockStep, and if need be s_nClock, before it starts the wait.
        s_nClock = 1000;
        s_nClockStep = 0;
        // The hooks take functions without captures, so the clock, and the counters of the tests'
        // own wait steps, have to be statics.
        m_multi.m_pfnTickCount = StepClock;
        // By default a step of a wait does nothing. Tests that need an answer to arrive, or want
        // to count the steps, put in their own function.
        m_multi.m_pfnWaitStep = [](CScreenMultiPlayer&) {};
        InitializeScreen();
    }
    void TearDown() override
    {
        // A test may end as the guest, which leaves this flag FALSE. It is set again first so that
        // the session is closed as its host.
        App().cNetwork.m_bSessionHosting = TRUE;
        App().cNetwork.CloseSession(TRUE);
        App().m_pScreenMultiPlayer = nullptr;
        App().m_pScreenStart = nullptr;
        App().m_pScreenCreateChar = nullptr;
        App().m_pScreenWorld = nullptr;
        App().m_pScreenConnection = nullptr;
    }
    void InitializeScreen()
    {
        // A failed ASSERT leaves just this helper, but gtest does not run the test body after a
        // fatal failure during SetUp, so no test goes on without panels.
        m_multi.OnInitialize();
        ASSERT_TRUE(m_multi.HasPanels());
        m_multi.m_nScreenMode = CSCREENMULTIPLAYER_MODE_ARBITRATION;
        App().SelectEngine(&m_multi);
    }
    // Who this machine is: the host, or the guest with or without the leader permission. The
    // settings are made as the host first: a client's setters only ask.
    void BecomeRole(Role role)
    {
        // The hosting flag and the local player id have to change together, or the machine would
        // be host by one and guest by the other. Leader and Other give the same result here: what
        // sets them apart is the leader permission, which the test has to set itself.
        CNetwork& network = App().cNetwork;
        const BOOL bHost = role == Role::Host;
        network.m_bSessionHosting = bHost;
        network.m_nLocalPlayerId = bHost ? MULTITEST_HOST : MULTITEST_GUEST;
    }
    // Runs the change with the host's rights and then takes the role the caller names. The role
    // from before is not remembered, so a caller that passes the wrong one carries on as somebody
    // else.
    void AsHost(Role back, const std::function<void()>& fnChange)
    {
        BecomeRole(Role::Host);
        fnChange();
        BecomeRole(back);
    }
    CMultiplayerSettings& Settings() { return Game().m_cMultiplayerSettings; }
    CUIPanel* Panel(DWORD nId) { return m_multi.m_cUIManager.GetPanel(nId); }
    CUIControlButton* Button(DWORD nPanel, DWORD nId)
    {
        // The cast gives null when the control is of another class, so a wrong id shows up at the
        // first use of the result.
        return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
    }
    CUIControlEdit* Edit(DWORD nPanel, DWORD nId) { return dynamic_cast<CUIControlEdit*>(Panel(nPanel)->GetControl(nId)); }
    CUIControlTextDisplay* TextOf(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlTextDisplay*>(Panel(nPanel)->GetControl(nId));
    }
    // Puts a character into a slot the way the screen expects to find one: an object in the array,
    // its id in the slot and the slot's status. Returns the object id, so that a test can put the
    // same character back later.
    LONG PlaceCharacter(int nSlot, DWORD nGold = 0)
    {
        auto* pSprite = new CGameSprite;
        // The name is stored as a text number, not as text. The talk table opened in SetUp turns
        // it into "Aria", which is what the rows show.
        pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::NAME, MULTITEST_NAME_STRREF);
        pSprite->m_nGold = pSprite->m_nGoldBase = nGold;
        LONG nId = -1;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_EQ(Game().GetObjectArray().Add(&nId, pSprite, -1), CGameObjectArray::SUCCESS);
        Game().m_aCharacterSlots[nSlot] = nId;
        // The slot's object id and its status are kept apart. Writing the id alone would leave the
        // status as it was, so the signal has to follow.
        Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_PLACED, TRUE);
        return nId;
    }
    void Key(BYTE nKey)
    {
        // Stands in for the keyboard: one key goes into the first captured entry and the handler
        // is told of one key.
        m_multi.GetCapturedKeyFlags()[0] = nKey;
        m_multi.OnKeyDown(1);
    }
    // Counts whole-line matches, so a test can tell a line printed once from one printed again on
    // each tick.
    int CountLines(CUIControlTextDisplay* pText, const std::string& sLine)
    {
        int n = 0;
        for (const std::string& sItem : Items(pText))
            n += sItem == sLine;
        return n;
    }
    // The settings block as the host would send it, its three header bytes first.
    std::vector<BYTE> HostBlock()
    {
        BYTE* pData = nullptr;
        DWORD nSize = 0;
        Settings().Marshal(&pData, &nSize);
        // Marshal leaves out these three bytes but Unmarshal is given them, so every offset into
        // the finished block is 3 higher than in the marshalled data.
        std::vector<BYTE> aBlock{'M', 'S', 0};
        aBlock.insert(aBlock.end(), pData, pData + nSize);
        // Marshal allocates the buffer and leaves it to the caller. The bytes have been copied
        // into the vector by now.
        delete[] pData;
        return aBlock;
    }

    CHeardMultiPlayer m_multi;
    CScreenStart m_start;
    CScreenCreateChar m_create;
    CScreenWorld m_world;
    CScreenConnection m_connection;
};

} // namespace

// Each row of the table is set up from scratch with the host's rights and then read in the row's
// role. The settings object is shared by all the rows, so every value a row depends on is written
// again, including those that are off.
TEST_F(CScreenMultiPlayerPanels, WhatARowOffersFollowsModeRoleInputStatusAndController)
{
    struct Case {
        const char* pszName;
        LONG nMode;
        Role role;
        BOOL bInput;
        BYTE nStatus; // 0 empty, 1 present, 2 being created
        BOOL bHere;   // the row's controller is this machine's player
        // Goes into m_bJoinedClient. The first row and the pending row differ in this alone, and
        // only the portrait changes, from 1 to 0.
        BOOL bPending;
        // The expected answers. In mode 1 the character cell goes by who controls the row, the
        // player cell by being host or leader; ready wants a present character of one's own. In
        // mode 2 ready and character are off for everybody, and the player cell no longer depends
        // on the input lock.
        BOOL bReady, bPlayer, bCharacter, bPortrait;
    };
    const Case aCases[] = {
        {"host, own present character", 1, Role::Host, TRUE, 1, TRUE, FALSE, 1, 1, 1, 1},
        {"host, the guest's character", 1, Role::Host, TRUE, 1, FALSE, FALSE, 0, 1, 0, 1},
        {"host, own empty slot", 1, Role::Host, TRUE, 0, TRUE, FALSE, 0, 1, 1, 0},
        {"host, slot being created", 1, Role::Host, TRUE, 2, TRUE, FALSE, 0, 0, 0, 0},
        {"host, input held", 1, Role::Host, FALSE, 1, TRUE, FALSE, 0, 0, 0, 0},
        {"host, join download pending", 1, Role::Host, TRUE, 1, TRUE, TRUE, 1, 1, 1, 0},
        {"leader, the host's character", 1, Role::Leader, TRUE, 1, FALSE, FALSE, 0, 1, 0, 1},
        {"leader, own character", 1, Role::Leader, TRUE, 1, TRUE, FALSE, 1, 1, 1, 1},
        {"other, own character", 1, Role::Other, TRUE, 1, TRUE, FALSE, 1, 0, 1, 0},
        {"other, the host's character", 1, Role::Other, TRUE, 1, FALSE, FALSE, 0, 0, 0, 0},
        {"other, own empty slot", 1, Role::Other, TRUE, 0, TRUE, FALSE, 0, 0, 1, 0},
        {"party view, host", 2, Role::Host, TRUE, 1, TRUE, FALSE, 0, 1, 0, 1},
        {"party view, leader, input held", 2, Role::Leader, FALSE, 1, FALSE, FALSE, 0, 1, 0, 0},
        {"party view, host, empty slot", 2, Role::Host, TRUE, 0, TRUE, FALSE, 0, 0, 0, 0},
        {"party view, other", 2, Role::Other, TRUE, 1, TRUE, FALSE, 0, 0, 0, 0},
    };
    // Different from both player slots, 0 and 1, so an answer that mixes up character slots and
    // player slots does not pass by chance.
    constexpr int nSlot = 2;
    const LONG nId = PlaceCharacter(nSlot);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        AsHost(c.role, [&] {
            // Takes the slot back to empty whatever the row before left in it, so that the signals
            // below start from the same state each time.
            Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_REMOVED, TRUE);
            if (c.nStatus == 1)
                Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_PLACED, TRUE);
            if (c.nStatus == 2)
                Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_CREATING, TRUE);
            // The removal lets the slot go: the character is put back after the signals.
            Game().m_aCharacterSlots[nSlot] = c.nStatus == 1 ? nId : -1;
            // The controller is a player slot as seen from the role. For the host "here" is slot
            // 0, for the guest slot 1; with bHere FALSE the row belongs to the other one.
            const int nLocal = c.role == Role::Host ? MULTITEST_HOST_SLOT : MULTITEST_GUEST_SLOT;
            const int nOther = c.role == Role::Host ? MULTITEST_GUEST_SLOT : MULTITEST_HOST_SLOT;
            Settings().SetCharacterControlledByPlayer(nSlot, c.bHere ? nLocal : nOther);
            // Written for every row, also as FALSE, or the permission of a leader row would carry
            // over into the rows after it.
            Settings().SetPermission(MULTITEST_GUEST_SLOT, CSCREENMULTIPLAYER_PERMISSION_LEADER, c.role == Role::Leader,
                                     FALSE);
            Settings().SetArbitrationLockAllowInput(c.bInput);
            Settings().m_bJoinedClient = c.bPending ? 1 : 0;
        });
        m_multi.m_nScreenMode = c.nMode;
        const CMultiPlayerSlotButtons states = m_multi.GetCharacterSlotButtonStates(nSlot);
        // BOOL may hold any non-zero value for true, so both sides are reduced to a plain yes or
        // no before they are compared.
        EXPECT_EQ(states.bReady != 0, c.bReady != 0);
        EXPECT_EQ(states.bPlayer != 0, c.bPlayer != 0);
        EXPECT_EQ(states.bCharacter != 0, c.bCharacter != 0);
        EXPECT_EQ(m_multi.IsPortraitClickable(nSlot) != 0, c.bPortrait != 0);
        // The host's row and this machine's own row never offer a kick, whatever the role.
        EXPECT_FALSE(m_multi.IsKickClickable(MULTITEST_HOST_SLOT));
        // Depends on the role alone: the leader permission does not bring the kick, and neither
        // the mode nor the input lock takes it from the host.
        EXPECT_EQ(m_multi.IsKickClickable(MULTITEST_GUEST_SLOT) != 0, c.role == Role::Host);
        EXPECT_FALSE(m_multi.IsKickClickable(3)); // nobody there
    }
}

TEST_F(CScreenMultiPlayerPanels, RowsShowLabelsToThoseWhoCannotClickThem)
{
    // Slot 0 the guest's character, 1 being created, 2 empty: seen by the guest without the
    // leader permission, who controls slot 0.
    PlaceCharacter(0);
    Settings().SetCharacterControlledByPlayer(0, MULTITEST_GUEST_SLOT);
    Settings().SignalCharacterStatus(1, CMultiplayerSettings::SIGNAL_CREATING, TRUE);
    // Withdrawn while this machine is still the host, which is why it comes before BecomeRole.
    Settings().SetPermission(MULTITEST_GUEST_SLOT, CSCREENMULTIPLAYER_PERMISSION_LEADER, FALSE, FALSE);
    BecomeRole(Role::Other);
    m_multi.UpdateMainPanel();
    auto Label = [&](DWORD nId) { return dynamic_cast<CUIControlLabel*>(Panel(0)->GetControl(nId)); };
    // The controller sees its character as a button, the others' rows as labels.
    EXPECT_TRUE(Button(0, CSCREENMULTIPLAYER_CHARACTER + 0)->m_bActive);
    EXPECT_EQ(Text(Button(0, CSCREENMULTIPLAYER_CHARACTER + 0)->m_sText), "Aria");
    EXPECT_FALSE(Button(0, CSCREENMULTIPLAYER_CHARACTER + 1)->m_bActive);
    EXPECT_EQ(Text(Label(CSCREENMULTIPLAYER_CHARACTER_LABEL + 1)->m_sText), "Being created");
    EXPECT_EQ(Text(Label(CSCREENMULTIPLAYER_CHARACTER_LABEL + 2)->m_sText), "Empty");
    EXPECT_FALSE(Button(0, CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER0)->m_bActive);
    // The label names the controller of the row, not the player of the same number. Character slot
    // 0 was given to the guest above; slot 1 still has the host from SetUp.
    EXPECT_EQ(Text(Label(CSCREENMULTIPLAYER_PLAYER_LABEL + 0)->m_sText), "Guest");
    EXPECT_EQ(Text(Label(CSCREENMULTIPLAYER_PLAYER_LABEL + 1)->m_sText), "Host");
    // A slot being created holds the start back.
    EXPECT_FALSE(Button(0, CSCREENMULTIPLAYER_DONE)->m_bEnabled);
}

TEST_F(CScreenMultiPlayerPanels, PeerValuesOutOfRangeShowAnEmptySlot)
{
    // A block whose status of slot 4 is 9 and whose controller of slot 5 is an unknown id.
    std::vector<BYTE> aBlock = HostBlock();
    // Offsets into the block with its header. The statuses take one byte for each of six slots,
    // 137 to 142, and the controllers follow at 143 with four bytes each. So the status of slot 4
    // is byte 144, and the controller of slot 5 is bytes 166 to 169.
    constexpr size_t nStatuses = 3 + 137, nControllers = 3 + 143;
    aBlock[nStatuses + 4] = 9;
    for (int i = 0; i < 4; ++i)
        aBlock[nControllers + 5 * 4 + i] = 0x7F;
    BecomeRole(Role::Other);
    // The block is accepted in spite of the odd values, so it is the screen that has to cope with
    // them. It must neither offer a click nor take them for a character.
    ASSERT_TRUE(Settings().Unmarshal(aBlock.data(), (DWORD)aBlock.size()));
    m_multi.UpdateMainPanel();
    for (int nSlot : {4, 5}) {
        SCOPED_TRACE(nSlot);
        const CMultiPlayerSlotButtons states = m_multi.GetCharacterSlotButtonStates(nSlot);
        EXPECT_FALSE(states.bReady);
        EXPECT_FALSE(states.bCharacter);
        EXPECT_FALSE(m_multi.IsPortraitClickable(nSlot));
    }
    auto* pLabel = dynamic_cast<CUIControlLabel*>(Panel(0)->GetControl(CSCREENMULTIPLAYER_CHARACTER_LABEL + 4));
    EXPECT_EQ(Text(pLabel->m_sText), "Empty");
}

// Each panel with a chat line has an edit of its own. What the player sees as one line is text and
// keyboard focus handed from one edit to the next as pop-ups open and close.
TEST_F(CScreenMultiPlayerPanels, PopupsCarryTheChatLineAndComeBackInOrder)
{
    CUIControlEdit* pMainChat = Edit(0, CSCREENMULTIPLAYER_CHAT_EDIT);
    CUIControlEdit* pPopupChat = Edit(1, CSCREENMULTIPLAYER_PERMISSIONS_CHAT_EDIT);
    pMainChat->SetText("hello the");
    // The focus has to be on the main panel's line first, or there would be none to hand over to
    // the pop-up.
    m_multi.m_cUIManager.SetCapture(pMainChat, CUIManager::KEYBOARD);
    m_multi.SummonPopup(CSCREENMULTIPLAYER_PERMISSIONS_PANEL);
    EXPECT_EQ(Text(pPopupChat->GetText()), "hello the");
    EXPECT_EQ(m_multi.m_cUIManager.m_pCapture, pPopupChat);
    // A message over the permissions returns to them, with the pop-up sound again.
    m_multi.ConfirmKickPlayer(MULTITEST_GUEST_SLOT);
    ASSERT_EQ(m_multi.GetTopPopup(), Panel(CSCREENMULTIPLAYER_TWO_BUTTON_PANEL));
    // Opening the pop-ups has made sounds as well. The list is emptied so that the comparison
    // below sees only the return to the permissions.
    m_multi.m_asSounds.clear();
    m_multi.OnErrorButtonClick(1);
    EXPECT_EQ(m_multi.GetTopPopup(), Panel(CSCREENMULTIPLAYER_PERMISSIONS_PANEL));
    EXPECT_EQ(m_multi.m_asSounds, (std::vector<std::string>{"GAM_03"}));
    EXPECT_NE(App().cNetwork.GetPlayerID(MULTITEST_GUEST_SLOT), 0u); // the kick was not confirmed
    // Differs from the main panel's text, so finding it there after the close shows that it was
    // copied back.
    pPopupChat->SetText("hello there");
    m_multi.m_cUIManager.SetCapture(pPopupChat, CUIManager::KEYBOARD);
    m_multi.DismissPopup();
    EXPECT_EQ(m_multi.GetTopPopup(), nullptr);
    EXPECT_EQ(Text(pMainChat->GetText()), "hello there");
    EXPECT_EQ(m_multi.m_cUIManager.m_pCapture, pMainChat);
    // Closing the last pop-up sounds GAM_04, while going back to one that lies beneath sounds
    // GAM_03 as if it had opened.
    EXPECT_EQ(m_multi.m_asSounds.back(), "GAM_04");
}

TEST_F(CScreenMultiPlayerPanels, DoneOrCancelOfPermissionsAndOptionsWriteTheMultiplayerSection)
{
    const struct {
        DWORD nPanel;
        BOOL bDone;
    } aCases[] = {{1, TRUE}, {1, FALSE}, {2, TRUE}, {2, FALSE}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.nPanel << (c.bDone ? " done" : " cancel"));
        // A null value deletes the key. The read below would then give its default of -1, so a 3
        // can only have been written by this case's button.
        WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_IMPORT_CHARACTER, nullptr, App().GetIniFileName());
        m_multi.SummonPopup(c.nPanel);
        m_multi.OnImportClick(CSCREENMULTIPLAYER_IMPORT_ALL + 1); // the change stays, whichever button
        c.bDone ? m_multi.OnDoneButtonClick() : m_multi.OnCancelButtonClick();
        EXPECT_EQ(m_multi.GetTopPopup(), nullptr);
        EXPECT_EQ(GetPrivateProfileIntA(SN_SECTION_MULTIPLAYER, SN_KEY_IMPORT_CHARACTER, -1, App().GetIniFileName()), 3);
        EXPECT_EQ(Settings().GetImportingBitField(), 3);
        // The cases share one settings object, so the choice is undone before the next one.
        Settings().SetImportingBitField(CMultiplayerSettings::IMPORT_ALL);
    }
}

TEST_F(CScreenMultiPlayerPanels, ImportChoiceAndControllerChoiceAct)
{
    m_multi.SummonPopup(CSCREENMULTIPLAYER_OPTIONS_PANEL);
    EXPECT_EQ(Items(TextOf(2, CSCREENMULTIPLAYER_DESCRIPTION)).size(), 1u);
    // Goes through the button itself, so the way from the control to its handler is tested too,
    // not just the handler.
    Button(2, CSCREENMULTIPLAYER_IMPORT_ALL + 1)->OnLButtonClick(0, 0);
    EXPECT_EQ(Settings().GetImportingBitField(), 3);
    // Still a single line: the new description takes the place of the one shown on opening and is
    // not added below it.
    EXPECT_EQ(Items(TextOf(2, CSCREENMULTIPLAYER_DESCRIPTION)),
              (std::vector<std::string>{"Import items: characters keep their statistics and items, not their experience."}));
    for (DWORD n = 0; n < 3; ++n)
        EXPECT_EQ(dynamic_cast<CUIControlButtonToggle*>(Button(2, CSCREENMULTIPLAYER_IMPORT_ALL + n))->m_bSelected,
                  n == 1)
            << n;
    m_multi.OnCancelButtonClick();
    // The controller pop-up closes as soon as a player is chosen.
    m_multi.OnPlayerCellClick(3);
    ASSERT_EQ(m_multi.GetTopPopup(), Panel(CSCREENMULTIPLAYER_CONTROLLER_PANEL));
    // The ids of this panel's buttons are player slots, so button 1 is the guest. The 3 given to
    // OnPlayerCellClick above is a character slot.
    EXPECT_EQ(Text(Button(4, 1)->m_sText), "Guest");
    EXPECT_FALSE(Button(4, 3)->m_bActive); // nobody in that slot
    Button(4, MULTITEST_GUEST_SLOT)->OnLButtonClick(0, 0);
    EXPECT_EQ(m_multi.GetTopPopup(), nullptr);
    // The chosen player goes to the character slot whose row opened the pop-up.
    EXPECT_EQ(Settings().GetCharacterControlledByPlayer(3), MULTITEST_GUEST_SLOT);
}

TEST_F(CScreenMultiPlayerPanels, DeletingTheFirstCharacterUnsetsTheReputation)
{
    const struct {
        int nSlot;
        SHORT nReputation;
    } aCases[] = {{2, 100}, {0, -10}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nSlot);
        // Set for each case, since deleting the character in slot 0 changes it.
        Game().m_nReputation = 100;
        PlaceCharacter(c.nSlot, 40);
        // The click opens the pop-up and fixes the slot it is about; the delete handler takes no
        // slot of its own.
        m_multi.OnCharacterCellClick(c.nSlot);
        EXPECT_TRUE(Button(3, CSCREENMULTIPLAYER_DELETE)->m_bEnabled);
        m_multi.OnDeleteCharacterClick();
        EXPECT_EQ(m_multi.GetTopPopup(), nullptr);
        // Read as a signed 16-bit number, so that the bits 0xFFF6 compare as -10.
        EXPECT_EQ((SHORT)Game().m_nReputation, c.nReputation);
        EXPECT_EQ(Game().GetCharacterId(c.nSlot), -1);
        EXPECT_EQ(Settings().GetCharacterStatus(c.nSlot), CMultiplayerSettings::STATUS_EMPTY);
    }
}

TEST_F(CScreenMultiPlayerPanels, CreateOnAClientWaitsForTheHostsAnswerOrItsDeadline)
{
    // The host's answer: slot 3 being created, in the block it sends.
    std::vector<BYTE> aAnswer;
    // The answer is made from this machine's own settings: change them as the host, keep the
    // block, then take the creation back. Without that last step the slot would already be marked
    // as being created before the guest asks.
    AsHost(Role::Other, [&] {
        Settings().SetCharacterControlledByPlayer(3, MULTITEST_GUEST_SLOT);
        Settings().SignalCharacterStatus(3, CMultiplayerSettings::SIGNAL_CREATING, TRUE);
        aAnswer = HostBlock();
        Settings().SignalCharacterStatus(3, CMultiplayerSettings::SIGNAL_CANCELLED, TRUE);
    });
    Game().m_cPermissions.SetPermission(CSCREENMULTIPLAYER_PERMISSION_CHARACTERS, 1);
    // The wait step cannot capture, so it reaches the answer and the count through statics. The
    // pointer refers to a local vector and is good for this test only.
    static std::vector<BYTE>* s_pAnswer;
    static int s_nSteps;
    s_pAnswer = &aAnswer;
    s_nSteps = 0;
    // Late: the answer comes on the third step of the wait.
    m_multi.m_pfnWaitStep = [](CScreenMultiPlayer&) {
        // Counted before the comparison: steps 1 and 2 do nothing, and step 3 delivers the block
        // as if it had come from the host.
        if (++s_nSteps == 3)
            ::Game()->m_cMultiplayerSettings.Unmarshal(s_pAnswer->data(), (DWORD)s_pAnswer->size());
    };
    // Small enough for three steps to pass before the deadline.
    s_nClockStep = 60;
    m_multi.OnCharacterCellClick(3);
    ASSERT_TRUE(Button(3, CSCREENMULTIPLAYER_CREATE)->m_bEnabled);
    m_multi.OnCreateCharacterClick();
    // Exactly three: the wait ends with the step that brought the answer.
    EXPECT_EQ(s_nSteps, 3);
    EXPECT_EQ(App().GetActiveEngine(), &m_create);
    EXPECT_EQ(m_create.m_nPartySlot, 3);
    EXPECT_EQ(m_multi.GetTopPopup(), nullptr);

    // Never: the wait ends at the client time-out with a message.
    App().SelectEngine(&m_multi);
    // The answer left slot 3 as being created. It has to be empty again before another creation
    // can be asked for.
    AsHost(Role::Other, [&] { Settings().SignalCharacterStatus(3, CMultiplayerSettings::SIGNAL_CANCELLED, TRUE); });
    // Counting on from 100, the step function never reaches 3, so no answer comes.
    s_nSteps = 100;
    s_nClockStep = 10000;
    m_multi.OnCharacterCellClick(3);
    m_multi.OnCreateCharacterClick();
    EXPECT_EQ(App().GetActiveEngine(), &m_multi);
    ASSERT_EQ(m_multi.GetTopPopup(), Panel(CSCREENMULTIPLAYER_ONE_BUTTON_PANEL));
    EXPECT_EQ(Items(TextOf(5, 0)), (std::vector<std::string>{"The host did not answer in time."}));
    // The count began at 100, so the difference is the number of steps waited. The limit shows
    // that the deadline ended the wait.
    EXPECT_LT(s_nSteps - 100, 30);
}

TEST_F(CScreenMultiPlayerPanels, KeysOfTheMainPanel)
{
    // Esc: nothing in mode 1, back to the world in mode 2.
    Key(VK_ESCAPE);
    EXPECT_EQ(App().GetActiveEngine(), &m_multi);
    EXPECT_EQ(m_multi.GetTopPopup(), nullptr);
    // Enter starts only what may start: nobody's character in slot 0.
    ASSERT_FALSE(m_multi.IsDoneButtonClickable());
    Key(VK_RETURN);
    EXPECT_EQ(App().GetActiveEngine(), &m_multi);
    EXPECT_EQ(m_multi.m_bLaunching, 0);
    m_multi.m_nScreenMode = CSCREENMULTIPLAYER_MODE_VIEW;
    Key(VK_ESCAPE);
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    // With a pop-up open Esc is its cancel.
    App().SelectEngine(&m_multi);
    // Mode 1 again, where Escape on the bare main panel does nothing, so what closes below is the
    // pop-up's doing.
    m_multi.m_nScreenMode = CSCREENMULTIPLAYER_MODE_ARBITRATION;
    m_multi.ConfirmLeaveGame();
    Key(VK_ESCAPE);
    EXPECT_EQ(m_multi.GetTopPopup(), nullptr);
    // Escape answered the question with no: the session is still there.
    EXPECT_TRUE(App().cNetwork.GetSessionOpen());
}

// Every pop-up a player can answer closes by Escape, as by its Cancel; the wait notice has
// none and closes when the download it shows ends.
TEST_F(CScreenMultiPlayerPanels, EveryPopupClosesByEscape)
{
    const DWORD aPopups[] = {CSCREENMULTIPLAYER_PERMISSIONS_PANEL, CSCREENMULTIPLAYER_OPTIONS_PANEL,
                             CSCREENMULTIPLAYER_CHARACTER_PANEL,   CSCREENMULTIPLAYER_CONTROLLER_PANEL,
                             CSCREENMULTIPLAYER_ONE_BUTTON_PANEL,  CSCREENMULTIPLAYER_TWO_BUTTON_PANEL,
                             CSCREENMULTIPLAYER_SUMMARY_PANEL};
    for (const DWORD nPopup : aPopups) {
        SCOPED_TRACE(nPopup);
        // The pop-ups are opened directly and not by a click on a row, which would have chosen the
        // slot. It is set by hand to a valid index.
        m_multi.m_nPopupCharacterSlot = 0;
        m_multi.SummonPopup(nPopup);
        ASSERT_EQ(m_multi.GetTopPopup(), Panel(nPopup));
        Key(VK_ESCAPE);
        EXPECT_EQ(m_multi.GetTopPopup(), nullptr);
        EXPECT_TRUE(Panel(0)->m_bActive);
        EXPECT_EQ(App().GetActiveEngine(), &m_multi);
    }
}

TEST_F(CScreenMultiPlayerPanels, InputAllowedAgainIsAnnouncedOnce)
{
    Settings().SetArbitrationLockAllowInput(FALSE);
    m_multi.PrintSettingsStatus(CSCREENMULTIPLAYER_MODE_ARBITRATION);
    CUIControlTextDisplay* pText = TextOf(0, CSCREENMULTIPLAYER_CHAT_TEXT);
    EXPECT_EQ(CountLines(pText, "Waiting for the host to open the party."), 1);
    // A tick with input still held lets the screen take note of that state; the announcement comes
    // from the change after it.
    m_multi.OnAsyncTick();
    Settings().SetArbitrationLockAllowInput(TRUE);
    // Several ticks in the new state: the line must come with the change and not with every tick.
    for (int i = 0; i < 3; ++i)
        m_multi.OnAsyncTick();
    EXPECT_EQ(CountLines(pText, "The host lets the party choose again."), 1);
}

TEST_F(CScreenMultiPlayerPanels, LeavingWithTheWaitNoticeOpenReturns)
{
    // Puts a second pop-up under the notice, so that leaving has a stack of two to clear and not
    // just the top one.
    m_multi.SummonPopup(CSCREENMULTIPLAYER_PERMISSIONS_PANEL);
    m_multi.ShowMessage(CSCREENMULTIPLAYER_MESSAGE_DOWNLOAD, CSCREENMULTIPLAYER_STRREF_DOWNLOADING, 0, 0,
                        CSCREENMULTIPLAYER_WAIT_PANEL);
    // Neither done nor cancel closes the notice.
    m_multi.OnCancelButtonClick();
    m_multi.OnDoneButtonClick();
    ASSERT_EQ(m_multi.GetTopPopup(), Panel(CSCREENMULTIPLAYER_WAIT_PANEL));
    m_multi.SwitchTo(&m_world);
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    EXPECT_EQ(m_multi.GetTopPopup(), nullptr);
    EXPECT_TRUE(Panel(0)->m_bActive);
}

TEST_F(CScreenMultiPlayerPanels, AJoinDownloadTheHostNeverAnswersEndsOnTheConnectionScreen)
{
    // Time running forwards in big steps, and a clock that goes backwards: both expire.
    const struct {
        const char* pszName;
        LONG nStep;
    } aCases[] = {{"forwards", 2500}, {"backwards", -1}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        App().SelectEngine(&m_multi);
        // The case before ended as the guest with its session given up. The host's flag comes
        // first, then a new session with both players, so that each case starts alike.
        App().cNetwork.m_bSessionHosting = TRUE;
        App().cNetwork.CloseSession(TRUE);
        App().cNetwork.StartSession(TRUE);
        App().cNetwork.AddPlayer(MULTITEST_HOST, "Host", TRUE, TRUE);
        App().cNetwork.AddPlayer(MULTITEST_GUEST, "Guest", FALSE, TRUE);
        Settings().SetArbitrationLockStatus(1, 0);
        BecomeRole(Role::Other);
        // Marks the download as still to be done; the next tick finds the flag and starts it.
        Settings().m_bJoinedClient = 1;
        static int s_nSteps;
        s_nSteps = 0;
        m_multi.m_pfnWaitStep = [](CScreenMultiPlayer&) { ++s_nSteps; };
        // Far enough from 0 that the backwards clock does not wrap around below it.
        s_nClock = 100000;
        s_nClockStep = c.nStep;
        // The whole download, with its waits and retries, runs inside this one tick, so the
        // outcome can be checked right after it.
        m_multi.OnAsyncTick();
        EXPECT_FALSE(App().cNetwork.GetSessionOpen());
        EXPECT_EQ(App().GetActiveEngine(), &m_connection);
        EXPECT_EQ(m_multi.GetTopPopup(), nullptr);
        EXPECT_EQ(Settings().m_bJoinedClient, 0);
        // Three attempts for the first slot, then the session is given up.
        EXPECT_LE(s_nSteps, 3 * 2);
    }
}

// PrepareChatLine is static and needs neither a screen nor a session, hence a plain TEST without
// the fixture.
TEST(CScreenMultiPlayer, ChatLinesLoseControlBytesAndStopAt255Bytes)
{
    const struct {
        const char* pszName;
        // The pasted sample is written as two literals because "\x01c" would be read as one longer
        // hex escape. Tab, 0x01, CR and LF drop out of it, which leaves "abcd".
        std::string sTyped;
        std::string sSent;
        bool bSent;
    } aCases[] = {
        {"plain", "hello", "hello", true},
        {"pasted control bytes", "a\tb\x01" "c\r\nd", "abcd", true},
        {"long", std::string(300, 'x'), std::string(255, 'x'), true},
        {"only control bytes", "\x07\x08", "", false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CString sLine;
        // The result says whether anything is left to send. A line of nothing but control bytes
        // gives FALSE and an empty string.
        EXPECT_EQ(CUIControlEditMultiPlayerChat::PrepareChatLine(CString(c.sTyped.c_str()), sLine) != 0, c.bSent);
        EXPECT_EQ(std::string(sLine.GetString()), c.sSent);
    }
}

TEST_F(CScreenMultiPlayerPanels, BorderPanelsFollowTheMainPanelOnAWideScreen)
{
    const int nWidth = g_nScreenWidth;
    // The width has to change before OnInitialize, which is where the border panels are made.
    g_nScreenWidth = 1024;
    // The borders and the width are shared by the whole program, so the old values are kept and
    // put back at the end.
    CTarsenBorder aSaved[4];
    for (int i = 0; i < 4; ++i) {
        aSaved[i] = App().m_aBorders[i];
        App().m_aBorders[i] = CTarsenBorder{-5 + i, (int16_t)(i * 100), 0, 100, 600, 0, ""};
    }
    // A second screen, because the fixture's own was already initialized at the old width.
    CHeardMultiPlayer wide;
    App().m_pScreenMultiPlayer = &wide;
    wide.OnInitialize();
    ASSERT_TRUE(wide.HasPanels());
    wide.m_nScreenMode = CSCREENMULTIPLAYER_MODE_ARBITRATION;
    // Panel ids are unsigned, so the border ids -5 to -2 are looked up by their wrapped values; -5
    // becomes 0xFFFFFFFB.
    for (int nBorder = -5; nBorder <= -2; ++nBorder)
        ASSERT_NE(wide.m_cUIManager.GetPanel((DWORD)nBorder), nullptr) << nBorder;
    wide.SummonPopup(CSCREENMULTIPLAYER_SUMMARY_PANEL);
    for (int nBorder = -5; nBorder <= -2; ++nBorder)
        EXPECT_FALSE(wide.m_cUIManager.GetPanel((DWORD)nBorder)->m_bActive) << nBorder;
    wide.DismissPopup();
    for (int nBorder = -5; nBorder <= -2; ++nBorder)
        EXPECT_TRUE(wide.m_cUIManager.GetPanel((DWORD)nBorder)->m_bActive) << nBorder;
    // The local screen is destroyed at the end of this test, so the application must point to the
    // fixture's screen again before that.
    App().m_pScreenMultiPlayer = &m_multi;
    g_nScreenWidth = nWidth;
    for (int i = 0; i < 4; ++i)
        App().m_aBorders[i] = aSaved[i];
}

// The permissions pop-up's column heads are help areas: they draw nothing and take the press.
TEST_F(CScreenMultiPlayerPanels, ThePermissionHeadsAreHotAreas)
{
    // Seven ids, 64 to 70. The cast gives null for any other class of control, so a head made as
    // an ordinary button fails here.
    for (DWORD nId = 64; nId <= 70; ++nId) {
        SCOPED_TRACE(nId);
        EXPECT_NE(dynamic_cast<CUIControlButtonHotArea*>(Panel(CSCREENMULTIPLAYER_PERMISSIONS_PANEL)->GetControl(nId)),
                  nullptr);
    }
}
