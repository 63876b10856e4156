// The area-unload negotiation between the machines of CTestPeers, driven by the host's world
// update: the query ("ks"), the answers ("kr") and the decision ("kd"); and the checks of
// hostile frames of these kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "support/TestPeers.h"

namespace {

// The peers of a session, each with a bare world screen, the areas AR0100 (the party's) and
// AR0200 (left by the party) on every machine, and a living party member on the host.
struct CUnloadPeers {
    explicit CUnloadPeers(int nClients = 1) : peers(nClients)
    {
        int nScreen = 0;
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            pWorld->App().m_pScreenWorld = &screens[nScreen++];
            pWorld->Game().m_bGameRunning = 1;
            CGameArea* pFirst = pWorld->AddArea("AR0100", 2000, 1500, true);
            CGameArea* pSecond = pWorld->AddArea("AR0200");
            pFirst->m_nPartyMembers = 1;
            pSecond->m_nPartyMembers = 0;
            // The images are not the matter here: neither is written.
            pFirst->m_header.m_dwFlags |= 1;
            pSecond->m_header.m_dwFlags |= 1;
            pWorld->App().m_fnWorldTickCount = [this] { return nNow; };
            pWorld->App().m_fnWorldRandom = [] { return 0; };
        }
        CTestWorld& host = peers.On(peers.Host());
        host.AddPartyMember(host.AddCreature(host.Game().m_apArea[0], POINT{100, 100}));
        host.ClearNetworkCalls();
    }
    ~CUnloadPeers()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            pWorld->Game().m_bGameRunning = 0;
            pWorld->App().m_pScreenWorld = nullptr;
            pWorld->App().m_fnWorldTickCount = nullptr;
            pWorld->App().m_fnWorldRandom = nullptr;
        }
    }
    // One update pass of the host's world.
    void TickHost()
    {
        peers.On(peers.Host());
        screens[0].AsynchronousUpdate(FALSE);
    }
    static CGameArea* Second(CTestWorld& world) { return world.Game().GetArea(CResRef("AR0200")); }
    // The unload frames the machine handed to its network.
    static std::vector<std::string> UnloadCalls(CTestWorld& world)
    {
        std::vector<std::string> asCalls;
        for (const std::string& sCall : world.NetworkCalls())
            if (sCall[0] == 'k')
                asCalls.push_back(sCall);
        return asCalls;
    }

    DWORD nNow = 1000;
    CTestPeers peers;
    CScreenWorld screens[3];
};

const char* const UNLOAD_QUERY = "ks to all 06415230323030";

} // namespace

