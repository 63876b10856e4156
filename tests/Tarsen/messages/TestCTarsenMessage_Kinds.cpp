// The session kinds of resources, removals, synchronisation points, remote objects and
// inventories, between a host and two clients whose messages cross the sliding windows.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/GameMessageWriter.h"
#include "fixtures/MapWriter.h"
#include "platform/CEnetSessionTest.h"
#include "platform/Profile.h"
#include "platform/TimingTest.h"
#include "support/TestPeers.h"
#include "support/ThreadSanitizer.h"

namespace {

// Slots name the sender when a frame is handed over directly. Inside frames the players appear by
// id instead: 0x1001 for the host, 0x2002 for the first client and 0x3003 for the second. A case
// about a wrong sender therefore changes the slot, and one about a wrong owner changes the id.
constexpr int KINDS_HOST_SLOT = 0;
constexpr int KINDS_CLIENT_SLOT = 1;
constexpr int KINDS_CLIENT2_SLOT = 2;

// Turns a text description into the bytes of a frame. With a "kind" line the header is written
// too; without one only the fields come out, as the raw "Od" request needs. The fault damages a
// frame that is otherwise well formed, so a refusal can be laid to that one damage. A description
// that cannot be written fails the test with the writer's message.
std::vector<BYTE> KindFrame(const std::string& sText, fixtures::GameMessageFault fault = fixtures::GameMessageFault::None)
{
    fixtures::Bytes frame;
    std::string sError;
    EXPECT_TRUE(fixtures::WriteGameMessage(sText, frame, fault, &sError)) << sError;
    return std::vector<BYTE>(frame.begin(), frame.end());
}

// Counts calls that begin with the prefix, capitals and small letters kept apart, so "Od" and "OD"
// are counted separately. A trailing space matters as well: "KS to Client " does not match a call
// to Client2, while "KS to Client" would.
size_t KindCalls(CTestWorld& world, const std::string& sPrefix)
{
    const std::vector<std::string> aCalls = world.NetworkCalls();
    return (size_t)std::count_if(aCalls.begin(), aCalls.end(),
                                 [&](const std::string& s) { return s.rfind(sPrefix, 0) == 0; });
}

// A host and two clients with the same game files (the host's area AR0100 saved at another
// time, so its bytes differ), each with a temporary folder of its own; every player may
// do everything but the second client, who may not lead (permission 6).
struct CKindPeers {
    CTestPeers peers{2};
    CKindPeers()
    {
        fixtures::WedFile wed;
        wed.aOverlays.push_back({10, 8});
        fixtures::MapLayout map;
        map.grid = fixtures::OpenFieldGrid(40, 40);
        // The host comes first in this order, so m_asTemp[0] is the host's temporary folder; the
        // upload test relies on that.
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            for (const std::string sName : {"AR0100", "AR0200"}) {
                fixtures::AreaFile area;
                // The saved time is 7 in the host's AR0100 and 1 elsewhere. That difference lets a
                // test tell a fetched area from the one the client already had.
                area.nLastSaved = pWorld == &Host() && sName == "AR0100" ? 7 : 1;
                EXPECT_TRUE(pWorld->Resources().Add(sName + ".ARE", fixtures::WriteAreaFile(area)));
                EXPECT_TRUE(pWorld->Resources().Add(sName + ".WED", fixtures::WriteWedFile(wed)));
                EXPECT_TRUE(pWorld->Resources().Add(sName + "SR.BMP", fixtures::WriteMap(map)));
            }
            EXPECT_TRUE(pWorld->Resources().Add("GOBLIN.CRE", fixtures::WriteCreature(fixtures::CreatureDescription())));
            // Eight bytes of signature and eight zero bytes: a 16-byte store. The zeros are added
            // as a counted string, since a plain literal would end at the first of them.
            const std::string sStore = std::string("STORV9.0") + std::string(8, '\0');
            EXPECT_TRUE(pWorld->Resources().Add("SHOP1.STO", fixtures::Bytes(sStore.begin(), sStore.end())));
            EXPECT_TRUE(pWorld->Resources().Load());
            m_asTemp.push_back((pWorld->Resources().Application().Folder().Path() / "temp").string() + "/");
            pWorld->Game().m_sTemporaryDirectory = m_asTemp.back().c_str();
            CMultiplayerSettings& settings = pWorld->Game().m_cMultiplayerSettings;
            // Set on all three machines, so each holds the same view of the second client.
            // Permission 6 is the one withheld; the first client's permissions are left as the
            // peers made them.
            for (int i = 0; i < CMultiplayerSettings::TOTAL_PERMISSIONS; ++i)
                settings.GetPermissionSet(KINDS_CLIENT2_SLOT)->SetPermission(i, i == 6 ? 0 : 1);
        }
        peers.On(Host());
    }
    CTestWorld& Host() { return peers.Host(); }
    CTestWorld& Client() { return peers.Client(0); }
    CTestWorld& Client2() { return peers.Client(1); }
    // Makes the machine current as well as returning its messages. A reference kept from an
    // earlier call stays usable, but the current machine is then the one asked for last, so
    // callers switch back before using it.
    CTarsenMessage& Messages(CTestWorld& world) { return peers.On(world).App().m_cTarsenMessage; }
    // Each machine takes what reached it, twice around.
    void Everyone()
    {
        // The host runs first in a round, so an order it makes from a waiting request reaches the
        // clients in that same round. What a client sends in reply is taken by the host in the
        // second.
        for (int nRound = 0; nRound < 2; ++nRound)
            for (CTestWorld* pWorld : peers.Worlds())
                peers.Pump(*pWorld);
        peers.On(Host());
    }
    std::vector<std::string> m_asTemp;
};

