// The world screen's pause: the rules of each mode on one machine with the clock set by the
// test, the pause request and announcement between the machines of CTestPeers, and the
// synchronised pause of a session's save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageStartCutscene.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/MessageWindow.h"
#include "support/TestPeers.h"
#include "support/WorldScreenFixture.h"

namespace {

constexpr DWORD PAUSE_START = 100000; // the test clock's first reading

// One machine's world screen with the pause texts and a clock the test moves.
struct CPauseWorld {
    explicit CPauseWorld(CTestWorld::Mode mode) : bModeSet((world.SetMode(mode), true))
    {
        AddPauseTexts(world);
        world.App().m_fnWorldTickCount = [this] { return nNow; };
        world.Game().m_worldTime.m_active = 1; // a game in play: the clock runs
    }
    ~CPauseWorld() { world.App().m_fnWorldTickCount = nullptr; }
    // The texts of the log, oldest first.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> asTexts;
        for (LONG i = 0; i < fixture.Log().GetItemCount(); ++i) {
            CString sLabel, sText;
            fixture.Log().GetItemText(i, sLabel, sText);
            asTexts.push_back(std::string(sLabel) + "|" + std::string(sText));
        }
        return asTexts;
    }

    CTestWorld world;
    bool bModeSet;
    CWorldScreenFixture fixture{world};
    CScreenWorld& screen = fixture.m_screen;
    DWORD nNow = PAUSE_START;
};

// The pause frames a machine handed to its network: "QR to Host 0101" and the like.
std::vector<std::string> PauseCalls(CTestWorld& world)
{
    std::vector<std::string> asCalls;
    for (const std::string& sCall : world.NetworkCalls())
        if (sCall[0] == 'Q')
            asCalls.push_back(sCall);
    return asCalls;
}

} // namespace

