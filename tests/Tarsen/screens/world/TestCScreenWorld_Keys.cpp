// The world screen's keyboard on the sample's "GUIW08" panels: the captured-key table, the
// reduced key set, the fixed keys, the hand-off to the debug keys, and the key-map commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/VirtualKeys.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Timing.h"
#include "support/DialogFixture.h"
#include "support/PartyFixture.h"
#include "support/SideBarScreens.h"
#include "support/WorldScreenFixture.h"

namespace {

// Plays one frame of keyboard input: the modifiers are set, the keys are put into the screen's
// list in order, and OnKeyDown is told how many there are. {'L', 'B'} fills slots 0 and 1 and
// passes 2. The list must fit in m_aPressedKeys.
void PressKeys(CScreenWorld& screen, const std::vector<BYTE>& aKeys, bool bCtrl = false, bool bShift = false)
{
    screen.SetCtrlKeyState(bCtrl);
    screen.SetShiftKeyState(bShift);
    for (size_t i = 0; i < aKeys.size(); ++i)
        screen.m_aPressedKeys[i] = aKeys[i];
    // Slots past the count keep what an earlier call wrote, so the count alone marks where this
    // frame's keys end.
    screen.OnKeyDown((SHORT)aKeys.size());
    // Both modifiers are released again, so a Ctrl or Shift never carries over into the next call.
    screen.SetCtrlKeyState(FALSE);
    screen.SetShiftKeyState(FALSE);
}

// A world screen over a party of n, the key map at its defaults, the world screen active.
struct CKeysWorld {
    // AddParty needs a finished world and runs before the fixture is built; the order of the
    // members below guarantees both.
    explicit CKeysWorld(int nMembers = 2) : aIds(AddParty(world, nMembers))
    {
        COrvGame& game = world.Game();
        // Entries past the commands get 0 and no entry asks for Ctrl, so a test that binds a key
        // of its own knows what all the others hold.
        for (int i = 0; i < CORVGAME_KEYMAP_SIZE; ++i) {
            game.m_aKeymap[i] = i < CORVGAME_KEYMAP_COMMANDS ? game.GetDefaultKey(i) : 0;
            game.m_aKeymapCtrl[i] = 0;
        }
        world.App().m_pActiveEngine = &screen;
    }
    // Runs before the members are destroyed, while the application is still there, so its active
    // engine never points at a screen that is gone.
    ~CKeysWorld() { world.App().m_pActiveEngine = nullptr; }
    // One frame's keys, in order, with the modifiers given.
    void Press(const std::vector<BYTE>& aKeys, bool bCtrl = false, bool bShift = false)
    {
        PressKeys(screen, aKeys, bCtrl, bShift);
    }
    // The ids come back in the group's order, and the tests compare that order too.
    std::vector<LONG> Selection() { return world.Game().GetGroup()->GetMemberIds(); }
    // Whether the view was set since the last call.
    bool ViewMoved()
    {
        // Reading clears the flag. A test therefore calls this once to discard moves made by the
        // set-up, acts, and calls it again to see whether the action moved the view.
        COrvanith& view = world.Game().GetVisibleArea()->m_cViewport;
        const bool bMoved = view.m_bViewMoved;
        view.m_bViewMoved = FALSE;
        return bMoved;
    }
    // Every line of the log, joined (a long entry takes several).
    std::string AllLines()
    {
        // Each line ends with a newline, so a phrase searched for in the result is found only
        // where it stands whole on one line of the log.
        std::string sAll;
        CUIControlTextDisplay& log = *screen.m_pMessageDisplay;
        for (LONG i = 0; i < log.GetItemCount(); ++i) {
            CString sLabel, sText;
            log.GetItemText(i, sLabel, sText);
            sAll += std::string(sText.GetString()) + "\n";
        }
        return sAll;
    }
    std::string LastLine()
    {
        CUIControlTextDisplay& log = *screen.m_pMessageDisplay;
        // An empty log gives an empty string; without this check the index below would be -1.
        if (log.GetItemCount() == 0)
            return "";
        CString sLabel, sText;
        log.GetItemText(log.GetItemCount() - 1, sLabel, sText);
        return sText.GetString();
    }

    // The order of these members matters: the party is added to the world, the fixture is built
    // over the world, and the reference is bound into the fixture. Destruction goes the other way,
    // so the world outlives the screen.
    CTestWorld world;
    std::vector<LONG> aIds;
    CWorldScreenFixture fixture{world};
    CScreenWorld& screen = fixture.m_screen;
};

// Turns a value of the test's table into the one expected: 0 stands for the system's setting, cut
// to a byte, and anything else for itself. So 255 stays 255, and 0 becomes the repeat delay or
// interval passed in.
BYTE Expected(BYTE nValue, DWORD nSystem)
{
    return nValue == 0 ? (BYTE)nSystem : nValue;
}

} // namespace