// A machine on the session service on ENet over 127.0.0.1, as the program runs one: a network
// thread steps the windows while the caller's loop is the update thread.
struct CEnetMachine {
    // Prepares the network but opens no session. A host passes port 0, and a client passes the
    // port the host was really given.
    explicit CEnetMachine(CTestWorld& world, WORD nHostPort) : m_world(world)
    {
        CNetwork& network = world.Network();
        // The network owns the service this makes. The plain pointer is kept only to read the
        // bound port, and must not be used after the network has let the service go.
        network.m_fnCreateService = [this] {
            auto p = std::make_unique<CEnetSession>();
            // The system picks a free port, so test runs on one machine do not compete for a fixed
            // number. That is why the host has to tell its port to the client.
            CEnetSessionTest::SetEphemeralPort(*p, TRUE);
            CEnetSessionTest::SetLinkTimeout(*p, 1000);
            m_pService = p.get();
            return std::unique_ptr<CDatagramSession>(std::move(p));
        };
        network.m_fnGetPort = [nHostPort] { return nHostPort; };
        network.m_dwLostWaitMs = 0;
        // A constructor cannot return a failure, so the result is kept here; Host and Join give
        // FALSE when it is not set.
        m_bReady = network.EnumerateServiceProviders() && network.SelectServiceProvider(1);
    }
    ~CEnetMachine()
    {
        // The thread must be stopped and joined before the session closes, because it steps the
        // same network object. The factory is cleared last, since it holds a pointer to this
        // machine, which is about to end.
        m_bRun = false;
        // False when StartNetworkThread was never called, as when Host or Join failed.
        if (m_pump.joinable())
            m_pump.join();
        CNetwork& network = m_world.Network();
        network.CloseSession(TRUE);
        network.ReleaseDirectPlay();
        network.m_fnCreateService = nullptr;
    }
    BOOL Host()
    {
        CNetwork& network = m_world.Network();
        network.SetTCPIPAddress("");
        network.SetSessionName("Tavern");
        network.SetPlayerName("Host");
        int nError = 0;
        // The steps run in order and stop at the first that fails, so a player is created only in
        // a session that exists.
        return m_bReady && network.InitializeConnection(TRUE) && network.CreateSession() && network.CreatePlayer(nError);
    }
    BOOL Join(const char* pszName)
    {
        CNetwork& network = m_world.Network();
        network.SetTCPIPAddress("127.0.0.1");
        if (!m_bReady || !network.InitializeConnection(FALSE))
            return FALSE;
        // The search ends as soon as one session is listed, or after 20 seconds. In both cases the
        // calls at the end decide the result, so a host that is not found does not hang the test.
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (network.GetNumSessions() == 0 && std::chrono::steady_clock::now() < tEnd) {
            network.EnumerateSessions(TRUE, FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        network.EnumerateSessions(FALSE, TRUE);
        network.SetPlayerName(pszName);
        int nError = 0;
        return network.SelectSession(0) && network.JoinSession(nError) && network.CreatePlayer(nError);
    }
    // To be called once for a machine: assigning to a thread that is still running would end the
    // program. Both users call it after the session is set up, so Host and Join have the network
    // to themselves.
    void StartNetworkThread()
    {
        m_pump = std::thread([this] {
            while (m_bRun) {
                m_world.Network().UpdateWindows();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    // One update: every player shown and listed, the receive step and the session step.
    void Update()
    {
        CNetwork& network = m_world.Network();
        CMultiplayerSettings& settings = m_world.Game().m_cMultiplayerSettings;
        BOOL bNew = FALSE;
        // Notes whether some occupied slot holds a player the settings do not yet show as ready.
        // Only the hosting machine writes player ids into its settings; a client leaves its own
        // alone and waits for the host's block.
        for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
            const DWORD nId = network.GetRawPlayerID(nSlot);
            bNew = bNew || (nId != 0 && !settings.IsPlayerReady(nId));
            if (network.GetSessionHosting())
                settings.SetPlayerID(nSlot, nId);
        }
        network.MakePlayersVisible();
        // Sent after the players were made visible, and only while somebody is still not ready.
        // This block admits a joining client, and the client's test loop waits for it before
        // demanding a file.
        if (bNew && network.GetSessionHosting())
            m_world.App().m_cTarsenMessage.SendSettings(CString());
        m_world.App().m_cMessageDispatcher.ProcessIncomingMessages();
        m_world.App().m_cMessageDispatcher.UpdateSessionState();
    }
    CTestWorld& m_world;
    CEnetSession* m_pService = nullptr;
    BOOL m_bReady = FALSE;
    // Atomic because the network thread reads it while the destructor, on another thread, clears
    // it.
    std::atomic<bool> m_bRun{true};
    std::thread m_pump;
};

// The forked host: AR0100 of its own, its port told through one pipe, and a byte on the other
// removes "Aria". It ends with the parent, without tearing anything down.
[[noreturn]] void RunForkedHost(int nPortPipe, int nOrderPipe, pid_t nParent, const fixtures::Bytes& area)
{
    // The area's bytes were written before the fork, so parent and child hold the same copy and
    // the parent can compare what it fetches without asking the host.
    CTestWorld host;
    host.Resources().Add("AR0100.ARE", area);
    host.Resources().Load();
    CEnetMachine machine(host, 0);
    const BOOL bHosted = machine.Host();
    // Port 0 tells the parent that hosting failed.
    const WORD nPort = bHosted ? CEnetSessionTest::GetBoundPort(*machine.m_pService) : 0;
    // The write comes first in the condition, so a failed host still reports its 0. The parent
    // then fails at once instead of waiting out its 20 seconds.
    if (write(nPortPipe, &nPort, sizeof(nPort)) != (ssize_t)sizeof(nPort) || !bHosted)
        _exit(2);
    machine.StartNetworkThread();
    // When the parent ends, the child gets another parent and this comparison fails, so an
    // orphaned host stops by itself.
    while (getppid() == nParent) {
        machine.Update();
        // A time-out of 0 only looks whether an order has come. A blocking read here would stop
        // the updates that serve the client.
        pollfd order{nOrderPipe, POLLIN, 0};
        if (poll(&order, 1, 0) == 1) {
            char c = 0;
            // Anything but one byte means that the parent closed its end of the pipe, and the host
            // leaves.
            if (read(nOrderPipe, &c, 1) != 1)
                break;
            host.App().m_cTarsenMessage.KickPlayer("Aria");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Leaves without running destructors or exit handlers. The child holds copies of the test
    // program's state and of its unflushed output, which an ordinary exit could write a second
    // time.
    _exit(0);
}

} // namespace

// Two processes on the real session service: the client's demand writes the host's area into
// its temporary folder, and the host's removal ends the client's session.
TEST(CTarsenMessage, AForkedHostServesItsAreaAndItsKickEndsTheClientsSession)
{
#if VKR2_UNDER_THREAD_SANITIZER
    GTEST_SKIP() << "forks a host with threads of its own";
#endif
    fixtures::AreaFile hostArea;
    hostArea.nLastSaved = 7;
    const fixtures::Bytes hostBytes = fixtures::WriteAreaFile(hostArea);
    // The port travels from child to parent and the order from parent to child. In each pipe index
    // 0 is the reading end and index 1 the writing end.
    int aPortPipe[2];
    int aOrderPipe[2];
    ASSERT_EQ(pipe(aPortPipe), 0);
    ASSERT_EQ(pipe(aOrderPipe), 0);
    // Read before the fork. Asked for in the child, the parent's id could already be that of
    // whoever took over an orphan.
    const pid_t nParent = getpid();
    // Forked before this test starts a thread: the child gets only the calling thread, and a lock
    // held by another would stay locked there for good.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Each process closes the ends it does not use. Were the child to keep the writing end of
        // the order pipe, it would never see that pipe end when the parent goes.
        close(aPortPipe[0]);
        close(aOrderPipe[1]);
        RunForkedHost(aPortPipe[1], aOrderPipe[0], nParent, hostBytes);
    }
    close(aPortPipe[1]);
    close(aOrderPipe[0]);
    // Whatever stops the test, the host does not outlive it.
    struct CHostGuard {
        pid_t pid;
        int nPortPipe, nOrderPipe;
        // Runs on a failed ASSERT too, since that returns from the test. The wait after the kill
        // collects the ended child, which would otherwise remain as a zombie. The guard is
        // declared before the client and its machine, so it is destroyed after them and the host
        // is still there while the client closes.
        ~CHostGuard()
        {
            close(nPortPipe);
            close(nOrderPipe);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } guard{pid, aPortPipe[0], aOrderPipe[1]};
    WORD nPort = 0;
    // Waits at most 20 seconds for the port. A direct read would block without limit if the child
    // hung before writing.
    pollfd told{aPortPipe[0], POLLIN, 0};
    ASSERT_EQ(poll(&told, 1, 20000), 1);
    ASSERT_EQ(read(aPortPipe[0], &nPort, sizeof(nPort)), (ssize_t)sizeof(nPort));
    ASSERT_NE(nPort, 0);

    CTestWorld client;
    fixtures::AreaFile clientArea;
    clientArea.nLastSaved = 1;
    ASSERT_TRUE(client.Resources().Add("AR0100.ARE", fixtures::WriteAreaFile(clientArea)));
    ASSERT_TRUE(client.Resources().Load());
    const std::string sTemp = (client.Resources().Application().Folder().Path() / "temp").string() + "/";
    client.Game().m_sTemporaryDirectory = sTemp.c_str();
    // The client's own file must differ at the start, or the equality after the demand would prove
    // nothing.
    ASSERT_NE(client.ServedFile("AR0100", TARSEN_RESTYPE_ARE), std::vector<BYTE>(hostBytes.begin(), hostBytes.end()));
    CEnetMachine machine(client, nPort);
    ASSERT_TRUE(machine.Join("Aria"));
    machine.StartNetworkThread();
    CNetwork& network = client.Network();
    CMultiplayerSettings& settings = client.Game().m_cMultiplayerSettings;
    const auto tAdmitted = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Updates until the host's settings have arrived. The client's own id is read anew in each
    // pass, and the assertion after the loop tells an admission from a time-out.
    while (!settings.IsPlayerReady(network.m_nLocalPlayerId.load()) && std::chrono::steady_clock::now() < tAdmitted) {
        machine.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(settings.IsPlayerReady(network.m_nLocalPlayerId.load())) << "the host's block admits the client";

    // No hook stands in for the other machine here: the network thread carries the demand and the
    // reply while the call waits.
    client.App().m_cTarsenMessage.m_fnWaitPass = nullptr;
    EXPECT_TRUE(client.App().m_cTarsenMessage.SendResourceDemand("AR0100", TARSEN_RESTYPE_ARE, TRUE, TRUE, TRUE));
    EXPECT_EQ(client.ServedFile("AR0100", TARSEN_RESTYPE_ARE), std::vector<BYTE>(hostBytes.begin(), hostBytes.end()));

    const char cKick = 'k';
    // The host looks only for a byte, not at its value.
    ASSERT_EQ(write(aOrderPipe[1], &cKick, 1), 1);
    const auto tKicked = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The removal arrives through the client's own receive step, so the loop has to keep updating;
    // sleeping alone would never close the session.
    while (network.GetSessionOpen() && std::chrono::steady_clock::now() < tKicked) {
        machine.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(network.GetSessionOpen());
}

TEST(CTarsenMessage, AClientFetchesTheHostsFilesAndLoadsWhatThePeersPush)
{
    CKindPeers s;
    const std::vector<BYTE> aHostArea = s.Host().ServedFile("AR0100", TARSEN_RESTYPE_ARE);
    ASSERT_FALSE(aHostArea.empty());
    EXPECT_NE(s.Client().ServedFile("AR0100", TARSEN_RESTYPE_ARE), aHostArea);

    // The demand goes out first; the waiting call finds the host's file written.
    CTarsenMessage& client = s.Messages(s.Client());
    // The third argument sends the demand and the fourth waits for its reply. Here they are split
    // over two calls, and the small letters in the first show that both spellings name the same
    // demand.
    EXPECT_TRUE(client.SendResourceDemand("ar0100", TARSEN_RESTYPE_ARE, TRUE, FALSE, TRUE));
    EXPECT_TRUE(client.SendResourceDemand("AR0100", TARSEN_RESTYPE_ARE, FALSE, TRUE, TRUE));
    EXPECT_EQ(s.Client().ServedFile("AR0100", TARSEN_RESTYPE_ARE), aHostArea);
    // A fulfilled demand leaves the list, so a second reply for it would count as not asked for.
    EXPECT_TRUE(client.m_aResourceDemands.empty());

    // A type the host does not serve comes back empty: nothing is written and the demand fails.
    const std::vector<BYTE> aBefore = s.Client().ServedFile("AR0200", 1012);
    EXPECT_FALSE(client.SendResourceDemand("AR0200", 1012, TRUE, TRUE, TRUE));
    EXPECT_EQ(s.Client().ServedFile("AR0200", 1012), aBefore);
    // Neither the host nor a lone machine asks.
    EXPECT_FALSE(s.Messages(s.Host()).SendResourceDemand("AR0100", TARSEN_RESTYPE_ARE, TRUE, TRUE, TRUE));

    // A push of AR0200 with 0x1FF: every other machine loads it with its own choice.
    CTarsenMessage& host = s.Messages(s.Host());
    EXPECT_TRUE(host.SendResourcePush("AR0200", TARSEN_RESTYPE_ARE, 0x1FF));
    s.Everyone();
    for (CTestWorld* pClient : {&s.Client(), &s.Client2()}) {
        s.peers.On(*pClient);
        EXPECT_NE(pClient->Game().GetArea(CResRef("AR0200")), nullptr);
        // The parameters arrive whole: 0x1FF does not fit in one byte, so a narrower field would
        // lose its top bit.
        EXPECT_EQ(pClient->App().m_cTarsenMessage.m_nLastPushParameters, 0x1FFu);
        // The mark is down again after the load, so later loads are not taken for ones a peer
        // ordered.
        EXPECT_EQ(pClient->App().m_cTarsenMessage.m_bLoadOrderedByPeer, 0);
    }
    // The sender does not load what it pushes.
    EXPECT_EQ(s.Host().Game().GetArea(CResRef("AR0200")), nullptr);
}

TEST(CTarsenMessage, OnlyTheHostRemovesPlayersAndALeaverHandsItsObjectsBack)
{
    CKindPeers s;
    // The second client may not lead: its request does nothing.
    EXPECT_TRUE(s.Messages(s.Client2()).KickPlayer("Client"));
    s.Everyone();
    EXPECT_GE(s.Host().Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE), 0);
    // The host's own name is refused everywhere.
    for (CTestWorld* pWorld : s.peers.Worlds())
        EXPECT_FALSE(s.Messages(*pWorld).KickPlayer("Host"));

    // The host removes the first client: the second hears "KS", the first "KH" and closes.
    s.Host().ClearNetworkCalls();
    EXPECT_TRUE(s.Messages(s.Host()).KickPlayer("Client"));
    EXPECT_EQ(KindCalls(s.Host(), "KS to Client2"), 1u);
    EXPECT_EQ(KindCalls(s.Host(), "KS to Client "), 0u);
    EXPECT_EQ(KindCalls(s.Host(), "KH to Client"), 1u);
    // Checked before any exchange: the host strikes the player from its own list within the call,
    // without waiting for the client.
    EXPECT_EQ(s.Host().Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, TRUE), -1);
    s.Everyone();
    EXPECT_FALSE(s.Client().Network().GetSessionOpen());
    EXPECT_EQ(s.Client2().Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, TRUE), -1);
    EXPECT_TRUE(s.Client2().Network().GetSessionOpen());

    // Seven players that leave at once: every one's objects come back before the save.
    CTestWorld& host = s.peers.On(s.Host());
    CGameArea* pArea = host.AddArea("AR0300");
    std::vector<LONG> aIds;
    // Seven ids that no player of this session has, each with one object. All the objects carry
    // the remote number 5, so only the pair of player and number tells them apart.
    for (LONG nPlayer = 0x7001; nPlayer <= 0x7007; ++nPlayer) {
        const LONG nId = host.AddObject(pArea, POINT{10, 10});
        host.Get(nId)->m_remotePlayerId = nPlayer;
        host.Get(nId)->m_remoteObjectId = 5;
        host.Game().GetRemoteObjectArray().AddLocal(nPlayer, 5, nId);
        // Only notes the player as leaving. The objects change hands in SaveGame below, so several
        // leavers have to be remembered at once.
        host.App().m_cTarsenMessage.AddLeavingPlayer((DWORD)nPlayer);
        aIds.push_back(nId);
    }
    // A save without a name writes nothing and hands nothing back: this one has one.
    host.Game().m_sSaveGame = "Leavers";
    host.Game().SaveGame(FALSE, FALSE, FALSE);
    for (LONG nId : aIds)
        EXPECT_EQ(host.Get(nId)->m_remotePlayerId, (LONG)CTestWorld::HOST_PLAYER);
}

TEST(CTarsenMessage, TheHostWaitsForEveryClientUnderTheClientTimeout)
{
    CKindPeers s;
    // The settings' time-out: 30 or less reads as 200, 31 stays.
    CTarsenMessage& host = s.Messages(s.Host());
    // The value is read from the settings file at each call. Values that are too small and one
    // that is too large fall back to 200, while 31 is just above the lower limit and is kept.
    for (const auto& [pszValue, nRead] : {std::pair{"30", 200}, {"31", 31}, {"0", 200}, {"10000", 200}}) {
        SCOPED_TRACE(pszValue);
        WritePrivateProfileStringA("Multiplayer", "Client Timeout", pszValue, s.Host().App().GetIniFileName());
        host.ReadClientTimeout();
        EXPECT_EQ(host.m_nClientTimeout, nRead);
    }
    // Puts 200 back, because the wait later in this test is measured against it.
    WritePrivateProfileStringA("Multiplayer", "Client Timeout", "200", s.Host().App().GetIniFileName());
    host.ReadClientTimeout();

    // A late signal of an earlier point does not count for a later one; a repeated one
    // counts once and takes no second place in the ring.
    s.Messages(s.Client()).SendSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, '1');
    // Two more repeats than the ring has places. If each took a place, the first client's signal
    // would be pushed out and the check for it below would fail.
    for (int i = 0; i < CTarsenMessage::SYNC_RING_SIZE + 2; ++i)
        s.Messages(s.Client2()).SendSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, '1');
    s.Everyone();
    // Both clients have signalled '1', which says nothing about '3': 0 for the later point and 1
    // for the earlier one.
    EXPECT_EQ(host.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_CLIENT, '3'), 0);
    EXPECT_TRUE(host.HasSyncSignal(KINDS_CLIENT_SLOT, CTarsenMessage::SYNC_LETTER_CLIENT, '1'));
    EXPECT_EQ(host.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_CLIENT, '1'), 1);

    // The first client reaches the point; the second never does and is removed after 200 s.
    s.Messages(s.Client()).SendSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, '3');
    s.peers.Settle();
    s.peers.On(s.Host());
    // From here only the wait hook moves the time, so the 200 seconds cost no real waiting.
    TimingUseHandClock(TRUE, 1000);
    DWORD nWaited = 0;
    // Each pass of the wait counts as ten seconds and lets the other machines run. The time-out of
    // 200 seconds is thus reached after 20 passes, and the bounds below allow two more.
    host.m_fnWaitPass = [&] {
        TimingAdvanceHandClock(10000);
        nWaited += 10000;
        s.peers.ServeOthers(s.Host());
    };
    // Waits for '3' from the clients and then announces '4'. Removing a silent player does not
    // make the wait fail: the result is TRUE and the first client still gets the host's '4'.
    EXPECT_TRUE(host.WaitForClientsUnderTimeout('3', '4'));
    // The hook refers to local variables of this test, so it is taken out as soon as the wait is
    // over.
    host.m_fnWaitPass = nullptr;
    TimingUseHandClock(FALSE);
    EXPECT_GE(nWaited, 200000u);
    EXPECT_LE(nWaited, 220000u);
    EXPECT_EQ(s.Host().Network().FindPlayerLocationByID(CTestPeers::SECOND_CLIENT_PLAYER, TRUE), -1);
    s.Everyone();
    CTarsenMessage& client = s.Messages(s.Client());
    EXPECT_EQ(client.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_HOST, '4'), 1);
    // The host's count reached the client: the last "BS" said 0 seconds were left.
    EXPECT_EQ(client.m_nHostSecondsLeft, 0);

    // "BS" of the host with 250 seconds left shows 250.
    s.Messages(s.Host()).SendProgressBarStatus(1, 2, 1, 19714, 1, 250);
    s.Everyone();
    EXPECT_EQ(s.Messages(s.Client()).m_nHostSecondsLeft, 250);
    EXPECT_EQ(s.Client().App().m_cProgressBar.GetPlayerDone(KINDS_HOST_SLOT), 1);
    EXPECT_EQ(s.Client().App().m_cProgressBar.m_bStillWaiting, 1);
}