TEST(CScreenWorld, PauseFollowsTheRulesOfEachMode)
{
    using Mode = CTestWorld::Mode;
    // One call: the clock moved first, an optional mark (a request, a pop-up), then the call.
    struct Step {
        DWORD nAdvance;
        BYTE bRequest;
        DWORD nResult;
        BYTE bPausedAfter;
        const char* pszLine; // the log's last line after the call, "" for no new line
        bool bMarkRequest = false;
        DWORD nPanel = CSCREENWORLD_NO_PANEL;
        bool bNoPermission = false;
    };
    struct Case {
        const char* pszName;
        Mode mode;
        std::vector<Step> aSteps;
    };
    const Case aCases[] = {
        {"single player, request 1, toggles each call",
         Mode::SinglePlayer,
         {{0, 1, CSCREENWORLD_PAUSE_CHANGED, 1, "|Paused"},
          {0, 1, CSCREENWORLD_PAUSE_CHANGED, 0, "|Unpaused"},
          {0, 1, CSCREENWORLD_PAUSE_CHANGED, 1, "|Paused"}}},
        {"host unpause 1.4 s after a pause is refused, 1.6 s accepted",
         Mode::Host,
         {{0, 1, CSCREENWORLD_PAUSE_CHANGED, 1, "Host|Paused"},
          {1400, 1, CSCREENWORLD_PAUSE_REFUSED, 1, ""},
          {200, 1, CSCREENWORLD_PAUSE_CHANGED, 0, "Host|Unpaused"}}},
        {"host pause 0.9 s after a request is refused",
         Mode::Host,
         {{900, 1, CSCREENWORLD_PAUSE_REFUSED, 0, "", true}, {200, 1, CSCREENWORLD_PAUSE_CHANGED, 1, "Host|Paused"}}},
        {"the limits hold only requests",
         Mode::Host,
         {{0, 1, CSCREENWORLD_PAUSE_CHANGED, 1, "Host|Paused"}, {10, 0, CSCREENWORLD_PAUSE_CHANGED, 0, "Host|Unpaused"}}},
        {"the tick count wraps between the pause and the unpause",
         Mode::Host,
         {{0xFFFFFF00u - PAUSE_START, 1, CSCREENWORLD_PAUSE_CHANGED, 1, "Host|Paused"},
          {0x200, 1, CSCREENWORLD_PAUSE_REFUSED, 1, ""},
          {0x500, 1, CSCREENWORLD_PAUSE_CHANGED, 0, "Host|Unpaused"}}},
        {"single player unpause with the end-of-game panel up stays paused",
         Mode::SinglePlayer,
         {{0, 0, CSCREENWORLD_PAUSE_CHANGED, 1, "|Paused"},
          {0, 0, CSCREENWORLD_PAUSE_REFUSED, 1, "", false, CSCREENWORLD_PANEL_END_GAME}}},
        {"single player unpause with the dialogue panel up stays paused",
         Mode::SinglePlayer,
         {{0, 0, CSCREENWORLD_PAUSE_CHANGED, 1, "|Paused"},
          {0, 0, CSCREENWORLD_PAUSE_REFUSED, 1, "", false, CSCREENWORLD_PANEL_DIALOG}}},
        {"host unpause with the session's dialogue panel up stays paused",
         Mode::Host,
         {{0, 0, CSCREENWORLD_PAUSE_CHANGED, 1, "Host|Paused"},
          {5000, 1, CSCREENWORLD_PAUSE_REFUSED, 1, "", false, CSCREENWORLD_PANEL_MP_MAIN}}},
        {"client with the permission asks the host",
         Mode::Client,
         {{0, 1, CSCREENWORLD_PAUSE_SENT, 0, ""}}},
        {"client without the permission",
         Mode::Client,
         {{0, 1, CSCREENWORLD_PAUSE_NO_PERMISSION, 0, "|No permission to pause", false, CSCREENWORLD_NO_PANEL,
           true}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPauseWorld w(c.mode);
        COrvGame& game = w.world.Game();
        for (size_t i = 0; i < c.aSteps.size(); ++i) {
            const Step& step = c.aSteps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            if (step.bMarkRequest)
                w.screen.m_nLastPauseRequestTime = w.nNow;
            if (step.bNoPermission)
                game.m_cPermissions.SetPermission(CSCREENWORLD_PAUSE_PERMISSION, 0);
            w.nNow += step.nAdvance;
            w.screen.m_dwBottomPanelId = step.nPanel;
            const size_t nLinesBefore = w.Texts().size();
            EXPECT_EQ(w.screen.TogglePauseGame(step.bRequest, 1, 0), step.nResult);
            EXPECT_EQ(w.screen.m_bPaused, step.bPausedAfter);
            EXPECT_EQ(game.m_bPausedDisplay, w.screen.m_bPaused);
            const std::vector<std::string> asTexts = w.Texts();
            if (*step.pszLine == 0) {
                EXPECT_EQ(asTexts.size(), nLinesBefore);
            } else {
                ASSERT_EQ(asTexts.size(), nLinesBefore + 1);
                EXPECT_EQ(asTexts.back(), step.pszLine);
            }
            // The world clock runs exactly while the game is not paused.
            EXPECT_EQ(game.m_worldTime.m_active, w.screen.m_bPaused ? 0 : 1);
        }
        if (c.mode == Mode::SinglePlayer)
            EXPECT_EQ(w.screen.m_bPausedByRequest != 0, c.aSteps.back().bRequest != 0 && w.screen.m_bPaused != 0);
        // A client without the permission sends nothing; with it, one request of two bytes.
        if (c.mode == Mode::Client)
            EXPECT_EQ(PauseCalls(w.world), c.aSteps[0].bNoPermission ? std::vector<std::string>{}
                                                                     : std::vector<std::string>{"QR to Host 0101"});
        if (c.mode == Mode::Host && c.aSteps[0].nResult == CSCREENWORLD_PAUSE_CHANGED)
            EXPECT_EQ(PauseCalls(w.world).front(), "QA to all 000101100000");
    }
}

namespace {

// The peers of a session, each with a bare world screen and the same test clock.
struct CPausePeers {
    CPausePeers()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            pWorld->App().m_pScreenWorld = &screens[pWorld == &peers.Host() ? 0 : 1];
            pWorld->App().m_fnWorldTickCount = [this] { return nNow; };
        }
        peers.On(peers.Host());
    }
    ~CPausePeers()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            pWorld->App().m_pScreenWorld = nullptr;
            pWorld->App().m_fnWorldTickCount = nullptr;
        }
    }
    CScreenWorld& Host() { return screens[0]; }
    CScreenWorld& Client() { return screens[1]; }
    // A frame of the kind from the sender's slot, handed to the machine's session handler.
    BOOL Deliver(CTestWorld& to, int nSenderSlot, BYTE nSubType, std::vector<BYTE> aPayload)
    {
        std::vector<BYTE> aFrame{0xFF, CTarsenMessage::TYPE_PAUSE, nSubType};
        aFrame.insert(aFrame.end(), aPayload.begin(), aPayload.end());
        peers.On(to);
        return to.App().m_cTarsenMessage.OnSessionMessage(nSenderSlot, aFrame.data(), (DWORD)aFrame.size());
    }

    CTestPeers peers;
    CScreenWorld screens[2];
    DWORD nNow = PAUSE_START;
};