// Compares the whole table entry by entry, order included, and then the part of it that a dialogue
// changes while it runs.
TEST(CScreenWorld, CapturedKeysAreTheTableInOrder)
{
    CTestWorld world;
    CScreenWorld screen;
    // nFirst and nLast are both included; the delay and the rate hold for the whole run and pass
    // through Expected.
    struct Group {
        BYTE nFirst;
        BYTE nLast;
        BYTE nDelay;
        BYTE nRate;
    };
    // Runs of consecutive codes; the punctuation keys stand one to a row.
    const Group aGroups[] = {
        {0x1B, 0x1B, 255, 0}, {'1', '9', 0, 0},   {0x20, 0x20, 255, 0}, {'A', 'Z', 0, 0},   {'0', '0', 0, 0},
        {0x08, 0x08, 0, 0},   {0x23, 0x24, 255, 0}, {0x25, 0x28, 0, 0},   {0x2A, 0x2A, 255, 0}, {0x2D, 0x2D, 255, 0},
        {0x2E, 0x2E, 0, 0},   {0x60, 0x60, 255, 0}, {0x61, 0x64, 1, 1},   {0x65, 0x65, 255, 0}, {0x66, 0x69, 1, 1},
        {0x6A, 0x6F, 255, 0}, {0x70, 0x7B, 255, 0}, {0x2C, 0x2C, 255, 0}, {0x0D, 0x0D, 255, 0}, {0xC0, 0xC0, 0, 0},
        {0xBD, 0xBD, 0, 0},   {0xBB, 0xBB, 0, 0},   {0xDB, 0xDB, 0, 0},   {0xDD, 0xDD, 0, 0},   {0xDC, 0xDC, 0, 0},
        {0xBA, 0xBA, 0, 0},   {0xDE, 0xDE, 0, 0},   {0xBC, 0xBC, 0, 0},   {0xBE, 0xBE, 0, 0},   {0xBF, 0xBF, 0, 0},
        {0x09, 0x09, 255, 0}, {0x22, 0x22, 255, 0}, {0x21, 0x21, 255, 0},
    };
    // Read from the running application and not written as numbers, so the test does not depend on
    // the machine's settings.
    const DWORD nDelay = g_pSarnic->m_nKeyRepeatDelay;
    const DWORD nRate = g_pSarnic->m_nKeyRepeatInterval;
    ASSERT_EQ(screen.GetNumCapturedKeys(), 92);
    // The index runs on across the groups: Escape is 0, '1' to '9' take 1 to 9, Space is 10, 'A'
    // to 'Z' take 11 to 36, and '0' is 37.
    int nIndex = 0;
    for (const Group& group : aGroups)
        for (int nKey = group.nFirst; nKey <= group.nLast; ++nKey, ++nIndex) {
            SCOPED_TRACE(nIndex);
            // Stops before the read when the groups list more keys than the table holds.
            ASSERT_LT(nIndex, 92);
            const CKeyInfo& info = screen.GetCapturedKeys()[nIndex];
            EXPECT_EQ(info.key, nKey);
            EXPECT_EQ(info.delay, Expected(group.nDelay, nDelay));
            EXPECT_EQ(info.interval, Expected(group.nRate, nRate));
        }
    // The opposite case: groups that list too few keys would leave the end of the table unchecked.
    EXPECT_EQ(nIndex, 92);

    // Numeric pad 1 to 9 (5 among them) follow the dialogue: the system's values while it
    // runs, every update after it.
    for (BOOL bDialog : {TRUE, FALSE}) {
        // The end of a dialogue does not simply restore the first table: keypad 5 (0x65) starts
        // with a delay of 255 and the system's interval, but has 1 and 1 after the FALSE pass.
        screen.SetDialogKeyRepeat(bDialog);
        for (int i = 0; i < 92; ++i) {
            const CKeyInfo& info = screen.GetCapturedKeys()[i];
            if (info.key < 0x61 || info.key > 0x69)
                continue;
            EXPECT_EQ(info.delay, bDialog ? (BYTE)nDelay : 1) << (int)info.key;
            EXPECT_EQ(info.interval, bDialog ? (BYTE)nRate : 1) << (int)info.key;
        }
    }
}