TEST(CTarsenMessage, PeersObjectsAppearOnceAndOnlyTheirControllersDeleteThem)
{
    CKindPeers s;
    // A creature of the first client at a place taken on the host, as a familiar.
    CTestWorld& host = s.peers.On(s.Host());
    CGameArea* pArea = host.AddArea("AR0900");
    // Stands on the very point the announcement names, so the arriving creature has to be put
    // elsewhere.
    const LONG nBlocker = host.AddCreature(pArea, POINT{104, 102});
    (void)nBlocker;
    // An object of player 0x2002. The size of 23 counts what follows it: two names of six letters
    // with a length byte each (7 + 7), two coordinates (4 + 4) and the allegiance (1). Another
    // name length would need another size.
    auto Announcement = [](LONG nRemote, int nAllegiance) {
        return KindFrame("kind O A\nu32 0x2002\nu32 " + std::to_string(nRemote) +
                     "\nu8 0x31\nu32 23\nresref8 GOBLIN\nresref8 AR0900\nu32 104\nu32 102\nu8 " +
                     std::to_string(nAllegiance));
    };
    std::vector<BYTE> aFamiliar = Announcement(77, 3);
    CTarsenMessage& messages = host.App().m_cTarsenMessage;
    ASSERT_TRUE(messages.OnSessionMessage(KINDS_CLIENT_SLOT, aFamiliar.data(), (DWORD)aFamiliar.size()));
    LONG nCopy = -1;
    // Looks the copy up by its owner and the owner's number 77; the result is the number the host
    // gave it.
    ASSERT_TRUE(host.Game().GetRemoteObjectArray().Find(0x2002, 77, nCopy));
    CGameSprite* pCopy = host.Get<CGameSprite>(nCopy);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_pArea, pArea);
    // Joins column and row into one number, so that a difference in either is enough. The copy
    // stands in another cell than the one already taken.
    EXPECT_NE(CGameSprite::CellOfPoint(pCopy->m_pos).x * 1000 + CGameSprite::CellOfPoint(pCopy->m_pos).y,
              CGameSprite::CellOfPoint(POINT{104, 102}).x * 1000 + CGameSprite::CellOfPoint(POINT{104, 102}).y);
    EXPECT_EQ(pCopy->m_remotePlayerId, 0x2002);
    EXPECT_NE(std::find(host.Game().m_aFamiliars.begin(), host.Game().m_aFamiliars.end(), nCopy),
              host.Game().m_aFamiliars.end());
    // A second announcement of it builds nothing.
    const size_t nFamiliars = host.Game().m_aFamiliars.size();
    // The pair (0x2002, 77) is known by now, so the same frame is refused and neither a second
    // creature nor a second list entry appears.
    EXPECT_FALSE(messages.OnSessionMessage(KINDS_CLIENT_SLOT, aFamiliar.data(), (DWORD)aFamiliar.size()));
    EXPECT_EQ(host.Game().m_aFamiliars.size(), nFamiliars);
    // An enemy joins no list.
    std::vector<BYTE> aEnemy = Announcement(78, 200);
    // The same frame but for its number and allegiance. It is taken and the creature is built, yet
    // neither the familiars nor the summons list it.
    ASSERT_TRUE(messages.OnSessionMessage(KINDS_CLIENT_SLOT, aEnemy.data(), (DWORD)aEnemy.size()));
    LONG nEnemy = -1;
    ASSERT_TRUE(host.Game().GetRemoteObjectArray().Find(0x2002, 78, nEnemy));
    EXPECT_EQ(std::count(host.Game().m_aFamiliars.begin(), host.Game().m_aFamiliars.end(), nEnemy), 0);
    EXPECT_EQ(std::count(host.Game().m_aPartySummons.begin(), host.Game().m_aPartySummons.end(), nEnemy), 0);

    // The first client deletes its creature: "Od" once, "OD" once, every copy gone.
    const std::vector<LONG> aIds = s.peers.AddSharedCreature(s.Client());
    for (CTestWorld* pWorld : s.peers.Worlds())
        pWorld->ClearNetworkCalls();
    // The second client may not have it deleted.
    CTestWorld& client2 = s.peers.On(s.Client2());
    CGameObject* pTheirs = client2.Get(aIds[2]);
    // Sent straight through the network, as if the second client claimed a creature it does not
    // control. The payload is two 32-bit values, hence 8 bytes, and the temporary frame lives
    // until the call returns.
    client2.Network().SendSpecificMessage("Host", CTarsenMessage::TO_PLAYER, 'O', 'd',
                                          KindFrame("u32 " + std::to_string(pTheirs->m_remotePlayerId) + "\nu32 " +
                                                std::to_string(pTheirs->m_remoteObjectId))
                                              .data(),
                                          8);
    s.Everyone();
    EXPECT_NE(s.Host().Get(aIds[0]), nullptr);
    EXPECT_EQ(KindCalls(s.Host(), "OD"), 0u);

    for (CTestWorld* pWorld : s.peers.Worlds())
        pWorld->ClearNetworkCalls();
    CTestWorld& owner = s.peers.On(s.Client());
    CGameObject* pOwn = nullptr;
    // Deleting from the controller's object array is what sends "Od". The object itself is handed
    // back through pOwn, and the caller has to free it.
    ASSERT_EQ(owner.Objects().Delete(aIds[1], CGameObjectArray::THREAD_ASYNCH, &pOwn, -1), CGameObjectArray::SUCCESS);
    delete pOwn;
    s.Everyone();
    EXPECT_EQ(s.Host().Get(aIds[0]), nullptr);
    EXPECT_EQ(s.Client2().Get(aIds[2]), nullptr);
    EXPECT_EQ(KindCalls(s.Client(), "Od"), 1u);
    EXPECT_EQ(KindCalls(s.Host(), "OD"), 1u);
    // Peers that drop their copies on the host's order do not announce a deletion of their own; if
    // they did, one removal would echo between the machines.
    for (CTestWorld* pWorld : {&s.Host(), &s.Client2()})
        EXPECT_EQ(KindCalls(*pWorld, "Od"), 0u);
    EXPECT_EQ(KindCalls(s.Client(), "OD") + KindCalls(s.Client2(), "OD"), 0u);
}

