// The scripts' barrier over a host and two clients: each client that reaches it asks the host,
// one round of signals serves every request, and every client that asked is released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/messages/CTarsenMessage.h"
#include "support/TestPeers.h"

namespace {

CTarsenMessage& Session(CTestPeers& peers, CTestWorld& world)
{
    return peers.On(world).App().m_cTarsenMessage;
}

// A client's barrier as its script starts it.
void Arrive(CTestPeers& peers, CTestWorld& client)
{
    CTarsenMessage& session = Session(peers, client);
    session.m_bScriptSyncWaiting = 1;
    session.m_bScriptSyncProceed = 0;
    EXPECT_TRUE(session.SendScriptSyncRequest());
}

} // namespace

TEST(CTarsenMessage, EveryClientAtTheBarrierIsReleasedByTheRound)
{
    for (bool bHostWaits : {false, true}) {
        SCOPED_TRACE(bHostWaits ? "the host's own barrier shares the round" : "only clients wait");
        CTestPeers peers(2);
        CTarsenMessage& host = Session(peers, peers.Host());
        if (bHostWaits) {
            // As the host's barrier starts a round.
            host.m_bScriptSyncWaiting = 1;
            host.m_bScriptSyncPending = 1;
            host.SendSyncRequest(CTarsenMessage::SCRIPT_SYNC_CODE);
        }
        Arrive(peers, peers.Client(0));
        Arrive(peers, peers.Client(1));
        peers.Pump(peers.Host());
        EXPECT_EQ(host.m_bScriptSyncPending, 1);
        // The round is not over before each client has signalled.
        Session(peers, peers.Host()).UpdateScriptSync();
        EXPECT_EQ(host.m_bScriptSyncComplete, 0);
        for (CTestWorld* pWorld : {&peers.Client(0), &peers.Client(1)})
            peers.Pump(*pWorld);
        peers.Pump(peers.Host());
        Session(peers, peers.Host()).UpdateScriptSync();
        for (CTestWorld* pWorld : {&peers.Client(0), &peers.Client(1)}) {
            peers.Pump(*pWorld);
            EXPECT_EQ(pWorld->App().m_cTarsenMessage.m_bScriptSyncProceed, 1);
        }
        EXPECT_EQ(host.m_nScriptSyncRequester, CTarsenMessage::SCRIPT_SYNC_NO_REQUESTER);
        // A waiting host still sees its round complete; otherwise the round is over.
        EXPECT_EQ(host.m_bScriptSyncComplete, bHostWaits ? 1 : 0);
        EXPECT_EQ(host.m_bScriptSyncPending, bHostWaits ? 1 : 0);
    }
}

TEST(CTarsenMessage, ScriptSyncFramesOfTheWrongSenderAreRefused)
{
    CTestPeers peers(2);
    struct Case {
        const char* pszName;
        int nWorld; // 0 the host, 1 the first client
        int nSlot;
        std::vector<BYTE> aFrame;
    };
    const Case aCases[] = {
        {"a request to a client", 1, 0, {0xFF, 's', 'R'}},
        {"a request from no player", 0, 5, {0xFF, 's', 'R'}},
        {"a request with a byte", 0, 1, {0xFF, 's', 'R', 0}},
        {"a release from the other client", 1, 2, {0xFF, 's', 'P'}},
        {"a release to the host", 0, 1, {0xFF, 's', 'P'}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld& world = c.nWorld == 0 ? peers.Host() : peers.Client(0);
        CTarsenMessage& session = Session(peers, world);
        world.ClearNetworkCalls();
        EXPECT_FALSE(session.OnSessionMessage(c.nSlot, c.aFrame.data(), (DWORD)c.aFrame.size()));
        EXPECT_TRUE(world.NetworkCalls().empty());
        EXPECT_EQ(session.m_bScriptSyncProceed, 0);
        EXPECT_EQ(session.m_bScriptSyncPending, 0);
    }
}