// The debug counter serves as the witness: Ctrl-B raises it by one, so its value tells whether a B
// in the frame was reached.
TEST(CScreenWorld, DebugKeysTakeOneKeyAFrameButNotQuickLoad)
{
    CKeysWorld k;
    COrvGame& game = k.world.Game();
    k.screen.m_bDebugKeys = 1;
    // B would count: only A, the first, is handled.
    k.Press({'A', 'B'}, true);
    EXPECT_EQ(k.screen.m_nDebugCounter, 0);
    k.Press({'B'}, true);
    EXPECT_EQ(k.screen.m_nDebugCounter, 1);
    // The Quick Load key goes on to the key map, where Ctrl-L is "Toggle Portrait HP" here.
    game.m_aKeymap[30] = 'L';
    game.m_aKeymapCtrl[30] = 1;
    // Only a change from this value is checked, so the option's default does not matter.
    const int bShown = game.m_cOptions.m_bShowCharacterHP;
    // Two effects in one frame: L is left to the key map and flips the option, and B still counts,
    // from 1 to 2. If L had used up the frame's one debug key, the counter would stay at 1.
    k.Press({'L', 'B'}, true);
    EXPECT_NE(game.m_cOptions.m_bShowCharacterHP, bShown);
    EXPECT_EQ(k.screen.m_nDebugCounter, 2) << "the frame goes on after the Quick Load key";
}

