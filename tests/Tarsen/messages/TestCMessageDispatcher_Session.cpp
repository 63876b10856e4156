// The dispatcher between the machines of a session: where each delivery kind runs, the run
// list's drain, the receive loop's routing, the sender checks and the session step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageClearActions.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageProjectileVisual.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// A message of any kind and subtype whose frame is its target pair and a mark; each run is
// recorded by the machine it runs on.
class CProbeMessage : public CMessage {
public:
    static std::vector<std::string> s_asRuns; // "<machine> <mark>"
    static WORD s_nKind;
    static BYTE s_nSubType;

    CProbeMessage(BYTE nMark = 0, LONG nTarget = -1) : CMessage(nTarget, nTarget), m_nMark(nMark) {}
    WORD GetCommType() const override { return s_nKind; }
    BYTE GetMsgSubType() const override { return s_nSubType; }
    void Marshal(BYTE** ppData, DWORD* pSize) override
    {
        CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
        *pSize = 9;
        if (MarshalTarget(ppData, pSize, writer, TRUE)) {
            writer.WriteU8(m_nMark);
            EndMarshal(writer, *pSize);
        }
    }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override
    {
        CByteReader reader(pData, nSize);
        reader.Skip(3); // any subtype: the probe stands in for several
        if (!UnmarshalTarget(reader, FALSE))
            return FALSE;
        m_nMark = reader.ReadU8();
        return EndUnmarshal(reader);
    }
    void Run() override
    {
        s_asRuns.push_back(Machine() + " " + std::to_string(m_nMark));
        if (m_nMark == MARK_CHAIN)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CProbeMessage(MARK_CHAINED, m_targetId), TRUE);
        if (m_nMark == MARK_CLOSE)
            g_pTarsenSarnic->cNetwork.CloseSession(TRUE);
    }
    CString Describe() const override { return DescribeAs("CProbeMessage", CString()); }

    static std::string Machine()
    {
        const DWORD nId = g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load();
        return nId == CTestWorld::HOST_PLAYER ? "host" : nId == CTestWorld::CLIENT_PLAYER ? "client" : "single";
    }
    static constexpr BYTE MARK_CHAIN = 200;
    static constexpr BYTE MARK_CHAINED = 201;
    static constexpr BYTE MARK_CLOSE = 202;

    BYTE m_nMark;
};
std::vector<std::string> CProbeMessage::s_asRuns;
WORD CProbeMessage::s_nKind = CMESSAGE_HERE_AND_PEERS;
BYTE CProbeMessage::s_nSubType = 120;

CMessage* NewProbe()
{
    return new CProbeMessage;
}

// Registers the probe for the subtypes for the test's length.
class CProbeScope {
public:
    explicit CProbeScope(std::vector<BYTE> aSubTypes) : m_aSubTypes(std::move(aSubTypes))
    {
        CProbeMessage::s_asRuns.clear();
        CProbeMessage::s_nKind = CMESSAGE_HERE_AND_PEERS;
        CProbeMessage::s_nSubType = 120;
        for (BYTE n : m_aSubTypes)
            CMessageFactory::Register(n, NewProbe);
    }
    ~CProbeScope()
    {
        for (BYTE n : m_aSubTypes)
            CMessageFactory::Register(n, nullptr);
    }

private:
    std::vector<BYTE> m_aSubTypes;
};

std::vector<BYTE> Frame(std::initializer_list<BYTE> bytes)
{
    return std::vector<BYTE>(bytes);
}

} // namespace

