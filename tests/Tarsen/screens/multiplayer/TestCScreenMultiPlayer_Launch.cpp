// The multiplayer screen's launch on a client whose host is played by the test: when Done may
// start, how every failure of the host (silent, a missing or malformed file, a malformed
// signal, the session lost) ends on the connection screen with the game gone and the save
// folders emptied, and who may call the players back from a running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Tarsen/screens/CGameLaunch.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/CharacterWriter.h"
#include "platform/CLoopbackDatagramSession.h"
#include "sarnic/network/CNetworkWindow.h"
#include "platform/TimingTest.h"
#include "support/MenuScreenFixture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

constexpr int LAUNCH_CLIENT_SLOT = 1;

// A world of one machine with the screens the launch passes through, the multiplayer screen
// the active one; its save folders in a folder of the test's own.
class CLaunchScreens {
public:
    explicit CLaunchScreens(CTestWorld& world) : m_world(world), m_app(world.App())
    {
        CEngine::pSarnic = &m_app;
        CEngine::pDimm = &m_app.cDimm;
        CEngine::pVideo = &m_app.cVideo;
        m_app.m_pScreenMultiPlayer = &m_multi;
        m_app.m_pScreenConnection = &m_connection;
        m_app.m_pScreenStart = &m_start;
        m_app.m_pScreenWorld = &m_screenWorld;
        m_app.SelectEngine(&m_multi);
        m_multi.m_nScreenMode = 1;
        const std::string sRoot = m_folder.Path().string() + "/";
        world.Game().m_sMultiplayerSaveDir = (sRoot + "mpsave/").c_str();
        world.Game().m_sTemporaryDirectory = (sRoot + "temp/").c_str();
        m_multi.m_sSideFolder = (sRoot + "mptemp/").c_str();
        fs::create_directories(m_folder.Path() / "mpsave" / "default");
        fs::create_directories(m_folder.Path() / "temp");
    }
    ~CLaunchScreens()
    {
        m_app.m_pActiveEngine = nullptr;
        m_app.m_pScreenMultiPlayer = nullptr;
        m_app.m_pScreenConnection = nullptr;
        m_app.m_pScreenStart = nullptr;
        m_app.m_pScreenWorld = nullptr;
    }
    // The files left in a folder below the test's own.
    size_t FilesIn(const char* pszFolder) const
    {
        const fs::path folder = m_folder.Path() / pszFolder;
        size_t nFiles = 0;
        if (fs::exists(folder))
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                nFiles += entry.is_regular_file() ? 1 : 0;
        return nFiles;
    }
    const fs::path& Root() const { return m_folder.Path(); }

    CTestWorld& m_world;
    CTarsenSarnic& m_app;
    CTempFolder m_folder;
    CScreenMultiPlayer m_multi;
    CScreenConnection m_connection;
    CScreenStart m_start;
    CScreenWorld m_screenWorld;
};

// A character in slot 0 and every player and character ready, set as the host sets them;
// then the world becomes the client.
void MakeEveryoneReady(CTestWorld& world, bool bClient)
{
    world.SetMode(CTestWorld::Mode::Host);
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    settings.SetPlayerReady(CTestWorld::HOST_PLAYER, TRUE, FALSE);
    settings.SetPlayerReady(CTestWorld::CLIENT_PLAYER, TRUE, FALSE);
    const LONG nId = world.AddCreature(world.AddArea("AR0100"), POINT{100, 100});
    world.Game().m_aCharacterSlots[0] = nId;
    settings.SignalCharacterStatus(0, CMultiplayerSettings::SIGNAL_ACCEPTED, FALSE);
    settings.SetCharacterControlledByPlayer(0, LAUNCH_CLIENT_SLOT);
    settings.SetCharacterReady(0, TRUE, FALSE);
    settings.SetArbitrationLockStatus(0, 0);
    if (bClient)
        world.SetMode(CTestWorld::Mode::Client);
}

std::vector<BYTE> SyncSignal(BYTE nLetter, BYTE nCode)
{
    return {0xFF, 'S', 'S', nLetter, nCode};
}

} // namespace