TEST(CTarsenMessage, AnAreaGoesOnlyWhenEveryPlayerAgrees)
{
    struct Case {
        const char* pszName;
        bool bMemberStands; // the first client's member stands in AR0200
        bool bLeaveMidway;  // the second client leaves once the answers are in
        bool bUnloaded;
    };
    const Case aCases[] = {
        {"both clients agree", false, false, true},
        {"a client's member stands there", true, false, false},
        {"a player leaves during the query", false, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUnloadPeers w(2);
        CTestWorld& host = w.peers.Host();
        if (c.bMemberStands)
            CUnloadPeers::Second(w.peers.Client(0))->m_nPartyMembers = 1;
        w.TickHost();
        EXPECT_EQ(CUnloadPeers::UnloadCalls(host), std::vector<std::string>{UNLOAD_QUERY});
        EXPECT_EQ(CUnloadPeers::Second(host)->m_bStayLoaded, 0);
        // Nothing is decided while the answers are out.
        w.TickHost();
        EXPECT_NE(CUnloadPeers::Second(host), nullptr);
        for (int i = 0; i < 2; ++i) {
            CTestWorld& client = w.peers.Client(i);
            w.peers.Pump(client);
            const bool bNo = c.bMemberStands && i == 0;
            EXPECT_EQ(CUnloadPeers::UnloadCalls(client),
                      std::vector<std::string>{bNo ? "kr to Host 064152303230306e" : "kr to Host 0641523032303079"});
        }
        w.peers.Pump(host);
        if (c.bLeaveMidway)
            host.Network().RemovePlayer(CTestPeers::SECOND_CLIENT_PLAYER, TRUE);
        host.ClearNetworkCalls();
        w.TickHost();
        EXPECT_EQ(CUnloadPeers::UnloadCalls(host),
                  std::vector<std::string>{c.bUnloaded ? "kd to all 0641523032303001" : "kd to all 0641523032303000"});
        EXPECT_EQ(CUnloadPeers::Second(host) == nullptr, c.bUnloaded);
        EXPECT_FALSE(host.App().m_cTarsenMessage.m_bUnloadQueryActive);
        CTestWorld& client = w.peers.Client(0);
        w.peers.Pump(client);
        EXPECT_EQ(CUnloadPeers::Second(client) == nullptr, c.bUnloaded);
        for (CTestWorld* pWorld : {&host, &client})
            if (CGameArea* pKept = CUnloadPeers::Second(*pWorld))
                EXPECT_EQ(pKept->m_bStayLoaded, 1);
        // The party's own area stays everywhere.
        EXPECT_NE(host.Game().GetArea(CResRef("AR0100")), nullptr);
        EXPECT_NE(client.Game().GetArea(CResRef("AR0100")), nullptr);
    }
}

TEST(CTarsenMessage, AHostAloneUnloadsTheAreaOnTheUpdateAfterItsQuery)
{
    CUnloadPeers w;
    CTestWorld& host = w.peers.Host();
    host.Network().RemovePlayer(CTestWorld::CLIENT_PLAYER, TRUE);
    w.TickHost();
    EXPECT_NE(CUnloadPeers::Second(host), nullptr);
    w.TickHost();
    EXPECT_EQ(CUnloadPeers::UnloadCalls(host),
              (std::vector<std::string>{UNLOAD_QUERY, "kd to all 0641523032303001"}));
    EXPECT_EQ(CUnloadPeers::Second(host), nullptr);
    // With the party's area alone loaded nothing more is asked.
    host.ClearNetworkCalls();
    w.TickHost();
    EXPECT_TRUE(CUnloadPeers::UnloadCalls(host).empty());
}

TEST(CTarsenMessage, AnUnansweredAreaQueryIsAskedAgainAfterFiveSecondsWithItsAnswersKept)
{
    CUnloadPeers w(2);
    CTestWorld& host = w.peers.Host();
    w.TickHost();
    // The first client says yes; the second stays silent.
    w.peers.Pump(w.peers.Client(0));
    w.peers.Pump(host);
    host.ClearNetworkCalls();
    w.nNow += CTarsenMessage::AREAUNLOAD_RESEND_MS;
    w.TickHost();
    EXPECT_TRUE(CUnloadPeers::UnloadCalls(host).empty());
    w.nNow += 1;
    w.TickHost();
    EXPECT_EQ(CUnloadPeers::UnloadCalls(host), std::vector<std::string>{UNLOAD_QUERY});
    // The second answers yes too: the first one's yes still counts.
    w.peers.Pump(w.peers.Client(1));
    w.peers.Pump(host);
    w.TickHost();
    EXPECT_EQ(CUnloadPeers::Second(host), nullptr);
}

TEST(CTarsenMessage, AnAreaQueryEndsWithoutAWordWhenTheAreaIsGone)
{
    CUnloadPeers w;
    CTestWorld& host = w.peers.Host();
    w.TickHost();
    // The party comes back before anyone answers, and the area leaves by another way.
    CGameArea* pSecond = CUnloadPeers::Second(host);
    w.screens[0].UnloadArea(pSecond);
    host.ClearNetworkCalls();
    w.TickHost();
    EXPECT_FALSE(host.App().m_cTarsenMessage.m_bUnloadQueryActive);
    EXPECT_TRUE(CUnloadPeers::UnloadCalls(host).empty());
}

TEST(CTarsenMessage, HostileAreaUnloadFramesAreDropped)
{
    struct Case {
        const char* pszName;
        bool bOnHost;
        std::vector<BYTE> aFrame;
    };
    const Case aCases[] = {
        {"a query whose name runs past the frame", false, {0xFF, 'k', 's', 9, 'A', 'R'}},
        {"a query with an empty name", false, {0xFF, 'k', 's', 0}},
        {"a query with a name too long", false, {0xFF, 'k', 's', 9, 'A', 'R', '0', '2', '0', '0', 'X', 'Y', 'Z'}},
        {"an answer that is neither yes nor no", true, {0xFF, 'k', 'r', 6, 'A', 'R', '0', '2', '0', '0', 'q'}},
        {"a decision with bytes after it", false, {0xFF, 'k', 'd', 6, 'A', 'R', '0', '2', '0', '0', 1, 0}},
        {"a name with a zero inside", false, {0xFF, 'k', 'd', 6, 'A', 'R', 0, '2', '0', '0', 1}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUnloadPeers w;
        CTestWorld& receiver = c.bOnHost ? w.peers.Host() : w.peers.Client();
        w.peers.On(receiver);
        receiver.ClearNetworkCalls();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(receiver.App().m_cTarsenMessage.OnSessionMessage(c.bOnHost ? 1 : 0, c.aFrame.data(),
                                                                      (DWORD)c.aFrame.size()));
        const std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_NE(sLog.find("refused"), std::string::npos) << sLog;
        EXPECT_NE(CUnloadPeers::Second(receiver), nullptr);
        EXPECT_TRUE(CUnloadPeers::UnloadCalls(receiver).empty());
    }
}