constexpr int PAUSE_HOST_SLOT = 0;
constexpr int PAUSE_CLIENT_SLOT = 1;

} // namespace

TEST(CScreenWorld, PauseRequestsGoToTheHostWhichAnnouncesToAll)
{
    CPausePeers w;
    CTestWorld& host = w.peers.Host();
    CTestWorld& client = w.peers.Client();
    // The client asks; nothing changes there until the host's announcement arrives.
    w.peers.On(client);
    EXPECT_EQ(w.Client().TogglePauseGame(1, 1, 0), CSCREENWORLD_PAUSE_SENT);
    EXPECT_EQ(w.Client().m_bPaused, 0);
    EXPECT_EQ(PauseCalls(client), std::vector<std::string>{"QR to Host 0101"});
    w.peers.Pump(host);
    EXPECT_EQ(w.Host().m_bPaused, 1);
    EXPECT_EQ(PauseCalls(host), std::vector<std::string>{"QA to all 000102200000"});
    w.peers.Pump(client);
    EXPECT_EQ(w.Client().m_bPaused, 1);

    // The client unpauses with request 0 half a second later: the host holds it to the limits.
    w.nNow += 500;
    w.peers.On(client);
    client.ClearNetworkCalls();
    EXPECT_EQ(w.Client().TogglePauseGame(0, 1, 0), CSCREENWORLD_PAUSE_SENT);
    EXPECT_EQ(PauseCalls(client), std::vector<std::string>{"QR to Host 0000"});
    host.ClearNetworkCalls();
    w.peers.Pump(host);
    EXPECT_EQ(w.Host().m_bPaused, 1);
    EXPECT_TRUE(PauseCalls(host).empty());
    // Past 1.5 s the same request passes.
    w.nNow += 1100;
    w.peers.On(client);
    w.Client().TogglePauseGame(0, 1, 0);
    w.peers.Pump(host);
    w.peers.Pump(client);
    EXPECT_EQ(w.Host().m_bPaused, 0);
    EXPECT_EQ(w.Client().m_bPaused, 0);
}

TEST(CScreenWorld, PauseAnnouncementsAndRequestsAreChecked)
{
    CPausePeers w;
    CTestWorld& host = w.peers.Host();
    CTestWorld& client = w.peers.Client();
    // A client already in the host's new state flips first and ends in that state.
    w.Client().m_bPaused = 1;
    EXPECT_TRUE(w.Deliver(client, PAUSE_HOST_SLOT, 'A', {0, 1, 0x01, 0x10, 0, 0}));
    EXPECT_EQ(w.Client().m_bPaused, 1);
    EXPECT_TRUE(w.Deliver(client, PAUSE_HOST_SLOT, 'A', {0, 0, 0x01, 0x10, 0, 0}));
    EXPECT_EQ(w.Client().m_bPaused, 0);
    // Dropped: an announcement from another player than the host, and payloads of the wrong
    // size either way.
    EXPECT_FALSE(w.Deliver(client, PAUSE_CLIENT_SLOT, 'A', {0, 1, 0x02, 0x20, 0, 0}));
    EXPECT_FALSE(w.Deliver(client, PAUSE_HOST_SLOT, 'A', {0, 1, 0x01, 0x10, 0}));
    EXPECT_FALSE(w.Deliver(client, PAUSE_HOST_SLOT, 'A', {0, 1, 0x01, 0x10, 0, 0, 0}));
    EXPECT_FALSE(w.Deliver(host, PAUSE_CLIENT_SLOT, 'R', {1}));
    EXPECT_FALSE(w.Deliver(host, PAUSE_CLIENT_SLOT, 'R', {1, 1, 0}));
    EXPECT_EQ(w.Client().m_bPaused, 0);
    EXPECT_EQ(w.Host().m_bPaused, 0);
    // A request from a player without the permission, or about a state the host is not in.
    w.peers.On(host);
    host.Game().m_cMultiplayerSettings.GetPermissionSet(PAUSE_CLIENT_SLOT)->SetPermission(CSCREENWORLD_PAUSE_PERMISSION, 0);
    EXPECT_FALSE(w.Deliver(host, PAUSE_CLIENT_SLOT, 'R', {1, 1}));
    host.Game().m_cMultiplayerSettings.GetPermissionSet(PAUSE_CLIENT_SLOT)->SetPermission(CSCREENWORLD_PAUSE_PERMISSION, 1);
    EXPECT_FALSE(w.Deliver(host, PAUSE_CLIENT_SLOT, 'R', {1, 0}));
    EXPECT_EQ(w.Host().m_bPaused, 0);
    EXPECT_TRUE(w.Deliver(host, PAUSE_CLIENT_SLOT, 'R', {0, 1}));
    EXPECT_EQ(w.Host().m_bPaused, 1);
    // A request during the host's dialogue is refused.
    w.nNow += 5000;
    host.Game().m_nInteractionMode = 0x502;
    EXPECT_FALSE(w.Deliver(host, PAUSE_CLIENT_SLOT, 'R', {1, 0}));
    EXPECT_EQ(w.Host().m_bPaused, 1);
}