TEST(CScreenMultiPlayer, DoneWaitsForEveryPlayerAndCharacter)
{
    struct Case {
        const char* pszName;
        bool bClient;
        std::function<void(CTestWorld&)> fnChange;
        LONG nMode;
        bool bClickable;
    };
    const auto settings = [](CTestWorld& world) -> CMultiplayerSettings& { return world.Game().m_cMultiplayerSettings; };
    const Case aCases[] = {
        {"all ready, host", false, [](CTestWorld&) {}, 1, true},
        {"all ready, client", true, [](CTestWorld&) {}, 1, true},
        {"a launch pending", false, [&](CTestWorld& w) { settings(w).m_bLaunchPending = 1; }, 1, false},
        {"a player not ready", false,
         [&](CTestWorld& w) { settings(w).SetPlayerReady(CTestWorld::CLIENT_PLAYER, FALSE, FALSE); }, 1, false},
        {"a character being created", false,
         [&](CTestWorld& w) { settings(w).SignalCharacterStatus(3, CMultiplayerSettings::SIGNAL_CREATING, FALSE); }, 1,
         false},
        {"a character not ready", false, [&](CTestWorld& w) { settings(w).SetCharacterReady(0, FALSE, FALSE); }, 1,
         false},
        {"slot 0 empty", false, [](CTestWorld& w) { w.Game().m_aCharacterSlots[0] = -1; }, 1, false},
        {"the lock held, host", false, [&](CTestWorld& w) { settings(w).SetArbitrationLockStatus(1, 0); }, 1, true},
        {"the lock held, client", true, [&](CTestWorld& w) { settings(w).SetArbitrationLockStatus(1, 0); }, 1, false},
        {"in the game, nobody ready", false,
         [&](CTestWorld& w) { settings(w).SetPlayerReady(CTestWorld::CLIENT_PLAYER, FALSE, FALSE); }, 2, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CLaunchScreens screens(world);
        MakeEveryoneReady(world, false);
        c.fnChange(world);
        if (c.bClient)
            world.SetMode(CTestWorld::Mode::Client);
        screens.m_multi.m_nScreenMode = c.nMode;
        EXPECT_EQ(screens.m_multi.IsDoneButtonClickable() == TRUE, c.bClickable);
        // A client starts by itself exactly when its Done could.
        EXPECT_EQ(screens.m_multi.IsClientStartDue() == TRUE, c.bClient && c.bClickable && c.nMode == 1);
    }
}

TEST(CScreenMultiPlayer, AClientsFailedLaunchEndsOnTheConnectionScreen)
{
    // What the host does on each pass of the client's waits: the frames it has sent so far
    // are the client's demands.
    struct Case {
        const char* pszName;
        bool bStart;     // the host signals that its save may be fetched
        std::function<void(CTestWorld&, std::vector<BYTE>&)> fnReply; // to a demand
        bool bLoseSession;
        const char* pszLastDemand;
        std::vector<BYTE> aHostile; // sent by the host in the first pass
    };
    const auto empty = [](CTestWorld&, std::vector<BYTE>&) {};
    const auto cut = [](CTestWorld&, std::vector<BYTE>& aReply) { aReply.resize(6); };
    const auto longer = [](CTestWorld&, std::vector<BYTE>& aReply) {
        // A length that claims more bytes than the reply holds.
        aReply[aReply.size() - 1] = 0x7F;
    };
    const Case aCases[] = {
        {"the host never signals", false, nullptr, false, nullptr, {}},
        {"the game file is missing", true, empty, false, "VELKARA2", {}},
        {"the game file's reply is cut short", true, cut, false, "VELKARA2", {}},
        {"the game file's reply claims more than it holds", true, longer, false, "VELKARA2", {}},
        {"the session is lost in the wait", false, nullptr, true, nullptr, {}},
        // Frames of the host cut short in the wait: the launch still ends at its time-out, the
        // sanitizers watching what reads them.
        {"a version frame cut short", false, nullptr, false, nullptr, {0xFF, 'V', 's', 9}},
        {"a settings block cut short", false, nullptr, false, nullptr, {0xFF, 'M', 'S', 0, 0, 0x40}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CLaunchScreens screens(world);
        MakeEveryoneReady(world, true);
        world.Game().m_bGameRunning = 1;
        // Left by the last game: the launch must empty both.
        std::ofstream(screens.Root() / "mpsave" / "default" / "VELKARA2.GAM") << "old";
        fs::create_directories(screens.Root() / "mptemp");
        std::ofstream(screens.Root() / "mptemp" / "stale.tot") << "old";
        std::vector<std::string> asDemands;
        size_t nSeen = 0;
        int nPasses = 0;
        world.App().m_cTarsenMessage.m_fnWaitPass = [&] {
            ++nPasses;
            if (nPasses == 1 && !c.aHostile.empty())
                world.SendFromHost(c.aHostile);
            if (c.bLoseSession && nPasses == 3)
                world.Network().CloseSession(TRUE);
            const std::vector<std::vector<BYTE>> aFrames = world.NetworkFrames();
            for (; nSeen < aFrames.size(); ++nSeen) {
                const std::vector<BYTE>& aDemand = aFrames[nSeen];
                if (aDemand.size() < 7 || aDemand[1] != 'R' || aDemand[2] != 'D')
                    continue;
                const std::string sName((const char*)aDemand.data() + 7, aDemand.size() - 7);
                asDemands.push_back(sName);
                // "RR": the name, the type, the size 0 of a missing file.
                std::vector<BYTE> aReply{0xFF, 'R', 'R', (BYTE)sName.size()};
                aReply.insert(aReply.end(), sName.begin(), sName.end());
                aReply.insert(aReply.end(), aDemand.begin() + 3, aDemand.begin() + 7);
                aReply.insert(aReply.end(), {0, 0, 0, 0});
                c.fnReply(world, aReply);
                world.SendFromHost(aReply);
            }
        };
        if (c.bStart)
            world.SendFromHost(SyncSignal(CTarsenMessage::SYNC_LETTER_HOST, CGAMELAUNCH_CODE_START));
        TimingUseHandClock(TRUE, 5000);
        TimingSleepsAdvanceHandClock(TRUE);
        screens.m_multi.LaunchGame();
        TimingSleepsAdvanceHandClock(FALSE);
        TimingUseHandClock(FALSE);

        EXPECT_EQ(world.App().GetActiveEngine(), &screens.m_connection);
        EXPECT_FALSE(world.Network().GetSessionOpen());
        EXPECT_EQ(world.Game().m_bGameRunning, 0);
        EXPECT_EQ(screens.m_multi.m_bLaunching, 0);
        EXPECT_EQ(world.App().m_cProgressBar.m_bScreenShown, 0);
        EXPECT_EQ(screens.m_start.m_nMenuMode, CSCREENSTART_MENU_MAIN);
        EXPECT_EQ(screens.FilesIn("mpsave"), 0u);
        EXPECT_EQ(screens.FilesIn("mptemp"), 0u);
        // Nothing is asked for after a file that did not come.
        if (c.pszLastDemand != nullptr)
            EXPECT_EQ(asDemands, std::vector<std::string>{c.pszLastDemand});
        else
            EXPECT_TRUE(asDemands.empty());
    }
}

TEST(CScreenMultiPlayer, OnlyTheHostOrALeaderCallsThePlayersBack)
{
    struct Case {
        const char* pszName;
        bool bClient;
        bool bLeader;   // permission 6 for the client
        LONG nMode;
        bool bPending;
        bool bAllowInput;
        bool bTalking;  // a conversation runs: the game cannot be saved now
        bool bClickable;
    };
    const Case aCases[] = {
        {"the host in the game", false, false, 2, false, true, false, true},
        {"a leader in the game", true, true, 2, false, true, false, true},
        {"the host while a conversation runs", false, false, 2, false, true, true, true},
        {"a leader while a conversation runs", true, true, 2, false, true, true, true},
        {"a client without permission 6", true, false, 2, false, true, false, false},
        {"the host in the screen", false, false, 1, false, true, false, false},
        {"a launch pending", false, false, 2, true, true, false, false},
        {"input not allowed", false, false, 2, false, false, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CLaunchScreens screens(world);
        MakeEveryoneReady(world, false);
        CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
        settings.SetPermission(LAUNCH_CLIENT_SLOT, CMultiplayerSettings::PERMISSION_LEADER, c.bLeader, FALSE);
        settings.SetArbitrationLockAllowInput(c.bAllowInput);
        settings.m_bLaunchPending = c.bPending ? 1 : 0;
        world.Game().m_bDialogRunning = c.bTalking ? 1 : 0;
        if (c.bClient)
            world.SetMode(CTestWorld::Mode::Client);
        screens.m_multi.m_nScreenMode = c.nMode;
        EXPECT_EQ(screens.m_multi.IsArbitrationButtonClickable() == TRUE, c.bClickable);
        screens.m_multi.m_nMessageKind = 255;
        screens.m_multi.OnArbitrationButtonClick();
        // The confirmation (kind 2), or the refusal (kind 0) when the game cannot be saved now.
        EXPECT_EQ(screens.m_multi.m_nMessageKind, !c.bClickable ? 255 : c.bTalking ? 0 : 2);
        if (!c.bClickable)
            continue;
        EXPECT_EQ(screens.m_multi.m_nMessageText, c.bTalking ? 10133u : 10317u);
        if (c.bTalking)
            continue;
        // The confirmation's first button: the host locks everyone in, a client asks the host.
        world.ClearNetworkCalls();
        screens.m_multi.OnArbitrationConfirmed();
        bool bAsked = false;
        for (const std::vector<BYTE>& aFrame : world.NetworkFrames())
            bAsked |= aFrame.size() == 4 && aFrame[2] == 'L' && aFrame[3] == 1;
        EXPECT_EQ(bAsked, c.bClient);
        EXPECT_EQ(settings.GetArbitrationLockStatus(), c.bClient ? 0 : 1);
    }
    // Leave asks first, in either mode.
    CTestWorld world;
    CLaunchScreens screens(world);
    screens.m_multi.ConfirmLeaveGame();
    EXPECT_EQ(screens.m_multi.m_nMessageKind, 4);
    EXPECT_EQ(screens.m_multi.m_nMessageText, 11329u);
    EXPECT_EQ(screens.m_multi.m_nMessagePanel, 7u);
}

TEST(CScreenMultiPlayer, TheRaisedLockBringsEveryPlayerBackInMode1)
{
    struct Case {
        const char* pszName;
        bool bClient;
        BYTE bLocked;
        LONG nModeAfter;
        bool bAreaRecorded;
    };
    // A machine here in its game's party view turns to mode 1 in its next tick; the host
    // records where the party stands first.
    const Case aCases[] = {
        {"the host, locked", false, 1, 1, true},
        {"a client, locked", true, 1, 1, false},
        {"the host, unlocked", false, 0, 2, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CLaunchScreens screens(world);
        MakeEveryoneReady(world, false);
        world.Game().m_cMultiplayerSettings.SetArbitrationLockStatus(c.bLocked, 0);
        if (c.bClient)
            world.SetMode(CTestWorld::Mode::Client);
        world.Game().m_asLoadSteps.clear();
        screens.m_multi.m_nScreenMode = 2;
        screens.m_multi.RunLaunchStep();
        EXPECT_EQ(screens.m_multi.m_nScreenMode, c.nModeAfter);
        const auto& aSteps = world.Game().m_asLoadSteps;
        EXPECT_EQ(std::find(aSteps.begin(), aSteps.end(), CString("UpdateSettingsArea")) != aSteps.end(),
                  c.bAreaRecorded);
    }
    // The host's own call-back takes it from the world into this screen, but not out of a
    // screen that holds its players already.
    CTestWorld world;
    CLaunchScreens screens(world);
    MakeEveryoneReady(world, false);
    const struct {
        const char* pszName;
        CEngine* pActive;
        CEngine* pAfter;
    } aFrom[] = {
        {"from the world", &screens.m_screenWorld, &screens.m_multi},
        {"from the connection screen", &screens.m_connection, &screens.m_connection},
    };
    for (const auto& from : aFrom) {
        SCOPED_TRACE(from.pszName);
        world.App().SelectEngine(from.pActive);
        screens.m_multi.m_nScreenMode = 2;
        screens.m_multi.EnterForCallBack();
        EXPECT_EQ(world.App().GetActiveEngine(), from.pAfter);
        EXPECT_EQ(screens.m_multi.m_nScreenMode, from.pAfter == &screens.m_multi ? 1 : 2);
    }
}

TEST(CScreenMultiPlayer, NoAreaIsPushedWhileALaunchRuns)
{
    // Every machine of a launch enters the start area by itself; an order to load it would
    // reach the others in the middle of their own load.
    CTestWorld world;
    CLaunchScreens screens(world);
    world.SetMode(CTestWorld::Mode::Host);
    CTarsenMessage& message = world.App().m_cTarsenMessage;
    EXPECT_TRUE(message.SendResourcePush("AR0100", TARSEN_RESTYPE_ARE, 0));
    screens.m_multi.m_bLaunching = 1;
    EXPECT_FALSE(message.SendResourcePush("AR0100", TARSEN_RESTYPE_ARE, 0));
    screens.m_multi.m_bLaunching = 0;
}

namespace {

// The host's side on the null provider over a small start area and two imported characters:
// the session may hold players the test adds, whose messages the test puts into their windows
// and whose replies the send watcher keeps.
class CScreenMultiPlayerHost : public CMenuScreenTest {
protected:
    static constexpr DWORD FIRST_CLIENT = 0x2002;
    static constexpr DWORD SECOND_CLIENT = 0x3003;

    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteStartAreaAndMakeTheGame();
        OpenSampleTalkTable();
        // As the connection screen's hosting starts a session's game.
        ASSERT_TRUE(Game().NewGame(0, 0));
        App().m_pScreenMultiPlayer = &m_multi;
        App().m_pScreenStart = &m_start;
        App().m_pScreenWorld = &m_world;
        App().m_pScreenConnection = &m_connection;
        CNetwork& network = App().cNetwork;
        ASSERT_NO_FATAL_FAILURE(HostNullSession("Host"));
        Settings().SetPlayerReady(network.m_nLocalPlayerId.load(), TRUE, FALSE);
        Settings().SetNamedResRef("AR0100", POINT{320, 240});
        fs::create_directories(m_app.Folder().Path() / "characters");
        for (const char* pszName : {"ONE", "TWO"}) {
            fixtures::CharacterDescription character;
            character.sName = pszName;
            character.creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"hp", 20}, {"maxHp", 20}};
            ASSERT_TRUE(fixtures::WriteFile(
                (m_app.Folder().Path() / "characters" / (std::string(pszName) + ".chr")).string(),
                fixtures::WriteCharacter(character)));
        }
        for (int nSlot = 0; nSlot < 2; ++nSlot) {
            const LONG nId = Game().ImportCharacter(nSlot == 0 ? "ONE" : "TWO", nSlot);
            ASSERT_NE(nId, -1);
            Settings().SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_ACCEPTED, TRUE);
            Game().SetCharacterSlot(nSlot, nId);
            Settings().SetCharacterControlledByPlayer(nSlot, 0);
            Settings().SetCharacterReady(nSlot, TRUE, FALSE);
        }
        network.m_fnSendWatcher = [this](const CString& sTo, DWORD, const std::vector<BYTE>& aMessage) {
            m_aSent.push_back({std::string(sTo.GetString()), aMessage});
        };
        m_multi.m_nScreenMode = 1;
        App().SelectEngine(&m_multi);
        UseHandClock();
    }
    void TearDown() override
    {
        EndHandClockAndSession();
        App().m_pScreenMultiPlayer = nullptr;
        App().m_pScreenStart = nullptr;
        App().m_pScreenWorld = nullptr;
        App().m_pScreenConnection = nullptr;
    }
    CMultiplayerSettings& Settings() { return Game().m_cMultiplayerSettings; }
    // A client of the session, ready, whose messages wait in its window.
    void AddClient(DWORD nId, const char* pszName)
    {
        CNetwork& network = App().cNetwork;
        ASSERT_TRUE(network.AddPlayer(nId, pszName, FALSE, TRUE));
        Settings().SetPlayerReady(nId, TRUE, FALSE);
    }
    void FromClient(DWORD nId, const std::vector<BYTE>& aMessage)
    {
        CNetwork& network = App().cNetwork;
        const int nSlot = network.FindPlayerLocationByID(nId, FALSE);
        ASSERT_GE(nSlot, 0);
        network.GetWindow(nSlot).AddToReceiveList(
            nId, network.m_nLocalPlayerId.load(),
            CNetwork::CreateCopyMessage(aMessage.data(), (DWORD)aMessage.size(), FALSE, TRUE, 1));
    }
    static std::vector<BYTE> Demand(const std::string& sName, WORD nType)
    {
        std::vector<BYTE> aDemand{0xFF, 'R', 'D', (BYTE)nType, (BYTE)(nType >> 8), 0, 0};
        aDemand.insert(aDemand.end(), sName.begin(), sName.end());
        return aDemand;
    }
    // The data of each "RR" sent to the player, by resource name.
    std::vector<std::pair<std::string, std::vector<BYTE>>> RepliesTo(const std::string& sPlayer) const
    {
        std::vector<std::pair<std::string, std::vector<BYTE>>> aReplies;
        for (const auto& sent : m_aSent) {
            const std::vector<BYTE>& a = sent.second;
            if (sent.first != sPlayer || a.size() < 4 || a[1] != 'R' || a[2] != 'R' || a.size() < 12u + a[3])
                continue;
            const std::string sName((const char*)a.data() + 4, a[3]);
            aReplies.push_back({sName, std::vector<BYTE>(a.begin() + 12 + a[3], a.end())});
        }
        return aReplies;
    }
    // The seconds left of every "BS" the host sent, in order.
    std::vector<LONG> SecondsSent() const
    {
        std::vector<LONG> aSeconds;
        for (const auto& sent : m_aSent) {
            const std::vector<BYTE>& a = sent.second;
            if (a.size() == 21 && a[1] == 'B' && a[2] == 'S')
                aSeconds.push_back((LONG)(a[17] | a[18] << 8 | a[19] << 16 | (DWORD)a[20] << 24));
        }
        return aSeconds;
    }
    // The clients' side as the host's messages reach them: the first demand after 'C' 0x40,
    // the next after each reply, and (when bLoads) 'S' 0x41 after the last reply.
    void FollowTheHost(std::vector<std::pair<DWORD, std::string>> aClients, bool bLoads)
    {
        static const char* const s_apFiles[] = {"VELKARA2", "WORLDMAP", "EXPMAP"};
        App().cNetwork.m_fnSendWatcher = [this, aClients, bLoads](const CString& sTo, DWORD,
                                                                    const std::vector<BYTE>& aMessage) {
            m_aSent.push_back({std::string(sTo.GetString()), aMessage});
            const bool bStart = aMessage == SyncSignal(CTarsenMessage::SYNC_LETTER_HOST, CGAMELAUNCH_CODE_START);
            for (const auto& client : aClients) {
                int nNext = -1;
                if (bStart)
                    nNext = 0;
                else if (sTo.GetString() == client.second && aMessage.size() > 4 && aMessage[1] == 'R' &&
                         aMessage[2] == 'R')
                    for (int n = 0; n < 3; ++n)
                        if (std::string((const char*)aMessage.data() + 4, aMessage[3]) == s_apFiles[n])
                            nNext = n + 1;
                if (nNext < 0)
                    continue;
                if (nNext < 3)
                    FromClient(client.first, Demand(s_apFiles[nNext], nNext == 0 ? TARSEN_RESTYPE_GAM : TARSEN_RESTYPE_WMP));
                else if (bLoads)
                    FromClient(client.first, SyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, CGAMELAUNCH_CODE_LOADED));
            }
        };
    }
    std::vector<BYTE> SavedFile(const char* pszName) const
    {
        std::ifstream file(m_app.Folder().Path() / "mpsave" / "default" / pszName, std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    CScreenMultiPlayer m_multi;
    CScreenStart m_start;
    CScreenWorld m_world;
    CScreenConnection m_connection;
    std::vector<std::pair<std::string, std::vector<BYTE>>> m_aSent;
};

} // namespace

TEST_F(CScreenMultiPlayerHost, AHostAloneServesNothingAndWaitsForNobody)
{
    m_multi.LaunchGame();
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    EXPECT_EQ(Text(Game().GetSaveName()), "default");
    EXPECT_EQ(Game().m_nCharacters, 2);
    EXPECT_EQ(Game().m_currentArea, CResRef("AR0100"));
    EXPECT_EQ(Settings().GetArbitrationLockStatus(), 0);
    EXPECT_EQ(m_multi.m_bLaunching, 0);
    // No budget slept out and no wait for others: only the final drain.
    EXPECT_EQ(m_multi.m_nLaunchSleptMs, CGAMELAUNCH_DRAIN_MS);
    EXPECT_TRUE(RepliesTo("Client").empty());
}

TEST_F(CScreenMultiPlayerHost, TwoClientsFetchTheSaveAndTheLastIsServedInTheLoadedWait)
{
    AddClient(FIRST_CLIENT, "Client");
    AddClient(SECOND_CLIENT, "Client2");
    // Each client as it runs its launch: its first demand once the host says the save may be
    // fetched, each further one after the reply to the one before, then its loaded signal.
    FollowTheHost({{FIRST_CLIENT, "Client"}, {SECOND_CLIENT, "Client2"}}, true);
    m_multi.LaunchGame();
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    // Four demands served, then the rest of the hundred rounds slept out, then the drain.
    EXPECT_EQ(m_multi.m_nLaunchSleptMs, CGAMELAUNCH_SERVICE_PASSES * CGAMELAUNCH_WAIT_STEP_MS + CGAMELAUNCH_DRAIN_MS);
    for (const char* pszClient : {"Client", "Client2"}) {
        SCOPED_TRACE(pszClient);
        const auto aReplies = RepliesTo(pszClient);
        ASSERT_EQ(aReplies.size(), 3u);
        // What each client gets is what the host saved and reloads.
        EXPECT_EQ(aReplies[0].first, "VELKARA2");
        EXPECT_EQ(aReplies[0].second, SavedFile("VELKARA2.GAM"));
        EXPECT_GT(aReplies[0].second.size(), 8u);
        EXPECT_EQ(aReplies[1].first, "WORLDMAP");
        EXPECT_EQ(aReplies[1].second, SavedFile("WORLDMAP.WMP"));
        EXPECT_EQ(aReplies[2].first, "EXPMAP");
    }
    // Everybody loaded: the host said go, after the last demands were answered.
    size_t nGo = m_aSent.size(), nLastReply = 0;
    for (size_t i = 0; i < m_aSent.size(); ++i) {
        if (m_aSent[i].second == SyncSignal(CTarsenMessage::SYNC_LETTER_HOST, CGAMELAUNCH_CODE_ENTER))
            nGo = std::min(nGo, i);
        if (m_aSent[i].second.size() > 2 && m_aSent[i].second[1] == 'R' && m_aSent[i].second[2] == 'R')
            nLastReply = i;
    }
    EXPECT_LT(nGo, m_aSent.size());
    EXPECT_LT(nLastReply, nGo);
}

TEST_F(CScreenMultiPlayerHost, AClientThatNeverLoadsIsRemovedAtTheTimeout)
{
    AddClient(FIRST_CLIENT, "Client");
    FollowTheHost({{FIRST_CLIENT, "Client"}}, false);
    m_multi.LaunchGame();
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    EXPECT_EQ(App().cNetwork.FindPlayerLocationByID(FIRST_CLIENT, FALSE), -1);
    EXPECT_EQ(RepliesTo("Client").size(), 3u);
    // The countdown from the time-out, each second sent once, down to 0.
    const std::vector<LONG> aSeconds = SecondsSent();
    const size_t nFirst = std::find(aSeconds.begin(), aSeconds.end(), 200) - aSeconds.begin();
    ASSERT_LT(nFirst + 200, aSeconds.size()) << ::testing::PrintToString(aSeconds);
    for (LONG n = 0; n <= 200; ++n)
        EXPECT_EQ(aSeconds[nFirst + (size_t)n], 200 - n);
}

TEST_F(CScreenMultiPlayerHost, AClientLoadsTheHostsSaveAndEntersOnTheHostsSignal)
{
    // The host's own launch writes the save that this machine then fetches as a client.
    m_multi.LaunchGame();
    ASSERT_EQ(App().GetActiveEngine(), &m_world);
    const std::vector<BYTE> aGame = SavedFile("VELKARA2.GAM");
    const std::vector<BYTE> aMap = SavedFile("WORLDMAP.WMP");
    ASSERT_FALSE(aGame.empty());
    ASSERT_FALSE(aMap.empty());
    for (DWORD nId : {(DWORD)0x1001, FIRST_CLIENT})
        Settings().SetPlayerReady(nId, TRUE, FALSE);
    for (int nSlot = 0; nSlot < 2; ++nSlot)
        Settings().SetCharacterReady(nSlot, TRUE, FALSE);
    Settings().SetArbitrationLockStatus(0, 0);
    // This machine's own override texts, which the launch keeps aside and puts back.
    std::ofstream(m_app.Folder().Path() / "temp" / "default.tot", std::ios::binary) << "own texts";

    // Now a client of a host that answers with those files.
    CNetwork& network = App().cNetwork;
    network.CloseSessionImmediate();
    CLoopbackDatagramSession datagrams(FIRST_CLIENT, FIRST_CLIENT);
    network.m_nServiceProvider = 1;
    network.m_nLocalPlayerId = FIRST_CLIENT;
    network.SetDatagramSession(&datagrams);
    network.StartSession(FALSE);
    network.AddPlayer(0x1001, "Host", TRUE, TRUE);
    network.AddPlayer(FIRST_CLIENT, "Client", FALSE, TRUE);
    const auto fromHost = [&](const std::vector<BYTE>& aMessage) {
        CNetworkWindow* pWindow = network.GetHostWindow();
        ASSERT_NE(pWindow, nullptr);
        const DWORD nSize = (DWORD)aMessage.size();
        const DWORD nFragments = nSize + CNETWORKWINDOW_FIRST_BYTES >= CNETWORKWINDOW_FRAGMENT_BYTES
                                     ? nSize / CNETWORKWINDOW_FRAGMENT_BYTES + 1
                                     : 1;
        for (DWORD j = 0; j < nFragments; ++j) {
            const DWORD nOffset = j * CNETWORKWINDOW_FRAGMENT_BYTES;
            const DWORD nPiece = j + 1 < nFragments ? CNETWORKWINDOW_FRAGMENT_BYTES : nSize - nOffset;
            pWindow->AddToReceiveList(0x1001, FIRST_CLIENT,
                                      CNetwork::CreateCopyMessage(aMessage.data() + nOffset, nPiece, FALSE, TRUE,
                                                                  j == 0 ? (WORD)nFragments : (WORD)0));
        }
    };
    m_aSent.clear();
    size_t nSeen = 0;
    bool bGo = false;
    App().m_cTarsenMessage.m_fnWaitPass = [&] {
        for (; nSeen < m_aSent.size(); ++nSeen) {
            const std::vector<BYTE> a = m_aSent[nSeen].second;
            if (a == SyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, CGAMELAUNCH_CODE_LOADED) && !bGo) {
                bGo = true;
                fromHost(SyncSignal(CTarsenMessage::SYNC_LETTER_HOST, CGAMELAUNCH_CODE_ENTER));
            }
            if (a.size() < 7 || a[1] != 'R' || a[2] != 'D')
                continue;
            const std::string sName((const char*)a.data() + 7, a.size() - 7);
            // The save's files, and the areas from the data both machines hold.
            std::vector<BYTE> aData = sName == "VELKARA2" ? aGame : sName == "WORLDMAP" ? aMap : std::vector<BYTE>();
            if (a[3] == (BYTE)TARSEN_RESTYPE_ARE && a[4] == (BYTE)(TARSEN_RESTYPE_ARE >> 8)) {
                std::ifstream area(m_app.Folder().Path() / "override" / (sName + ".ARE"), std::ios::binary);
                aData.assign(std::istreambuf_iterator<char>(area), std::istreambuf_iterator<char>());
            }
            std::vector<BYTE> aReply{0xFF, 'R', 'R', (BYTE)sName.size()};
            aReply.insert(aReply.end(), sName.begin(), sName.end());
            aReply.insert(aReply.end(), a.begin() + 3, a.begin() + 7);
            for (int i = 0; i < 4; ++i)
                aReply.push_back((BYTE)(aData.size() >> (8 * i)));
            aReply.insert(aReply.end(), aData.begin(), aData.end());
            fromHost(aReply);
        }
    };
    fromHost(SyncSignal(CTarsenMessage::SYNC_LETTER_HOST, CGAMELAUNCH_CODE_START));
    m_multi.m_nScreenMode = 1;
    App().SelectEngine(&m_multi);
    ASSERT_TRUE(m_multi.IsClientStartDue());
    m_multi.LaunchGame();

    EXPECT_TRUE(bGo);
    EXPECT_TRUE(network.GetSessionOpen());
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    EXPECT_EQ(Game().m_nCharacters, 2);
    EXPECT_EQ(Game().m_currentArea, CResRef("AR0100"));
    // The game this machine plays is the host's, byte for byte.
    std::ifstream file(m_app.Folder().Path() / "temp" / "VELKARA2.GAM", std::ios::binary);
    EXPECT_EQ(std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), aGame);
    std::ifstream texts(m_app.Folder().Path() / "temp" / "default.tot", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(texts), std::istreambuf_iterator<char>()), "own texts");
    EXPECT_EQ(App().cDimm.GetDirectoryIndex(Game().GetMultiplayerSaveDir()), DIMM_NOT_IN_DIRECTORY_LIST);
    App().m_cTarsenMessage.m_fnWaitPass = nullptr;
    network.CloseSessionImmediate();
    network.SetDatagramSession(nullptr);
}