TEST(CMessageDispatcher, EachKindRunsWhereItShould)
{
    CProbeScope probe({120});
    struct Case { const char* pszName; WORD nKind; const char* pszSender; const char* pszOwner; std::vector<std::string> asRuns; };
    const Case aCases[] = {
        {"single player, kind 1", 1, "single", "single", {"single 1"}},
        {"single player, kind 2", 2, "single", "single", {"single 1"}},
        {"single player, kind 3", 3, "single", "single", {}},
        {"single player, kind 4", 4, "single", "single", {"single 1"}},
        {"single player, kind 5", 5, "single", "single", {}},
        {"host's creature, kind 1 from the host", 1, "host", "host", {"host 1"}},
        {"host's creature, kind 1 from the client", 1, "client", "host", {"host 1"}},
        {"host's creature, kind 2 from the host", 2, "host", "host", {"host 1", "client 1"}},
        {"host's creature, kind 2 from the client runs there unsent", 2, "client", "host", {"client 1"}},
        {"host's creature, kind 3 from the host", 3, "host", "host", {"client 1"}},
        {"host's creature, kind 3 from the client", 3, "client", "host", {}},
        // Shared state is the host's: a client's change to what it does not control runs there alone.
        {"host's creature, kind 4 from the client", 4, "client", "host", {"client 1"}},
        {"client's creature, kind 4 from the client", 4, "client", "client", {"client 1", "host 1"}},
        {"host's creature, kind 5 from the host", 5, "host", "host", {"client 1"}},
        {"client's creature, kind 1 from the host", 1, "host", "client", {"client 1"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CProbeMessage::s_asRuns.clear();
        CProbeMessage::s_nKind = c.nKind;
        if (std::string(c.pszSender) == "single") {
            CTestWorld world;
            world.SetMode(CTestWorld::Mode::SinglePlayer);
            const LONG nId = world.AddCreature(world.AddArea("AR0100"), POINT{10, 10});
            world.App().m_cMessageDispatcher.QueueMessage(new CProbeMessage(1, nId), FALSE);
            world.Pump();
            EXPECT_TRUE(world.NetworkCalls().empty());
            EXPECT_EQ(CProbeMessage::s_asRuns, c.asRuns);
            continue;
        }
        CTestPeers peers;
        CTestWorld& owner = std::string(c.pszOwner) == "host" ? peers.Host() : peers.Client();
        const std::vector<LONG> aIds = peers.AddSharedCreature(owner);
        const bool bFromHost = std::string(c.pszSender) == "host";
        CTestWorld& sender = bFromHost ? peers.Host() : peers.Client();
        peers.On(sender).App().m_cMessageDispatcher.QueueMessage(new CProbeMessage(1, aIds[bFromHost ? 0 : 1]), FALSE);
        peers.Pump(sender);
        peers.Pump(bFromHost ? peers.Client() : peers.Host());
        EXPECT_EQ(CProbeMessage::s_asRuns, c.asRuns);
    }
}

TEST(CMessageDispatcher, KindOneFollowsALeftControllerToTheHost)
{
    CProbeScope probe({120});
    CProbeMessage::s_nKind = CMESSAGE_TO_CONTROLLER;
    CTestPeers peers;
    const LONG nLeft = (LONG)CTestPeers::SECOND_CLIENT_PLAYER; // in no slot of the session
    std::vector<LONG> aIds;
    for (CTestWorld* pWorld : peers.Worlds()) {
        peers.On(*pWorld);
        pWorld->App().m_cTarsenMessage.m_bBuildingRemoteObject = 1;
        const LONG nId = pWorld->AddCreature(pWorld->AddArea("AR0100"), POINT{10, 10});
        pWorld->App().m_cTarsenMessage.m_bBuildingRemoteObject = 0;
        pWorld->Get(nId)->m_remotePlayerId = nLeft;
        pWorld->Get(nId)->m_remoteObjectId = 77;
        pWorld->Game().GetRemoteObjectArray().AddLocal(nLeft, 77, nId);
        aIds.push_back(nId);
    }
    // From the client it reaches the host, which took the creature over.
    peers.Host().Get(aIds[0])->m_remotePlayerId = (LONG)CTestWorld::HOST_PLAYER;
    peers.On(peers.Client()).App().m_cMessageDispatcher.QueueMessage(new CProbeMessage(1, aIds[1]), FALSE);
    peers.Pump(peers.Client());
    peers.Pump(peers.Host());
    EXPECT_EQ(CProbeMessage::s_asRuns, std::vector<std::string>{"host 1"});
    // On the host, before it took the creature over, it runs there.
    CProbeMessage::s_asRuns.clear();
    peers.Host().Get(aIds[0])->m_remotePlayerId = nLeft;
    peers.On(peers.Host()).App().m_cMessageDispatcher.QueueMessage(new CProbeMessage(2, aIds[0]), FALSE);
    peers.Pump(peers.Host());
    EXPECT_EQ(CProbeMessage::s_asRuns, std::vector<std::string>{"host 2"});
    EXPECT_EQ(peers.Host().App().m_cMessageDispatcher.GetUnsentCount(), 0u);
}

// A frame the host sends while a control change waits may name its object by the pair that
// change gives it: it follows the change, and goes with it when the changes are dropped.
TEST(CMessageDispatcher, TheHostsFramesWaitBehindItsControlChanges)
{
    CProbeScope probe({120});
    CTestWorld host;
    host.SetMode(CTestWorld::Mode::Host);
    const LONG nId = host.AddCreature(host.AddArea("AR0100"), POINT{10, 10});
    CGameRemoteObjectArray& remote = host.Game().GetRemoteObjectArray();
    CMessageDispatcher& dispatcher = host.App().m_cMessageDispatcher;
    ASSERT_TRUE(remote.ChangeControl(CTestWorld::HOST_PLAYER, nId, CTestWorld::CLIENT_PLAYER, 0x50005, FALSE));
    host.ClearNetworkCalls();
    dispatcher.QueueMessage(new CProbeMessage(1, nId), FALSE);
    dispatcher.QueueMessage(new CProbeMessage(2, nId), FALSE);
    EXPECT_EQ(dispatcher.GetHeldFrameCount(), 2u);
    EXPECT_TRUE(host.NetworkCalls().empty());
    host.App().m_cTarsenMessage.SendObjectControl();
    std::vector<std::string> asCalls = host.NetworkCalls();
    ASSERT_EQ(asCalls.size(), 3u);
    EXPECT_EQ(asCalls[0].rfind("OC to all", 0), 0u) << asCalls[0];
    for (size_t i : {1, 2}) {
        EXPECT_EQ(asCalls[i][1], 'x') << asCalls[i];
        EXPECT_EQ(asCalls[i].back(), (char)('0' + i)) << asCalls[i]; // the mark, oldest first
    }
    EXPECT_EQ(dispatcher.GetHeldFrameCount(), 0u);
    EXPECT_EQ(dispatcher.GetUnsentCount(), 0u);

    ASSERT_TRUE(remote.ChangeControl(CTestWorld::CLIENT_PLAYER, 0x50005, CTestWorld::HOST_PLAYER, nId, FALSE));
    host.ClearNetworkCalls();
    dispatcher.QueueMessage(new CProbeMessage(3, nId), FALSE);
    EXPECT_EQ(dispatcher.GetHeldFrameCount(), 1u);
    remote.ClearControlChanges();
    EXPECT_EQ(dispatcher.GetHeldFrameCount(), 0u);
    host.App().m_cTarsenMessage.SendObjectControl();
    EXPECT_TRUE(host.NetworkCalls().empty());
}

// A loaded game's party as the host hands it out: the host takes every member first, and a
// member's state it sends as its controller waits behind that change; the next change gives
// the member to its player. That frame is the old controller's word: it does not follow the
// changes, where the new controller refused it. A member the host keeps has its frame sent.
TEST(CMessageDispatcher, AHeldControllersFrameGoesOnlyWhileTheHostControlsItsObject)
{
    CProbeScope probe({120});
    CProbeMessage::s_nKind = CMESSAGE_PEERS_IF_CONTROLLED;
    CTestWorld host;
    host.SetMode(CTestWorld::Mode::Host);
    const LONG nGiven = host.AddCreature(host.AddArea("AR0100"), POINT{10, 10});
    const LONG nKept = host.AddCreature(host.AddArea("AR0100"), POINT{20, 10});
    CGameRemoteObjectArray& remote = host.Game().GetRemoteObjectArray();
    CMessageDispatcher& dispatcher = host.App().m_cMessageDispatcher;
    for (LONG nId : {nGiven, nKept})
        ASSERT_TRUE(remote.ChangeControl(CTestWorld::HOST_PLAYER, nId, CTestWorld::HOST_PLAYER, nId, FALSE));
    host.ClearNetworkCalls();
    dispatcher.QueueMessage(new CProbeMessage(1, nGiven), FALSE);
    dispatcher.QueueMessage(new CProbeMessage(2, nKept), FALSE);
    ASSERT_EQ(dispatcher.GetHeldFrameCount(), 2u);
    ASSERT_TRUE(remote.ChangeControl(CTestWorld::HOST_PLAYER, nGiven, CTestWorld::CLIENT_PLAYER, 0x50005, FALSE));
    host.App().m_cTarsenMessage.SendObjectControl();
    const std::vector<std::string> asCalls = host.NetworkCalls();
    ASSERT_EQ(asCalls.size(), 2u);
    EXPECT_EQ(asCalls[0].rfind("OC to all", 0), 0u) << asCalls[0];
    EXPECT_EQ(asCalls[1].back(), '2') << asCalls[1];
    EXPECT_EQ(dispatcher.GetHeldFrameCount(), 0u);
}

TEST(CMessageDispatcher, RefusesUnknownKindsAndMissingTargets)
{
    CTestWorld world;
    CMessageDispatcher& dispatcher = world.App().m_cMessageDispatcher;
    const LONG nId = world.AddCreature(world.AddArea("AR0100"), POINT{10, 10});
    EXPECT_EQ(dispatcher.SendByCommType(new CMessageClearActions(nId, nId), FALSE, 0), -1);
    EXPECT_EQ(dispatcher.SendByCommType(new CMessageClearActions(nId, nId), FALSE, 6), -1);
    EXPECT_EQ(dispatcher.QueueMessage(new CMessageClearActions(-1, -1), FALSE), -1);
    EXPECT_EQ(dispatcher.QueueMessage(new CMessageClearActions(nId + 0x10000, nId), FALSE), -1); // stale
    EXPECT_TRUE(dispatcher.GetRunList().IsEmpty());
}

TEST(CMessageDispatcher, DrainRunsWhatRunsQueueButNotWhatTheUpdateQueues)
{
    CProbeScope probe({120});
    CTestWorld world;
    CMessageDispatcher& dispatcher = world.App().m_cMessageDispatcher;
    const LONG nId = world.AddCreature(world.AddArea("AR0100"), POINT{10, 10});
    dispatcher.QueueMessage(new CProbeMessage(CProbeMessage::MARK_CHAIN, nId), FALSE);
    world.Pump();
    EXPECT_EQ(CProbeMessage::s_asRuns, (std::vector<std::string>{"single 200", "single 201"}));
    // Queued after the receive step (in the engine's update): it waits for the next one.
    dispatcher.QueueMessage(new CProbeMessage(3, nId), FALSE);
    EXPECT_EQ(CProbeMessage::s_asRuns.size(), 2u);
    world.Pump();
    EXPECT_EQ(CProbeMessage::s_asRuns.back(), "single 3");
}

TEST(CMessageDispatcher, FramesWaitWhileAnAreaLoads)
{
    CProbeScope probe({120, 97, 108, 109, 110, 116, 117});
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    peers.Client().Game().m_bLoadingArea = 1;
    CMessageDispatcher& host = peers.On(peers.Host()).App().m_cMessageDispatcher;
    const BYTE aSubTypes[] = {120, 108, 120, 97, 109, 110, 116, 117};
    BYTE nMark = 1;
    for (BYTE nSubType : aSubTypes) {
        CProbeMessage::s_nSubType = nSubType;
        host.QueueMessage(new CProbeMessage(nMark++, aIds[0]), FALSE);
    }
    peers.Pump(peers.Host());
    CProbeMessage::s_asRuns.clear();
    peers.Pump(peers.Client());
    EXPECT_EQ(CProbeMessage::s_asRuns, std::vector<std::string>{"client 4"}); // 97 runs at once
    EXPECT_EQ(peers.Client().App().m_cMessageDispatcher.GetRunList().GetCount(), 2);
    peers.Client().Game().m_bLoadingArea = 0;
    peers.Pump(peers.Client());
    EXPECT_EQ(CProbeMessage::s_asRuns, (std::vector<std::string>{"client 4", "client 1", "client 3"}));
}

TEST(CMessageDispatcher, ReceiveLoopRoutesByTypeAndAdmission)
{
    CProbeScope probe({120, 119, 123, 200});
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    CTestWorld& client = peers.Client();
    CMessageDispatcher& dispatcher = client.App().m_cMessageDispatcher;
    CTarsenMessage& session = client.App().m_cTarsenMessage;
    peers.On(client);
    auto Receive = [&](std::vector<BYTE> aFrame) {
        CProbeMessage::s_asRuns.clear();
        dispatcher.ReceiveFrame(0, aFrame.data(), (DWORD)aFrame.size());
    };
    const std::vector<BYTE> aGame = WrittenFrame("subtype 120\npair 4097 " + std::to_string(aIds[0]) + "\nu8 9\n");

    // Not yet admitted: settings, version, character data and chat only.
    client.Game().m_cMultiplayerSettings.SetPlayerID(1, 0);
    // The host's version string, equal to this program's: taken, and nothing changes.
    const CString sVersion = CTarsenMessage::GetLocalVersionString();
    std::vector<BYTE> aVersion{0xFF, 'V', 's', 3, (BYTE)sVersion.GetLength()};
    aVersion.insert(aVersion.end(), sVersion.GetString(), sVersion.GetString() + sVersion.GetLength());
    aVersion.push_back(0);
    for (int i = 0; i < 4; ++i)
        aVersion.push_back((BYTE)(g_nMaxFrameRate >> (8 * i)));
    struct Case { const char* pszName; std::vector<BYTE> aFrame; };
    const Case aBefore[] = {
        {"version", aVersion},
        {"chat", Frame({2, 'h', 'i'})},
        {"pause", Frame({0xFF, 'Q', 'A', 0, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : aBefore) {
        SCOPED_TRACE(c.pszName);
        Receive(c.aFrame);
    }
    EXPECT_EQ(session.m_bVersionMismatch, 0);
    EXPECT_TRUE(client.Network().GetSessionOpen());
    EXPECT_EQ(session.m_chatBuffer.GetLine(session.m_chatBuffer.GetCount() - 1), CString("[Host]:  hi"));
    // Character data reach their handler: the host's empty slot 0 empties the client's.
    ASSERT_EQ(client.Game().SetCharacterSlot(0, client.AddCreature(nullptr, POINT{-1, -1})), 1);
    Receive(Frame({0xFF, 'P', 'd', 0, 0, 0}));
    EXPECT_EQ(client.Game().GetCharacterId(0), -1);
    // The settings block is taken too: here its lock.
    std::vector<BYTE> aSettings(3 + 207, 0);
    aSettings[0] = 0xFF;
    aSettings[1] = 'M';
    aSettings[2] = 'S';
    aSettings[3] = 1;
    aSettings[3 + 10 + 12] = 0x01; // ready entry 0: the host, who stays admitted
    aSettings[3 + 10 + 13] = 0x10;
    Receive(aSettings);
    EXPECT_EQ(client.Game().m_cMultiplayerSettings.GetArbitrationLockStatus(), 1);
    Receive(aGame);
    EXPECT_TRUE(CProbeMessage::s_asRuns.empty());

    client.Game().m_cMultiplayerSettings.SetPlayerID(1, CTestWorld::CLIENT_PLAYER);
    Receive(aGame);
    EXPECT_EQ(CProbeMessage::s_asRuns, std::vector<std::string>{"client 9"});
    // Subtype 119 has no class, nor do those past 122, whatever is registered for them.
    for (BYTE nSubType : {(BYTE)119, (BYTE)123, (BYTE)200}) {
        std::vector<BYTE> aOther = aGame;
        aOther[2] = nSubType;
        Receive(aOther);
        EXPECT_TRUE(CProbeMessage::s_asRuns.empty()) << (int)nSubType;
    }
    // A sender that is no player of the session is refused.
    const DWORD nRefused = dispatcher.GetRefusedCount();
    CProbeMessage::s_asRuns.clear();
    dispatcher.ReceiveFrame(-1, aGame.data(), (DWORD)aGame.size());
    EXPECT_TRUE(CProbeMessage::s_asRuns.empty());
    EXPECT_EQ(dispatcher.GetRefusedCount(), nRefused + 1);

    // The receive loop calls a kind's handler unchecked: the table holds none without one.
    for (const CSessionKind& kind : CSESSIONKINDS)
        EXPECT_NE(kind.pfnHandler, nullptr) << kind.cType << kind.cSubType;
    // The map notes', synchronisation, rest, character-text, party and pause kinds have their
    // handler, which drops a frame without a payload.
    for (const char* pszKind :
         {"Ir", "Zz", "Ab", "M7", "x1", "C", "Aa", "An", "SR", "SS", "rR", "bC", "bc", "pA", "pR", "QA", "QR"}) {
        SCOPED_TRACE(pszKind);
        Receive(Frame({0xFF, (BYTE)pszKind[0], (BYTE)(pszKind[1] ? pszKind[1] : 0)}));
    }
}

TEST(CMessageDispatcher, AClosedSessionStopsTheReceiveLoop)
{
    CProbeScope probe({120});
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    CMessageDispatcher& host = peers.On(peers.Host()).App().m_cMessageDispatcher;
    host.QueueMessage(new CProbeMessage(CProbeMessage::MARK_CLOSE, aIds[0]), FALSE);
    host.QueueMessage(new CProbeMessage(5, aIds[0]), FALSE);
    peers.Pump(peers.Host());
    CProbeMessage::s_asRuns.clear();
    peers.Pump(peers.Client());
    EXPECT_EQ(CProbeMessage::s_asRuns, std::vector<std::string>{"client 202"}); // the second frame is never run
}

TEST(CMessageDispatcher, RefusesSendersWithoutAuthority)
{
    CTestPeers peers;
    const std::vector<LONG> aHostCreature = peers.AddSharedCreature(peers.Host());
    const std::vector<LONG> aProbe = peers.AddSharedCreature(peers.Host());
    CMessageDispatcher& client = peers.Client().App().m_cMessageDispatcher;
    CMessageDispatcher& host = peers.Host().App().m_cMessageDispatcher;

    // A client's kind-3 frame for the host's creature: the client does not control it.
    peers.On(peers.Client());
    CMessageProjectileVisual visual(CResRef("SPARK"), CResRef("AR0100"), POINT{0, 0}, 1, 1, 0, aHostCreature[1],
                                    aHostCreature[1]);
    const std::vector<BYTE> aVisual = MarshalFrame(visual);
    peers.On(peers.Host());
    const DWORD nRefused = host.GetRefusedCount();
    host.ReceiveFrame(1, aVisual.data(), (DWORD)aVisual.size());
    EXPECT_EQ(host.GetRefusedCount(), nRefused + 1);

    // Kind 1 sent to a machine that does not control the target (the host's own creature).
    CScriptAction action;
    action.m_nActionId = 3;
    CMessageAddAction add(action, aProbe[0], aProbe[0]);
    const std::vector<BYTE> aAdd = MarshalFrame(add);
    peers.On(peers.Client());
    const DWORD nClientRefused = client.GetRefusedCount();
    client.ReceiveFrame(0, aAdd.data(), (DWORD)aAdd.size());
    EXPECT_EQ(client.GetRefusedCount(), nClientRefused + 1);
    EXPECT_TRUE(peers.Client().Get<CGameAIBase>(aProbe[1])->GetActionQueue().IsEmpty());
}

TEST(CMessageDispatcher, RedirectsExactlyTheControllerKinds)
{
    const std::vector<int> aRedirected = {0, 1, 5, 8, 12, 18, 27, 28, 39, 40, 44, 45, 52, 57, 58};
    for (int n = 0; n < 256; ++n) {
        const BYTE aFrame[] = {0xFF, 'C', (BYTE)n};
        const bool bExpected = std::find(aRedirected.begin(), aRedirected.end(), n) != aRedirected.end();
        EXPECT_EQ(CMessageDispatcher::ShouldRedirect(aFrame, 3) == TRUE, bExpected) << n;
        EXPECT_FALSE(CMessageDispatcher::ShouldRedirect(aFrame, 2));
    }
}

TEST(CMessageDispatcher, SessionStepArbitratesClosesAndEnds)
{
    CTestPeers peers;
    CTestWorld& host = peers.On(peers.Host());
    // A joined player waits while the game cannot be saved.
    host.Game().m_bPlayerJoined = 1;
    host.Game().m_bCutscene = TRUE;
    peers.Pump(host);
    EXPECT_EQ(host.Game().m_bPlayerJoined, 1);
    host.Game().m_bCutscene = FALSE;
    host.Game().m_commandMode = 7;
    // The client's character of slot 0: the host asks for its portrait once the lock is up.
    host.Game().m_cMultiplayerSettings.SetCharacterControlledByPlayer(0, 1);
    ASSERT_EQ(host.Game().SetCharacterSlot(0, host.AddCreature(nullptr, POINT{-1, -1})), 1);
    peers.Pump(host);
    EXPECT_EQ(host.Game().m_bPlayerJoined, 0);
    EXPECT_EQ(host.Game().m_commandMode, CORVGAME_COMMAND_NORMAL);
    EXPECT_EQ(host.Game().m_cMultiplayerSettings.GetArbitrationLockStatus(), 1);
    // The lock and the settings went to every player.
    const std::vector<std::string> aCalls = host.NetworkCalls();
    EXPECT_EQ(std::count_if(aCalls.begin(), aCalls.end(), [](const std::string& s) { return s.rfind("PU to Client", 0) == 0; }),
              1);
    EXPECT_NE(std::find_if(aCalls.begin(), aCalls.end(), [](const std::string& s) { return s.rfind("Ml to all 0100", 0) == 0; }),
              aCalls.end());
    EXPECT_NE(std::find_if(aCalls.begin(), aCalls.end(), [](const std::string& s) { return s.rfind("MS to all", 0) == 0; }),
              aCalls.end());
    host.ClearNetworkCalls();
    peers.Pump(host); // the lock holds: nothing new
    for (const std::string& sCall : host.NetworkCalls())
        EXPECT_NE(sCall.rfind("PU", 0), 0u) << sCall;

    // The end of the game: the host saves before it leaves (a save first hands a leaver's
    // objects back, which empties the list of leavers), a client does not; both games go.
    for (CTestWorld* pWorld : peers.Worlds()) {
        const bool bHost = pWorld == &peers.Host();
        SCOPED_TRACE(bHost ? "host" : "client");
        peers.On(*pWorld);
        CTarsenMessage& messages = pWorld->App().m_cTarsenMessage;
        pWorld->Game().m_bGameRunning = 1;
        pWorld->Game().m_sSaveGame = "EndOfGame";
        // Each machine's member is its own here: no copy goes to the other.
        pWorld->Game().m_bSuppressStateBroadcast = 1;
        pWorld->AddPartyMember(pWorld->AddCreature(pWorld->AddArea("AR0100"), POINT{10, 10}));
        pWorld->Game().m_bSuppressStateBroadcast = 0;
        messages.AddLeavingPlayer(0x7777);
        messages.m_bEndGameRequest = 1;
        // The game ends on the connection screen.
        CScreenConnection connection;
        pWorld->App().m_pScreenConnection = &connection;
        peers.Pump(*pWorld);
        EXPECT_EQ(pWorld->App().GetActiveEngine(), &connection);
        pWorld->App().m_pActiveEngine = nullptr;
        pWorld->App().m_pScreenConnection = nullptr;
        EXPECT_EQ(messages.m_bLeavingPlayers.load(), bHost ? 0 : 1);
        EXPECT_EQ(pWorld->Game().m_bGameRunning, 0);
        EXPECT_EQ(pWorld->Game().m_nCharacters, 0);
        EXPECT_FALSE(pWorld->Network().GetSessionOpen());
        EXPECT_EQ(messages.m_bEndGameRequest, 0);
    }
    // A session that ends under a client's running game ends the game: the host's removal
    // order, and the host lost.
    const struct {
        const char* pszName;
        std::function<void(CTestWorld&)> fnEnd;
    } aEnds[] = {
        {"removed by the host",
         [](CTestWorld& world) {
             const BYTE aOrder[] = {0xFF, 'K', 'H'};
             EXPECT_TRUE(world.App().m_cTarsenMessage.OnSessionMessage(0, aOrder, sizeof(aOrder)));
         }},
        {"the host lost", [](CTestWorld& world) { world.Network().RemovePlayer(CTestWorld::HOST_PLAYER, FALSE); }},
    };
    for (const auto& c : aEnds) {
        SCOPED_TRACE(c.pszName);
        CTestPeers ended;
        CTestWorld& client = ended.On(ended.Client());
        client.Network().m_dwLostWaitMs = 0;
        client.Game().m_bGameRunning = 1;
        c.fnEnd(client);
        EXPECT_FALSE(client.Network().GetSessionOpen());
        ended.Pump(client);
        EXPECT_EQ(client.Game().m_bGameRunning, 0);
        EXPECT_EQ(client.App().m_cTarsenMessage.m_bEndGameRequest, 0);
    }
    // A close request closes the session at the next step.
    CTestPeers again;
    again.Client().App().m_cTarsenMessage.m_bCloseSessionRequest = 1;
    again.Pump(again.Client());
    EXPECT_FALSE(again.Client().Network().GetSessionOpen());
    EXPECT_EQ(again.Client().App().m_cTarsenMessage.m_bCloseSessionRequest, 0);
}