TEST(CScreenWorld, SessionSaveHoldsThePauseUntilEveryPlayerAnswers)
{
    struct Case {
        const char* pszName;
        bool bPausedBefore;
        bool bClientAnswers;
        bool bKicked;
    };
    const Case aCases[] = {
        {"running game, the client answers", false, true, false},
        {"paused game, the client answers", true, true, false},
        {"running game, the client stays silent past the time-out", false, false, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPausePeers w;
        CTestWorld& host = w.peers.Host();
        CTestWorld& client = w.peers.Client();
        w.peers.On(host);
        if (c.bPausedBefore)
            w.Host().TogglePauseGame(0, 1, 0);
        host.ClearNetworkCalls();
        COrvGame& game = host.Game();
        game.m_cMultiplayerSettings.SetListenToJoin(TRUE, FALSE);
        w.Host().PrepareMultiplayerSave();
        EXPECT_FALSE(game.m_cMultiplayerSettings.GetListenToJoin());
        EXPECT_TRUE(w.Host().m_bWaitingForSync);
        EXPECT_EQ(w.Host().m_bPaused, 1);
        // The wait itself refuses a pause change.
        EXPECT_EQ(w.Host().TogglePauseGame(1, 1, 0), CSCREENWORLD_PAUSE_REFUSED);
        w.Host().FinishMultiplayerSave();
        EXPECT_TRUE(w.Host().m_bWaitingForSync);
        if (c.bClientAnswers) {
            w.peers.On(client);
            client.App().m_cTarsenMessage.SendSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_SAVE);
            w.peers.Pump(host);
        } else {
            w.nNow += 24999;
            w.Host().FinishMultiplayerSave();
            EXPECT_TRUE(w.Host().m_bWaitingForSync);
            w.nNow += 1;
        }
        w.peers.On(host);
        w.Host().FinishMultiplayerSave();
        EXPECT_FALSE(w.Host().m_bWaitingForSync);
        EXPECT_EQ(w.Host().m_bPaused, c.bPausedBefore ? 1 : 0);
        EXPECT_TRUE(game.m_cMultiplayerSettings.GetListenToJoin());
        EXPECT_EQ(host.Network().IsPlayerRemoved(CTestWorld::CLIENT_PLAYER), c.bKicked ? TRUE : FALSE);
    }
}

// A cutscene plays on: its start lifts a host's pause (a single player's stays), and its end
// gives the world screen's command panel back.
TEST(CScreenWorld, ACutsceneResumesAHostsPauseAndItsEndEnablesTheCommandPanel)
{
    using Mode = CTestWorld::Mode;
    struct Case {
        const char* pszName;
        Mode mode;
        BYTE bPausedInCutscene;
    };
    const Case aCases[] = {{"single player", Mode::SinglePlayer, 1}, {"host", Mode::Host, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPauseWorld w(c.mode);
        const LONG nId = w.world.AddCreature(w.world.AddArea("AR0100"), POINT{10, 10});
        ASSERT_EQ(w.screen.TogglePauseGame(0, 1, 0), CSCREENWORLD_PAUSE_CHANGED);
        w.nNow += 5000;
        CUIPanel* pPanel = w.screen.GetUIManager()->GetPanel(1);
        ASSERT_NE(pPanel, nullptr);
        pPanel->SetEnabled(FALSE);
        w.world.App().m_cMessageDispatcher.QueueMessage(new CMessageStartCutscene(1, nId, nId), FALSE);
        w.world.Pump();
        EXPECT_EQ(w.screen.m_bPaused, c.bPausedInCutscene);
        EXPECT_EQ(w.world.Game().m_nInteractionMode, (DWORD)CORVGAME_INTERACTION_CUTSCENE);
        EXPECT_FALSE(pPanel->m_bActive);
        w.world.App().m_cMessageDispatcher.QueueMessage(new CMessageStartCutscene(0, nId, nId), FALSE);
        w.world.Pump();
        EXPECT_TRUE(pPanel->m_bActive);
        EXPECT_EQ(w.world.Game().m_nInteractionMode, (DWORD)CORVGAME_INTERACTION_NONE);
    }
}