TEST(CScreenWorld, CtrlTabOpensTheLineOnlyWithCheats)
{
    for (int bCheats : {0, 1}) {
        SCOPED_TRACE(bCheats);
        CKeysWorld k;
        k.world.Game().m_cOptions.m_bCheats = bCheats;
        k.Press({VK_TAB}, true);
        EXPECT_EQ(k.screen.m_bChatEntryToggle, bCheats ? 255 : 0);
        EXPECT_EQ(k.screen.GetBottomPanelId(), bCheats ? CSCREENWORLD_PANEL_CHAT_ENTRY : CSCREENWORLD_NO_PANEL);
        // Without cheats the key still does what Tab does and forces the tooltips; with cheats the
        // chat line takes it and no tooltip is forced.
        EXPECT_EQ(k.screen.m_cUIManager.m_bForcedToolTip, !bCheats);
        if (!bCheats)
            continue;
        // Closed another way (Esc leaves the edit, a second Esc the line), the line opens
        // again at the next Ctrl+Tab, not at the one after.
        k.Press({VK_ESCAPE});
        k.Press({VK_ESCAPE});
        EXPECT_EQ(k.screen.GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
        k.Press({VK_TAB}, true);
        EXPECT_EQ(k.screen.GetBottomPanelId(), CSCREENWORLD_PANEL_CHAT_ENTRY);
    }
}

TEST(CScreenWorld, PartyKeysSelectOrCentre)
{
    CKeysWorld k(2);
    COrvGame& game = k.world.Game();
    // Somebody has to be selected first, or the empty selection after '3' would show nothing.
    game.SelectCharacter(k.aIds[0], TRUE);
    // A slot past the party unselects all and selects nobody.
    k.Press({'3'});
    // The party has two members, so '3' names an empty slot.
    EXPECT_TRUE(k.Selection().empty());
    k.Press({'2'});
    EXPECT_EQ(k.Selection(), (std::vector<LONG>{k.aIds[1]}));
    // The sole selection again: the view centres on it and the selection stays.
    k.ViewMoved();
    // The same key has two meanings, decided by the selection before it: member 2 is now the only
    // one selected, so this press centres the view where the one before it selected.
    k.Press({'2'});
    EXPECT_EQ(k.Selection(), (std::vector<LONG>{k.aIds[1]}));
    EXPECT_TRUE(k.ViewMoved());
    // Shift adds.
    k.Press({'1'}, false, true);
    EXPECT_EQ(k.Selection().size(), 2u);
    k.world.ExpectNoHolds();
}

TEST(CScreenWorld, EscapeWithNothingOpenShowsTheOptions)
{
    CKeysWorld k;
    CSideBarScreens screens(k.world.App());
    // Set once more after the side bar's screens are made, so the test starts on the world screen
    // whatever their set-up did.
    k.world.App().m_pActiveEngine = &k.screen;
    COrvGame& game = k.world.Game();
    // A target being chosen: Escape only ends that.
    game.m_nPointerMode = 2;
    // One press does one thing: it ends the choice of a target and must not open the options as
    // well, so the world screen is still the active engine.
    k.Press({VK_ESCAPE});
    EXPECT_EQ(game.m_nPointerMode, 0);
    EXPECT_EQ(k.world.App().GetActiveEngine(), &k.screen);
    k.Press({VK_ESCAPE});
    EXPECT_EQ(k.world.App().GetActiveEngine(), k.world.App().m_pScreenOptions);
}

TEST(CScreenWorld, ACutsceneTakesOnlyTheReducedKeys)
{
    CKeysWorld k;
    COrvGame& game = k.world.Game();
    game.m_nInteractionMode = 0x142;
    game.SelectCharacter(k.aIds[0], TRUE);
    // All in one frame and in this order. Tab stands last, so its effect below also proves that
    // the ignored keys before it did not end the frame.
    k.Press({VK_SPACE, '2', VK_ESCAPE, VK_RIGHT, 'I', VK_TAB});
    EXPECT_EQ(k.screen.m_bPaused, 0);
    EXPECT_EQ(k.Selection(), (std::vector<LONG>{k.aIds[0]}));
    // 0 means no scroll was asked for; the same Right key gives 3 once the mode is back to 0.
    EXPECT_EQ(game.GetVisibleArea()->m_nPendingScrollState, 0);
    EXPECT_TRUE(k.screen.m_cUIManager.m_bForcedToolTip) << "Tab still forces the tooltips";
    // The same keys in play.
    game.m_nInteractionMode = 0;
    // Both keys of the frame take effect: outside the debug keys there is no limit of one key a
    // frame.
    k.Press({VK_RIGHT, '2'});
    EXPECT_EQ(game.GetVisibleArea()->m_nPendingScrollState, 3);
    EXPECT_EQ(k.Selection(), (std::vector<LONG>{k.aIds[1]}));
}

TEST(CScreenWorld, ScrollKeysGoClockwiseFromUp)
{
    struct Case {
        BYTE nKey;
        BYTE nDirection;
    };
    // The directions count from 1 for up to 8 for up and left. The arrows reach only the odd ones,
    // the keypad all eight: keypad 9 (0x69) gives 2, keypad 3 (0x63) gives 4.
    const Case aCases[] = {{VK_UP, 1},   {0x69, 2}, {VK_RIGHT, 3}, {0x63, 4}, {VK_DOWN, 5}, {0x61, 6},
                           {VK_LEFT, 7}, {0x67, 8}, {0x68, 1},     {0x66, 3}, {0x62, 5},    {0x64, 7}};
    CKeysWorld k;
    CGameArea* pArea = k.world.Game().GetVisibleArea();
    for (const Case& c : aCases) {
        SCOPED_TRACE((int)c.nKey);
        // Cleared for each key, or the direction left by the case before could pass for this
        // one's.
        pArea->m_nPendingScrollState = 0;
        k.Press({c.nKey});
        EXPECT_EQ(pArea->m_nPendingScrollState, c.nDirection);
        EXPECT_EQ(pArea->m_bKeyboardScroll, 1);
    }
}

// Every case gets a world of its own with the party size it needs, and its Check value picks the
// branch that presses the keys.
TEST(CScreenWorld, KeymapCommands)
{
    enum class Check { Layout, Multiselect56, Multiselect12Shift, QuickWeapon3Shift, Ctrl7, QuickLoad };
    struct Case {
        const char* pszName;
        Check check;
        int nMembers;
    };
    const Case aCases[] = {
        {"Toggle Interface three times", Check::Layout, 2},
        {"Multiselect 5-6 with five", Check::Multiselect56, 5},
        {"Multiselect 1-2 with Shift", Check::Multiselect12Shift, 5},
        {"Quick Weapon Slot3 with Shift", Check::QuickWeapon3Shift, 2},
        {"plain 7 and Ctrl-7", Check::Ctrl7, 4},
        {"Quick Load without a quick save or in multiplayer", Check::QuickLoad, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CKeysWorld k(c.nMembers);
        COrvGame& game = k.world.Game();
        switch (c.check) {
        case Check::Layout: {
            CUIPanel* pAction = k.screen.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION);
            CUIPanel* pCommand = k.screen.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_COMMAND);
            RECT rBefore;
            k.screen.GetViewportRect(rBefore);
            const LONG nActionY = pAction->m_nY;
            // Pairs of action panel and command panel. The presses go through a cycle of three:
            // the action panel hidden, then the command panel hidden, then both shown.
            const std::vector<std::pair<bool, bool>> aShown = {{false, true}, {true, false}, {true, true}};
            // The bottoms follow the same three steps, and the last is the value read before the
            // first press, so the cycle has to close exactly.
            const LONG aBottoms[] = {g_rViewportLayout[VIEWPORT_LAYOUT_NO_ACTION].bottom,
                                     g_rViewportLayout[VIEWPORT_LAYOUT_NO_COMMAND].bottom, rBefore.bottom};
            for (int i = 0; i < 3; ++i) {
                // Binds the interface command, entry 28, to Y, so the case does not depend on its
                // default key.
                game.m_aKeymap[28] = 'Y';
                k.Press({'Y'});
                EXPECT_EQ(pAction->IsShown() == TRUE, aShown[(size_t)i].first) << i;
                EXPECT_EQ(pCommand->IsShown() == TRUE, aShown[(size_t)i].second) << i;
                EXPECT_EQ(k.screen.m_rViewport.bottom, aBottoms[i]) << i;
            }
            // Hiding the command panel moves the action panel down; after the full cycle it must
            // stand where it started and not drift with each round.
            EXPECT_EQ(pAction->m_nY, nActionY);
            break;
        }
        case Check::Multiselect56:
            // With five members only the first half of the pair 5-6 exists, so the key selects
            // member 5 alone. The second press then finds it as the sole selection and centres on
            // it.
            k.Press({'9'});
            EXPECT_EQ(k.Selection(), (std::vector<LONG>{k.aIds[4]}));
            k.ViewMoved();
            k.Press({'9'});
            EXPECT_EQ(k.Selection(), (std::vector<LONG>{k.aIds[4]}));
            EXPECT_TRUE(k.ViewMoved()) << "centred on member 5";
            break;
        case Check::Multiselect12Shift:
            // Member 5 is outside the pair, so with Shift the count becomes 1 + 2 = 3; a plain
            // replacement would give 2.
            game.SelectCharacter(k.aIds[4], TRUE);
            k.Press({'7'}, false, true);
            EXPECT_EQ(k.Selection().size(), 3u);
            break;
        case Check::QuickWeapon3Shift:
            game.m_aKeymap[43] = 'W';
            // Shift: the weapon-set menu opens on the quick weapon's right click.
            game.SelectCharacter(k.aIds[0], TRUE);
            // The state and the button are set by hand, because the key acts on the button bar as
            // it stands.
            game.m_cButtonArray.m_nState = COrvButtonArray::STATE_CHARACTER;
            game.m_cButtonArray.m_aButtonTypes[1] = 60;
            k.Press({'W'}, false, true);
            EXPECT_EQ(game.m_cButtonArray.m_nState, 121);
            // Without Shift the same key leaves the menu and the bar is back in the character
            // state.
            k.Press({'W'});
            EXPECT_EQ(game.m_cButtonArray.m_nState, COrvButtonArray::STATE_CHARACTER);
            break;
        case Check::Ctrl7:
            // Ctrl must match the entry's own Ctrl flag, which is 0 for all here, so the key alone
            // is not enough.
            k.Press({'7'}, true);
            EXPECT_TRUE(k.Selection().empty()) << "no entry has Ctrl-7";
            k.Press({'7'});
            EXPECT_EQ(k.Selection(), (std::vector<LONG>{k.aIds[0], k.aIds[1]}));
            break;
        case Check::QuickLoad:
            // Emptied first, so any step recorded later comes from these two presses: the first
            // finds no quick save, the second is made as a multiplayer host.
            game.m_asLoadSteps.clear();
            k.Press({'L'});
            k.world.SetMode(CTestWorld::Mode::Host);
            k.Press({'L'});
            EXPECT_TRUE(game.m_asLoadSteps.empty());
            EXPECT_EQ(game.m_bGameRunning, 1);
            break;
        }
        k.world.ExpectNoHolds();
    }
}