TEST(CTarsenMessage, ItemOperationsRunOnTheControllersMachine)
{
    CKindPeers s;
    const std::vector<LONG> aIds = s.peers.AddSharedCreature(s.Client());
    CTestWorld& requester = s.peers.On(s.Client2());
    CTarsenMessage& messages = requester.App().m_cTarsenMessage;
    // The controller takes the request in its receive step, as its own update does.
    messages.m_fnWaitPass = [&] {
        s.peers.Settle();
        s.peers.On(s.Client()).App().m_cMessageDispatcher.ProcessIncomingMessages();
        s.peers.Settle();
        s.peers.On(s.Client2());
    };
    // The request takes the pointer by reference. A refused request leaves the item with the
    // caller; a granted one takes it and leaves whatever the slot held, or null.
    CItem* pItem = new CItem;
    pItem->SetResRef(CResRef("POTION"), FALSE);
    LONG nOut = 0;
    // A party member's inventory: the second client neither controls it nor holds the leader's
    // permission, so its request is refused with the text that says so.
    COrvGame& ownerGame = s.peers.On(s.Client()).Game();
    // Entered on the controller's machine alone, since that is where the request is judged.
    ownerGame.m_aCharacterIds[0] = aIds[1];
    ownerGame.m_nCharacters = 1;
    s.peers.On(s.Client2());
    // On a refusal the result is 0 and nOut carries the number of the text to show; after success
    // it is -1.
    EXPECT_EQ(messages.SendInventoryRequest('g', aIds[2], 20, pItem, nOut, 1), 0);
    EXPECT_EQ(nOut, (LONG)CORVGAME_ITEM_OTHER_PLAYER);
    ASSERT_NE(pItem, nullptr);
    // Granted in the controller's settings only. With it the same request for the same slot goes
    // through.
    ownerGame.m_cMultiplayerSettings.GetPermissionSet(KINDS_CLIENT2_SLOT)->SetPermission(6, 1);
    EXPECT_EQ(messages.SendInventoryRequest('g', aIds[2], 20, pItem, nOut, 1), 1);
    EXPECT_EQ(nOut, -1);
    EXPECT_EQ(pItem, nullptr); // the slot was empty: nothing comes back
    CGameSprite* pOwn = s.peers.On(s.Client()).Get<CGameSprite>(aIds[1]);
    ASSERT_NE(pOwn->GetEquipment()->m_items[20], nullptr);
    EXPECT_EQ(pOwn->GetEquipment()->m_items[20]->GetResRef(), CResRef("POTION"));

    // A controller that waits itself answers 0 at once: neither of two waiting players hangs.
    s.peers.ServeWaits();
    CTarsenMessage& again = s.Messages(s.Client2());
    pItem = new CItem;
    pItem->SetResRef(CResRef("ARROW"), FALSE);
    nOut = 0;
    // The result 0 comes with -1 instead of a text, which sets a busy controller apart from a
    // refusal. The item was not taken, so the test still has to free it.
    EXPECT_EQ(again.SendInventoryRequest('P', aIds[2], 16, pItem, nOut, 1), 0);
    EXPECT_EQ(nOut, -1);
    delete pItem;

    // An empty slot travels as (0, -1); the host's party with no waiting characters is 49 bytes.
    CTestWorld& client = s.peers.On(s.Client());
    client.ClearNetworkCalls();
    EXPECT_TRUE(client.App().m_cTarsenMessage.SendPartyChangeRequest());
    const std::vector<std::vector<BYTE>> aSent = client.NetworkFrames();
    ASSERT_EQ(aSent.size(), 1u);
    // Skips the three header bytes and reads the first eight of the body: a player of 0, then an
    // object number of -1, four bytes each.
    EXPECT_EQ(std::vector<BYTE>(aSent[0].begin() + 3, aSent[0].begin() + 11),
              (std::vector<BYTE>{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    CTestWorld& host = s.peers.On(s.Host());
    host.ClearNetworkCalls();
    EXPECT_TRUE(host.App().m_cTarsenMessage.SendPartyChange());
    for (const std::vector<BYTE>& aFrame : host.NetworkFrames())
        if (aFrame[1] == 'p' && aFrame[2] == 'A')
            EXPECT_EQ(aFrame.size(), 3u + 49u);
}

TEST(CTarsenMessage, AClientsPingReachesTheHostAlone)
{
    CKindPeers s;
    // The ping is addressed to the host, so the host itself sends none.
    EXPECT_FALSE(s.Messages(s.Host()).SendHostPing());
    s.Client().ClearNetworkCalls();
    EXPECT_TRUE(s.Messages(s.Client()).SendHostPing());
    EXPECT_EQ(KindCalls(s.Client(), "Yy to Host"), 1u) << ::testing::PrintToString(s.Client().NetworkCalls());
    // A ping has no body: the frame is the header alone, and one byte more makes it refused, as
    // the table of hostile frames shows.
    std::vector<BYTE> aFrame = KindFrame("kind Y y");
    EXPECT_TRUE(s.Messages(s.Host()).OnSessionMessage(KINDS_CLIENT_SLOT, aFrame.data(), (DWORD)aFrame.size()));
    // Without a session nothing goes out.
    s.Client().Network().CloseSession(FALSE);
    EXPECT_FALSE(s.Messages(s.Client()).SendHostPing());
}

// A player's upload ("RC") reaches the host's temporary folder only as a store or world map the
// host already knows, whose bytes are a file of that kind within the size limit: the next read
// of the name gives the upload. Every other upload is refused, writes nothing into the folder
// and leaves the game's data as they were.
TEST(CTarsenMessage, TheHostTakesOnlyAKnownStoreOrWorldMapUploadIntoItsTemporaryFolder)
{
    CKindPeers s;
    CTestWorld& host = s.peers.On(s.Host());
    // The store as the game files give it. Each refused upload must leave the host reading exactly
    // these bytes.
    const std::vector<BYTE> aGameStore = host.ServedFile("SHOP1", TARSEN_RESTYPE_STO);
    ASSERT_FALSE(aGameStore.empty());
    // Takes the length field from the data, so the two agree. Empty data leaves the text line out
    // and sends a length of 0.
    auto Upload = [](const std::string& sName, DWORD nType, const std::string& sData) {
        std::string sText = "kind R C\nresref8 " + sName + "\nu32 " + std::to_string(nType) + "\nu32 " +
                            std::to_string(sData.size());
        if (!sData.empty())
            sText += "\nchars " + sData;
        return sText;
    };
    // As long as the game's store, with 'x' in place of its eight zeros, so a changed read can
    // come only from the upload.
    const std::string sNewStock = "STORV9.0" + std::string(8, 'x');
    struct Case {
        const char* pszName;
        bool bOnHost;
        std::string sText;
        bool bTaken;
    };
    // The accepted upload has to stay last: its file remains in the folder, and a refusal after it
    // would find the file there. The oversized store is honest about its length, 8 signature bytes
    // and the limit less 7 zeros making the limit plus 1, so only the limit can refuse it.
    const Case aCases[] = {
        {"an area, which the host alone keeps", true, Upload("AR0100", TARSEN_RESTYPE_ARE, "AREAV1.0xxxxxxxx"), false},
        {"a store without a store's header", true, Upload("SHOP1", TARSEN_RESTYPE_STO, "WMAPV1.0xxxxxxxx"), false},
        {"an empty store", true, Upload("SHOP1", TARSEN_RESTYPE_STO, ""), false},
        {"a store the game does not know", true, Upload("SHOP9", TARSEN_RESTYPE_STO, sNewStock), false},
        {"a store past the size limit", true,
         "kind R C\nresref8 SHOP1\nu32 1014\nu32 " + std::to_string(CTarsenMessage::RESOURCE_UPLOAD_MAX + 1) +
             "\nchars STORV9.0\nzeros " + std::to_string(CTarsenMessage::RESOURCE_UPLOAD_MAX - 7),
         false},
        {"a store named as a path", true, Upload("../SHOP1", TARSEN_RESTYPE_STO, sNewStock), false},
        {"a store on a client", false, Upload("SHOP1", TARSEN_RESTYPE_STO, sNewStock), false},
        {"a known store with a store's header", true, Upload("SHOP1", TARSEN_RESTYPE_STO, sNewStock), true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld& world = s.peers.On(c.bOnHost ? s.Host() : s.Client());
        const std::vector<BYTE> aFrame = KindFrame(c.sText);
        const std::vector<BYTE> aArea = world.ServedFile("AR0100", TARSEN_RESTYPE_ARE);
        const int nSender = c.bOnHost ? KINDS_CLIENT_SLOT : KINDS_HOST_SLOT;
        EXPECT_EQ(world.App().m_cTarsenMessage.OnSessionMessage(nSender, aFrame.data(), (DWORD)aFrame.size()) == TRUE,
                  c.bTaken);
        EXPECT_EQ(world.ServedFile("AR0100", TARSEN_RESTYPE_ARE), aArea);
        // Back to the host in each case, because its folder is the one examined; an upload to a
        // client must not reach it either.
        s.peers.On(host);
        const bool bWritten = std::filesystem::exists(std::filesystem::path(s.m_asTemp[0]) / "SHOP1.STO");
        EXPECT_EQ(bWritten, c.bTaken);
        // Reads through the game's own lookup: after the accepted upload the temporary file is
        // found before the game's store.
        EXPECT_EQ(host.ServedFile("SHOP1", TARSEN_RESTYPE_STO),
                  c.bTaken ? std::vector<BYTE>(sNewStock.begin(), sNewStock.end()) : aGameStore);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(s.m_asTemp[0]) / "SHOP9.STO"));
        EXPECT_TRUE(world.Network().GetSessionOpen());
    }
    // Only the one file came into the folder.
    size_t nFiles = 0;
    // Counts whatever lies in the folder, so an upload written under an unexpected name would be
    // noticed too.
    for (const auto& entry : std::filesystem::directory_iterator(s.m_asTemp[0]))
        nFiles += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(nFiles, 1u);
}

TEST(CTarsenMessage, HostileFramesOfTheseKindsAreRefused)
{
    CKindPeers s;
    // A demand is outstanding on the first client, so only the faults refuse its replies.
    CTarsenMessage& client = s.Messages(s.Client());
    // Sent without waiting, and the messages are never exchanged in this test, so the demand stays
    // open for all the cases.
    ASSERT_TRUE(client.SendResourceDemand("AR0100", TARSEN_RESTYPE_ARE, TRUE, FALSE, TRUE));
    using F = fixtures::GameMessageFault;
    struct Case {
        const char* pszName;
        bool bOnHost;
        int nSender;
        std::string sText;
        F fault;
    };
    // A reply that fits the open demand. The cases that use it change only the sender or the
    // length, so nothing else can be the reason for the refusal.
    const std::string sReply = "kind R R\nresref8 AR0100\nu32 1010\nu32 2\nhex 0102";
    // Each row breaks one rule of its kind: who may send it, whose object it names, how long it is
    // or what a field may hold. The letters are given as numbers, 67 for 'C', 83 for 'S' and 51
    // for '3'. A name's length byte may also promise more than the frame holds, as 200 before the
    // six letters of AR0100.
    const Case aCases[] = {
        {"RC of a world map that is no world map", true, KINDS_CLIENT_SLOT,
         "kind R C\nresref8 AR0100\nu32 1015\nu32 1\nhex 01", F::None},
        {"RR from a client", false, KINDS_CLIENT2_SLOT, sReply, F::None},
        {"RR of no demand", false, KINDS_HOST_SLOT, "kind R R\nresref8 AR0200\nu32 1010\nu32 2\nhex 0102", F::None},
        {"RR naming ../X", false, KINDS_HOST_SLOT, "kind R R\nresref8 ../X\nu32 1010\nu32 2\nhex 0102", F::None},
        {"RR one byte long", false, KINDS_HOST_SLOT, sReply, F::TrailingBytes},
        {"RR one byte short", false, KINDS_HOST_SLOT, sReply, F::Truncated},
        {"RR name past the end", false, KINDS_HOST_SLOT, "kind R R\nu8 200\nchars AR0100\nu32 1010\nu32 2\nhex 0102",
         F::None},
        {"RD naming ../X", true, KINDS_CLIENT_SLOT, "kind R D\nu32 1010\nchars ../X", F::None},
        {"RD of a long name", true, KINDS_CLIENT_SLOT, "kind R D\nu32 1010\nchars AR0100AR01", F::None},
        {"RS on a client from a client", false, KINDS_CLIENT2_SLOT, "kind R S\nu32 1010\nu32 0\nchars AR0200", F::None},
        {"RS naming a path", false, KINDS_HOST_SLOT, "kind R S\nu32 1010\nu32 0\nchars ..\\\\AR", F::None},
        {"KS from a client", false, KINDS_CLIENT2_SLOT, "kind K S\nu32 0x3003", F::None},
        {"KH from a client", false, KINDS_CLIENT2_SLOT, "kind K H", F::None},
        {"KR without permission 6", true, KINDS_CLIENT2_SLOT, "kind K R\nresref8 Client", F::None},
        {"KR of a name past the end", true, KINDS_CLIENT_SLOT, "kind K R\nu8 40\nchars Client2", F::None},
        {"SS of the host's letter from a client", true, KINDS_CLIENT_SLOT, "kind S S\nu8 67\nu8 51", F::None},
        {"SS of a client's letter from the host", false, KINDS_HOST_SLOT, "kind S S\nu8 83\nu8 51", F::None},
        {"Oc for another player", true, KINDS_CLIENT_SLOT, "kind O c\nu32 0x1001\nu32 1\nu32 0x3003\nu32 9", F::None},
        {"OA of another player's object", true, KINDS_CLIENT_SLOT,
         "kind O A\nu32 0x3003\nu32 5\nu8 0x31\nu32 23\nresref8 GOBLIN\nresref8 AR0100\nu32 1\nu32 1\nu8 3", F::None},
        {"OA whose size is not its data's", true, KINDS_CLIENT_SLOT,
         "kind O A\nu32 0x2002\nu32 5\nu8 0x31\nu32 23\nresref8 GOBLIN\nresref8 AR0100\nu32 1\nu32 1\nu8 3",
         F::TrailingBytes},
        {"OA of a creature name with a separator", true, KINDS_CLIENT_SLOT,
         "kind O A\nu32 0x2002\nu32 5\nu8 0x31\nu32 23\nresref8 GOBLIN\nresref8 AR0100\nu32 1\nu32 1\nu8 3",
         F::BadResRef},
        {"IR one byte short", false, KINDS_CLIENT2_SLOT, "kind I R\nu8 71\nu32 0x2002\nu32 1\nu16 15\nu16 1\nu8 0",
         F::Truncated},
        {"IR of slot 51", false, KINDS_CLIENT2_SLOT, "kind I R\nu8 71\nu32 0x2002\nu32 1\nu16 51\nu16 1\nu8 0", F::None},
        {"IR of a count past sense", false, KINDS_CLIENT2_SLOT, "kind I R\nu8 71\nu32 0x2002\nu32 1\nu16 15\nu16 0x8000\nu8 0",
         F::None},
        {"IR with an item past the end", false, KINDS_CLIENT2_SLOT,
         "kind I R\nu8 71\nu32 0x2002\nu32 1\nu16 15\nu16 1\nu8 1\nu8 100\nchars POTION\nu16 0\nu16 0\nu16 0\nu16 0\nu32 0",
         F::None},
        {"pP from a client", false, KINDS_CLIENT2_SLOT, "kind p P\nu8 0", F::None},
        {"Yy on a client", false, KINDS_HOST_SLOT, "kind Y y", F::None},
        {"Yy one byte long", true, KINDS_CLIENT_SLOT, "kind Y y", F::TrailingBytes},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld& world = s.peers.On(c.bOnHost ? s.Host() : s.Client());
        std::vector<BYTE> aFrame = KindFrame(c.sText, c.fault);
        // Read anew in each case from the machine that gets the frame. The comparison after
        // delivery shows that a refused frame left its area file alone.
        const std::vector<BYTE> aArea = world.ServedFile("AR0100", TARSEN_RESTYPE_ARE);
        EXPECT_FALSE(world.App().m_cTarsenMessage.OnSessionMessage(c.nSender, aFrame.data(), (DWORD)aFrame.size()));
        EXPECT_EQ(world.ServedFile("AR0100", TARSEN_RESTYPE_ARE), aArea);
        // A removal or "KH" from a player who is not the host must not end the session.
        EXPECT_TRUE(world.Network().GetSessionOpen());
    }
    // The removal requests in the table name players of this session; the first client is still
    // listed at the end.
    EXPECT_GE(s.Host().Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE), 0);
}

// The end of every player's character creation asks the host that the player keep the slot it
// made the character in: that needs no leader. Giving a slot away, or taking one, still does.
TEST(CTarsenMessage, APlayerKeepsItsOwnSlotWithoutLeading)
{
    CKindPeers s;
    CMultiplayerSettings& settings = s.Host().Game().m_cMultiplayerSettings;
    // Slot 2 starts with the asking player and slot 3 with the host, so one sender can ask for its
    // own slot and for another's.
    settings.SetCharacterControlledByPlayer(2, KINDS_CLIENT2_SLOT);
    settings.SetCharacterControlledByPlayer(3, KINDS_HOST_SLOT);
    // The frames give the character slot, the id of the player who is to have it, and two flag
    // bytes. The sender is the second client in each row, so 0x3003 asks for itself and 0x2002 for
    // somebody else.
    const struct {
        const char* pszName;
        std::string sText;
        bool bTaken;
        int nSlot3Controller; // afterwards
    } aCases[] = {
        {"its own slot kept", "kind M c\nu32 2\nu32 0x3003\nu8 1\nu8 0", true, KINDS_HOST_SLOT},
        {"another's slot taken", "kind M c\nu32 3\nu32 0x3003\nu8 1\nu8 0", false, KINDS_HOST_SLOT},
        {"its own slot given away", "kind M c\nu32 2\nu32 0x2002\nu8 1\nu8 0", false, KINDS_HOST_SLOT},
        {"slot 6", "kind M c\nu32 6\nu32 0x3003\nu8 1\nu8 0", false, KINDS_HOST_SLOT},
    };
    // The settings are not reset between rows. Both slots are therefore checked after each one:
    // even the accepted request only confirms what was already so.
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> aFrame = KindFrame(c.sText);
        s.peers.On(s.Host());
        EXPECT_EQ(s.Host().App().m_cTarsenMessage.OnSessionMessage(KINDS_CLIENT2_SLOT, aFrame.data(), (DWORD)aFrame.size()) ==
                      TRUE,
                  c.bTaken);
        EXPECT_EQ(settings.GetCharacterControlledByPlayer(2), KINDS_CLIENT2_SLOT);
        EXPECT_EQ(settings.GetCharacterControlledByPlayer(3), c.nSlot3Controller);
    }
    // A leader moves slots as before.
    std::vector<BYTE> aGive = KindFrame("kind M c\nu32 3\nu32 0x2002\nu8 1\nu8 0");
    // The first client holds the leader's permission, so it may take slot 3 from the host for
    // itself, which the second client was refused above.
    EXPECT_TRUE(s.Host().App().m_cTarsenMessage.OnSessionMessage(KINDS_CLIENT_SLOT, aGive.data(), (DWORD)aGive.size()));
    EXPECT_EQ(settings.GetCharacterControlledByPlayer(3), KINDS_CLIENT_SLOT);
}