namespace {

// Stands in for the query of free disk space. It returns TRUE with zeros, so the save fails for
// lack of room and not because the query failed.
BOOL NoSaveSpace(LPCSTR, uint64_t& nFreeSectors, uint64_t& nSectorBytes, uint64_t& nFreeBytes)
{
    nFreeSectors = nSectorBytes = nFreeBytes = 0;
    return TRUE;
}

// Gives the whole game file of a save folder. A file that cannot be opened gives an empty string,
// so a missing file and an empty one look the same to the caller.
std::string ReadGameFile(const std::filesystem::path& folder)
{
    std::ifstream file(folder / "VELKARA2.GAM", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

// The two faults differ in kind: one is a rule of the game that forbids saving, the other a disk
// with no room. In both the earlier quick save and its backup must survive.
TEST(CScreenWorld, AQuickSaveThatIsRefusedOrFailsKeepsBothFolders)
{
    enum class Fault { Refused, NoSpace };
    for (Fault fault : {Fault::Refused, Fault::NoSpace}) {
        SCOPED_TRACE(fault == Fault::Refused ? "refused" : "no space");
        CKeysWorld k;
        COrvGame& game = k.world.Game();
        const std::filesystem::path saves =
            std::filesystem::path(k.world.Resources().Application().Folder().Path()) / "mpsave";
        // Each file contains its own folder's name, so a save that swapped the folders or copied
        // one over the other shows in the text.
        for (LPCSTR pszFolder : {CORVGAME_QUICK_SAVE, CORVGAME_QUICK_SAVE_BACKUP}) {
            std::filesystem::create_directories(saves / pszFolder);
            std::ofstream(saves / pszFolder / "VELKARA2.GAM", std::ios::binary) << "GAMEV2.2 " << pszFolder;
        }
        // The source is a static member shared by all tests. It is put back right after the key
        // press, before any check, so later tests get the real one again.
        const COrvGame::SaveSpaceSource pfnSaved = COrvGame::s_pfnSaveSpace;
        if (fault == Fault::Refused)
            game.m_bDialogRunning = 1; // a conversation refuses saving
        else
            COrvGame::s_pfnSaveSpace = NoSaveSpace;
        k.Press({'Q'});
        COrvGame::s_pfnSaveSpace = pfnSaved;
        for (LPCSTR pszFolder : {CORVGAME_QUICK_SAVE, CORVGAME_QUICK_SAVE_BACKUP})
            EXPECT_EQ(ReadGameFile(saves / pszFolder), std::string("GAMEV2.2 ") + pszFolder);
        // The whole list is compared, so any further folder in it fails the test.
        const std::vector<CString> asFolders = {CORVGAME_QUICK_SAVE_BACKUP, CORVGAME_QUICK_SAVE};
        EXPECT_EQ(game.GetSaveGameList(), asFolders) << "no working folder is left";
    }
}

namespace {

// One state with one reply that has a text, so the digit 1 picks it.
const char s_szKeysTalk[] = "state 100 trigger 0\n"
                            "reply text+end text 201\n"
                            "statetrigger True()\n";

} // namespace

// Reply keys share one guard time with the other inputs that move a conversation on. The steps run
// in sequence on one conversation, and the second depends on the time the first one left.
TEST(CScreenWorld, ReplyKeysCountOncePerGuardTime)
{
    CDialogWorld w;
    w.AddDialog("TALK", s_szKeysTalk);
    w.Load();
    const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
    const LONG nKeeper = w.AddCreature("Keeper", 2, {160, 100});
    ASSERT_TRUE(w.Talk("TALK", nHero, nKeeper));
    // Delivers the waiting messages, after which the dialogue must have a current state; without
    // one no key could choose a reply.
    w.m_world.Pump();
    CScreenWorld& screen = w.m_screen;
    ASSERT_NE(screen.m_cDialog.GetCurrentState(), nullptr);
    ASSERT_EQ(w.m_world.Game().m_nInteractionMode, CGAMEDIALOG_MODE) << "the reduced key set";
    struct Step {
        const char* pszName;
        // 0 leaves the screen's time as the step before set it; any other number moves it that far
        // into the past.
        DWORD nSinceLastInput; // ms; CSCREENWORLD_NO_TIME: no input yet
        BYTE nKey;
        LONG nChosen;
    };
    // Replies count from 0, so the digit 1 chooses reply 0. 0 and 100 ms fall within the guard and
    // are ignored, 700 ms is past it. The last step is also past the guard and fails only because
    // there is no second reply.
    const Step aSteps[] = {
        {"the first reply key", CSCREENWORLD_NO_TIME, '1', 0},
        {"a second key at once", 0, '1', CGAMEDIALOG_REPLY_NONE},
        {"the keypad's 1 after the guard", 700, 0x61, 0},
        {"a key right after the continue button", 100, '1', CGAMEDIALOG_REPLY_NONE},
        {"a number no reply has", 700, '2', CGAMEDIALOG_REPLY_NONE},
    };
    for (const Step& step : aSteps) {
        SCOPED_TRACE(step.pszName);
        if (step.nSinceLastInput != 0)
            screen.m_nLastPauseRequestTime =
                step.nSinceLastInput == CSCREENWORLD_NO_TIME ? CSCREENWORLD_NO_TIME : GetTickCount() - step.nSinceLastInput;
        // The choice is cleared first, or a reply 0 left by the step before would look like this
        // step's own.
        screen.ChooseReply(CGAMEDIALOG_REPLY_NONE);
        PressKeys(screen, {step.nKey});
        EXPECT_EQ(screen.m_cDialog.m_nChosenReply, step.nChosen);
    }
    w.m_world.ExpectNoHolds();
}

TEST(CScreenWorld, DebugKeysCountShareAndTellWhereThePointerIs)
{
    CKeysWorld k;
    k.screen.m_bDebugKeys = 1;
    std::vector<std::string> asSpeeds;
    // 23 presses go once round the counter: the 22nd, at index 21, shows 22, and the 23rd goes
    // back to 0.
    for (int i = 0; i < 23; ++i) {
        k.Press({'B'}, true);
        asSpeeds.push_back(k.LastLine());
    }
    EXPECT_EQ(asSpeeds.front(), "Speed 1");
    EXPECT_EQ(asSpeeds[21], "Speed 22");
    EXPECT_EQ(asSpeeds.back(), "Speed 0");
    // From 0, fourteen more presses bring the count to 14, so the first F makes 15 and the second
    // wraps to 0. B and F thus share one counter but wrap at different limits.
    for (int i = 0; i < 14; ++i)
        k.Press({'B'}, true);
    k.Press({'F'}, true);
    EXPECT_EQ(k.screen.m_nDebugCounter, 15) << "F goes on from B's count";
    k.Press({'F'}, true);
    EXPECT_EQ(k.screen.m_nDebugCounter, 0);

    // Set by hand, so that a single press reaches the sequence whose name is checked.
    k.screen.m_nDebugSequence = 17;
    k.Press({'S'}, true);
    EXPECT_EQ(k.LastLine(), "Sequence Attack");

    // A pointer outside the view is the world point (-1, -1): division truncates to 0.
    g_pSarnic->m_nMouseX = -40;
    g_pSarnic->m_nMouseY = -40;
    k.Press({'X'}, true);
    EXPECT_EQ(k.LastLine(), "Mouse Position:-1,-1  Tile Position:0,0  Search Square:0,0 Area: AR0100");
    k.world.ExpectNoHolds();
}

// A sets the walk sequence on the leader and holds it: the leader's own update, with no path
// to walk, leaves it in place. 9 and D flip the view's and the frame line's flags, twice back.
TEST(CScreenWorld, DebugKeysHoldTheSequenceAndFlipTheirFlags)
{
    CKeysWorld k(1);
    k.screen.m_bDebugKeys = 1;
    // The leader is taken from the selected group, so the only member has to be in it.
    k.world.Game().GetGroup()->Add(k.world.Creature(k.aIds[0]));
    k.screen.m_nDebugSequence = 10; // walk
    k.Press({'A'}, true);
    CGameSprite* pLeader = k.world.Creature(k.aIds[0]);
    EXPECT_EQ(pLeader->m_nSequence, 10);
    EXPECT_EQ(pLeader->m_bHoldSequence, 1);
    // Called directly, because this update is the step that could replace the sequence; the hold
    // flag is what keeps it at 10.
    pLeader->AIUpdate();
    EXPECT_EQ(pLeader->m_nSequence, 10) << "held while it walks no path";
    COrvanith& view = k.world.Game().GetVisibleArea()->m_cViewport;
    // Compared with its starting value, since this flag belongs to the global application and not
    // to the test's world. The second round leaves it as it was found.
    const int nDisplay = g_pSarnic->m_bDebugDisplay;
    for (BYTE nExpected : {1, 0}) {
        k.Press({'9'}, true);
        k.Press({'D'}, true);
        EXPECT_EQ(view.m_bDebug, nExpected);
        EXPECT_EQ(g_pSarnic->m_bDebugDisplay != nDisplay, nExpected == 1);
    }
    // Runs with the rest of the state in place; the check for leftover holds after it shows that
    // every list it looked at was released.
    k.Press({'O'}, true); // looks at the lists and changes nothing
    k.world.ExpectNoHolds();
}

// Y and Z kill the creature under the pointer whatever its percentage roll of the round: the
// effect's record once lacked the sure chance, so the acceptance check refused it but for a
// roll of 0.
TEST(CScreenWorld, DebugDeathKillsTheCreatureUnderThePointer)
{
    struct Case {
        const char* pszName;
        BYTE nKey;
        BYTE nPercentRoll;
    };
    const Case aCases[] = {
        {"Y, a roll of 0", 'Y', 0},
        {"Y, a roll of 50", 'Y', 50},
        {"Z, a roll of 99", 'Z', 99},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CKeysWorld k(1);
        k.screen.m_bDebugKeys = 1;
        const LONG nCreature = k.aIds[0];
        // The roll is fixed before the key is pressed, so the outcome does not depend on chance.
        k.world.Creature(nCreature)->m_percentRoll = c.nPercentRoll;
        // The debug keys find their target through the area's hovered object, so no real pointer
        // position is needed.
        k.world.Game().GetVisibleArea()->m_nHoveredObjectId = nCreature;
        k.Press({c.nKey}, true);
        // The key only sends the effect; the creature changes when the messages are delivered.
        k.world.Pump();
        EXPECT_NE(k.world.Creature(nCreature)->m_baseStats.GetStateFlags() & 0x800, 0u);
        k.world.ExpectNoHolds();
    }
}

TEST(CScreenWorld, DebugKeysOfAClientLeaveTheHostsCreatures)
{
    for (CTestWorld::Mode mode : {CTestWorld::Mode::Client, CTestWorld::Mode::Host}) {
        const bool bClient = mode == CTestWorld::Mode::Client;
        SCOPED_TRACE(bClient ? "client" : "host");
        CKeysWorld k;
        k.world.SetMode(mode);
        k.screen.m_bDebugKeys = 1;
        const LONG nCreature = k.aIds[0];
        // The same owner in both rounds: for the client the creature is another machine's, for the
        // host it is its own.
        k.world.Creature(nCreature)->m_remotePlayerId = (LONG)CTestWorld::HOST_PLAYER;
        k.world.Game().GetVisibleArea()->m_nHoveredObjectId = nCreature;
        k.world.ClearMessages();
        for (BYTE nKey : {'Q', 'R', 'Y', 'Z'})
            k.Press({nKey}, true);
        // Checks both directions: the client must send nothing at all, and the host at least one
        // message, which proves that the keys do work on this creature.
        EXPECT_EQ(k.world.Messages().empty(), bClient) << (k.world.Messages().empty() ? "" : k.world.Messages()[0]);
        // An object the table no longer has gets nothing, even from the host.
        k.world.ClearMessages();
        // The hovered id can outlast its object, so the keys must cope with one that finds
        // nothing.
        k.world.Game().GetVisibleArea()->m_nHoveredObjectId = 0x7FFF0000;
        for (BYTE nKey : {'Y', 'Z'})
            k.Press({nKey}, true);
        EXPECT_TRUE(k.world.Messages().empty());
        k.world.ExpectNoHolds();
    }
}

TEST(CScreenWorld, ABadQuickSaveLeavesTheRunningGameAsItIs)
{
    CKeysWorld k;
    COrvGame& game = k.world.Game();
    const std::filesystem::path root = k.world.Resources().Application().Folder().Path();
    // A quick save the save list takes (its game file begins right) whose archive is missing.
    std::filesystem::create_directories(root / "mpsave" / CORVGAME_QUICK_SAVE);
    // Only the start of the file is right. That is enough for the save list, so the load gets past
    // the first check and has to fail later.
    std::ofstream(root / "mpsave" / CORVGAME_QUICK_SAVE / "VELKARA2.GAM", std::ios::binary) << "GAMEV2.2 cut short";
    // The running game's working files.
    std::filesystem::create_directories(root / "tempsave");
    // A witness file: a load that cleared or overwrote the working folder before it failed would
    // change it.
    std::ofstream(root / "tempsave" / "AR0100.ARE", std::ios::binary) << "the running game's area";
    // Without this the key might be ignored because no quick save exists, and the checks below
    // would pass for the wrong reason.
    ASSERT_TRUE(game.IsValidSaveGame(CORVGAME_QUICK_SAVE));
    game.m_asLoadSteps.clear();
    k.Press({'L'});
    EXPECT_EQ(game.m_bGameRunning, 1);
    EXPECT_TRUE(game.m_asLoadSteps.empty()) << "nothing was loaded";
    EXPECT_EQ(k.Selection().size(), 0u);
    // Size 0 here means the file is absent or empty: the quick save's game file was not copied in
    // among the running game's.
    EXPECT_EQ(ReadGameFile(root / "tempsave").size(), 0u);
    std::ifstream area(root / "tempsave" / "AR0100.ARE", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(area), std::istreambuf_iterator<char>()),
              "the running game's area");
    EXPECT_NE(k.AllLines().find("The quick save cannot be loaded: "), std::string::npos) << k.AllLines();
}

// A loaded game's layout comes back as the interface key made it: the action bar hidden, or
// the command bar hidden with the action bar moved down, each with its viewport bottom.
TEST(CScreenWorld, ALoadedLayoutHidesThePanelsTheSaveNamed)
{
    struct Case {
        const char* pszName;
        BOOL bBottomHidden, bBarHidden;
        bool bActionShown, bCommandShown;
        int nLayout; // -1: the default bottom
    };
    // The two flags come from the save and may both be set, though the key never hides both
    // panels. The bottom panel's flag then wins and the command bar stays.
    const Case aCases[] = {
        {"all shown", FALSE, FALSE, true, true, -1},
        {"bottom panel hidden", TRUE, FALSE, false, true, VIEWPORT_LAYOUT_NO_ACTION},
        {"command bar hidden", FALSE, TRUE, true, false, VIEWPORT_LAYOUT_NO_COMMAND},
        {"both named: the bottom panel's", TRUE, TRUE, false, true, VIEWPORT_LAYOUT_NO_ACTION},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CKeysWorld k;
        CUIPanel* pAction = k.screen.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION);
        CUIPanel* pCommand = k.screen.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_COMMAND);
        RECT rBefore;
        k.screen.GetViewportRect(rBefore);
        const LONG nActionY = pAction->m_nY;
        // Called on a screen with every panel shown, so the positions read above are the starting
        // ones.
        k.screen.RestoreInterfaceLayout(c.bBottomHidden, c.bBarHidden);
        EXPECT_EQ(pAction->IsShown() == TRUE, c.bActionShown);
        EXPECT_EQ(pCommand->IsShown() == TRUE, c.bCommandShown);
        RECT rAfter;
        k.screen.GetViewportRect(rAfter);
        if (c.nLayout < 0)
            EXPECT_EQ(rAfter.bottom, rBefore.bottom);
        else
            EXPECT_EQ(k.screen.m_rViewport.bottom, g_rViewportLayout[c.nLayout].bottom);
        // The action panel takes the hidden command bar's room, so it moves down by exactly that
        // panel's height and otherwise stays.
        EXPECT_EQ(pAction->m_nY, c.bCommandShown ? nActionY : nActionY + pCommand->m_nHeight);
        // The key takes it on from there, back to every panel shown.
        while (!k.screen.m_bPortraitBarShown || !k.screen.m_bCommandBarShown)
            k.screen.ToggleInterfaceLayout();
        // From the hidden action panel the key needs two presses, by way of the hidden command
        // bar; from the hidden command bar it needs one. Either way the panel is back at its first
        // height, so the restored shift is undone once and not twice.
        EXPECT_EQ(pAction->m_nY, nActionY);
    }
}
