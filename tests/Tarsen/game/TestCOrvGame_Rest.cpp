// Resting: how long a rest takes with and without healing, who may rest, and a
// client's rest carried out by the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/TlkWriter.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"
#include "support/TestPeers.h"
#include "support/TestWorld.h"

namespace {

struct CRestWorld {
    CTestWorld world;
    CGameArea* pHere = world.AddArea("AR0100", 2000, 1500, true);
    CGameArea* pThere = world.AddArea("AR0200");
    std::vector<LONG> aParty;
    explicit CRestWorld(CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer)
    {
        world.SetMode(mode);
        for (int i = 0; i < 2; ++i) {
            aParty.push_back(world.AddCreature(pHere, POINT{300 + 40 * i, 300}));
            world.AddPartyMember(aParty.back());
        }
    }
    CGameSprite& Member(int i) { return *world.Creature(aParty[i]); }
    // Leaves the member missing that many hit points.
    void Wound(int i, int nMissing)
    {
        CGameSprite& member = Member(i);
        member.m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 20);
        member.m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, (WORD)(20 - nMissing));
        member.m_derivedStats.m_nMaxHitPoints = 20;
        member.m_derivedStatsSnapshot.m_nMaxHitPoints = 20;
        member.m_nHitPoints = (SHORT)(20 - nMissing);
    }
    DWORD RestTicks(LONG nRate, BOOL bHeal)
    {
        const DWORD nBefore = world.Game().m_worldTime.m_gameTime;
        g_bRestUntilHealed = bHeal;
        world.Game().RestParty(nRate, TRUE);
        g_bRestUntilHealed = FALSE;
        return world.Game().m_worldTime.m_gameTime - nBefore;
    }
};

} // namespace

TEST(COrvGame_Rest, ARestTakesEightHoursAndLongerOnlyForWhatTheRateCannotHeal)
{
    struct Case {
        const char* pszName;
        int nMissing; // of the first member
        LONG nRate;
        BOOL bHeal;
        DWORD nTicks;
    };
    const Case aCases[] = {
        {"no heal flag", 10, 1, FALSE, 36000},
        {"heal flag, healthy party", 0, 1, TRUE, 36000},
        {"heal flag, one point missing", 1, 1, TRUE, 36000},
        {"heal flag, two missing at rate 50", 2, 50, TRUE, 72000},
        {"heal flag, 12 missing at rate 5: rounded up to 15", 12, 5, TRUE, 36000 + 36000 * 3},
        {"heal flag, rate 0 counts as 1", 2, 0, TRUE, 36000 + 36000 * 2},
        {"heal flag, a negative rate counts as 1", 3, -7, TRUE, 36000 + 36000 * 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRestWorld w;
        w.Wound(0, c.nMissing);
        w.Wound(1, 0);
        EXPECT_EQ(w.RestTicks(c.nRate, c.bHeal), c.nTicks);
        w.world.ExpectNoHolds();
    }
}

TEST(COrvGame_Rest, TheTimeRuleIsWorkedOutInFullWidth)
{
    struct Case {
        const char* pszName;
        int64_t nRate, nMissing;
        BOOL bHeal, bWounded;
        int64_t nTicks;
    };
    const Case aCases[] = {
        // 2,000 points at rate 1: 36,000 x 2,000 passes 32 bits.
        {"past 32 bits", 1, 2000, TRUE, TRUE, 36000 + 36000 * 2000LL},
        {"a rate of nothing", 0, 5, TRUE, TRUE, 36000 + 36000 * 5},
        {"a rate past the shortfall", 100, 7, TRUE, TRUE, 72000},
        {"without healing the shortfall does not count", 1, 1000000, FALSE, TRUE, 36000},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(COrvGame::GetRestTicks(c.nRate, c.nMissing, c.bHeal, c.bWounded), c.nTicks);
    }
}

TEST(COrvGame_Rest, WhoMayRest)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        std::function<void(CRestWorld&)> fnSetUp;
        LONG nAnswer;
        DWORD nStrref;
    };
    const Case aCases[] = {
        {"together", CTestWorld::Mode::SinglePlayer, [](CRestWorld&) {}, 1, 15358},
        {"two areas", CTestWorld::Mode::SinglePlayer,
         [](CRestWorld& w) {
             w.world.AddPartyMember(w.world.AddCreature(w.pThere, POINT{300, 300}));
         },
         0, 16457},
        {"the local player may not lead", CTestWorld::Mode::Client,
         [](CRestWorld& w) {
             CNetwork& network = w.world.Network();
             const int nSlot = network.FindPlayerLocationByID(network.m_nLocalPlayerId.load(), FALSE);
             // The host's settings as they reach a client: this player is no leader.
             w.world.Game().m_cMultiplayerSettings.GetPermissionSet(nSlot)->SetPermission(
                 CMultiplayerSettings::PERMISSION_LEADER, 0);
         },
         0, 17198},
        {"an area that forbids resting", CTestWorld::Mode::SinglePlayer,
         [](CRestWorld& w) { w.pHere->m_header.m_dwFlags |= 0x2; }, 0, 10309},
    };
    // Each answer is shown to the player: the sample's talk table holds its text.
    std::vector<fixtures::TlkEntry> aTexts;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseTlkTable(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt"), aTexts,
                                        &sError))
        << sError;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRestWorld w(c.mode);
        c.fnSetUp(w);
        DWORD nStrref = 7;
        EXPECT_EQ(w.world.Game().CanRest(nStrref, FALSE), c.nAnswer);
        EXPECT_EQ(nStrref, c.nStrref);
        EXPECT_TRUE(nStrref < aTexts.size() && !aTexts[nStrref].sText.empty()) << nStrref;
        w.world.ExpectNoHolds();
    }
    // An area that forbids resting still lets a party rest in place, or when told to ignore it.
    CRestWorld w;
    w.pHere->m_header.m_dwFlags |= 0x2;
    DWORD nStrref = 7;
    EXPECT_EQ(w.world.Game().CanRest(nStrref, TRUE), 1);
    EXPECT_EQ(w.world.Game().CanRest(nStrref, FALSE, FALSE, TRUE), 1);
    // Together only: nothing but the party's standing is asked.
    w.Member(1).m_pos = POINT{1900, 1400};
    EXPECT_EQ(w.world.Game().CanRest(nStrref, TRUE, TRUE), 0);
    EXPECT_EQ(nStrref, 16457u);
}

TEST(COrvGame_Rest, AClientsRestIsTheHostsAndARateBelowOneFromAPeerIsRefused)
{
    CTestPeers peers;
    CTestWorld& host = peers.Host();
    CTestWorld& client = peers.Client();
    for (CTestWorld* pWorld : peers.Worlds()) {
        peers.On(*pWorld);
        CGameArea* pArea = pWorld->AddArea("AR0100", 2000, 1500, true);
        pWorld->AddPartyMember(pWorld->AddCreature(pArea, POINT{300, 300}));
    }
    const DWORD nHostTime = host.Game().m_worldTime.m_gameTime;
    const DWORD nClientTime = client.Game().m_worldTime.m_gameTime;
    peers.On(client);
    EXPECT_EQ(client.Game().Rest(1, FALSE), 1);
    EXPECT_EQ(client.Game().m_worldTime.m_gameTime, nClientTime) << "a client passes no time of its own";
    peers.Pump(host);
    EXPECT_EQ(host.Game().m_worldTime.m_gameTime, nHostTime + 36000);
    // The client's clock follows the host's.
    peers.Pump(client);
    EXPECT_EQ(client.Game().m_worldTime.m_gameTime, host.Game().m_worldTime.m_gameTime);
    // The host's announcement is taken by a client, unless its rate is below 1; a
    // client's clock never moves by it.
    peers.On(client);
    const int nHostSlot = client.Network().FindPlayerLocationByID(CTestWorld::HOST_PLAYER, FALSE);
    const DWORD nFollowed = client.Game().m_worldTime.m_gameTime;
    const std::vector<BYTE> aAnnounce{0xFF, 'r', 'A', 1, 0, 0, 0, 0, 0};
    EXPECT_TRUE(client.App().m_cTarsenMessage.OnSessionMessage(nHostSlot, aAnnounce.data(), (DWORD)aAnnounce.size()));
    const std::vector<BYTE> aAnnounce0{0xFF, 'r', 'A', 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(
        client.App().m_cTarsenMessage.OnSessionMessage(nHostSlot, aAnnounce0.data(), (DWORD)aAnnounce0.size()));
    EXPECT_EQ(client.Game().m_worldTime.m_gameTime, nFollowed);

    // A request of rate 0 passes no time on the host.
    peers.On(host);
    const int nClientSlot = host.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE);
    const std::vector<BYTE> aRate0{0xFF, 'r', 'R', 0, 0, 0, 0, 0, 0};
    const DWORD nBefore = host.Game().m_worldTime.m_gameTime;
    EXPECT_FALSE(host.App().m_cTarsenMessage.OnSessionMessage(nClientSlot, aRate0.data(), (DWORD)aRate0.size()));
    EXPECT_EQ(host.Game().m_worldTime.m_gameTime, nBefore);
}

// A rest that is not quiet wakes the party in the world: begun on another screen it comes
// back to the world screen, and a client tells the host it has rested with the save's
// synchronisation code ("SS" S 1), which the host's save after the rest waits for. A quiet
// rest leaves the screen as it is.
TEST(COrvGame_Rest, ARestWakesThePartyInTheWorldAndAClientTellsTheHost)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        BOOL bQuiet;
        bool bWorldAfter;
        bool bTold;
    };
    const Case aCases[] = {
        {"alone, from the inventory", CTestWorld::Mode::SinglePlayer, FALSE, true, false},
        {"the host", CTestWorld::Mode::Host, FALSE, true, false},
        {"a client", CTestWorld::Mode::Client, FALSE, true, true},
        {"a quiet rest", CTestWorld::Mode::Client, TRUE, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRestWorld w(c.mode);
        CTarsenSarnic& app = w.world.App();
        CScreenWorld world;
        CScreenInventory inventory;
        app.m_pScreenWorld = &world;
        app.SelectEngine(&inventory);
        w.world.ClearNetworkCalls();
        w.world.Game().RestParty(1, c.bQuiet);
        EXPECT_EQ(app.GetActiveEngine() == &world, c.bWorldAfter);
        bool bTold = false;
        for (const std::string& sCall : w.world.NetworkCalls())
            bTold = bTold || sCall == "SS to Host 5331";
        EXPECT_EQ(bTold, c.bTold);
        app.m_pActiveEngine = nullptr;
        app.m_pScreenWorld = nullptr;
        w.world.ExpectNoHolds();
    }
}

// Each member's rest is told to the machine that runs it: its hit points (the rate, or all of
// them with the heal flag), its rest action and the rest event its scripts hear; then the
// whole selection stops. A wound heals by that much once the messages run.
TEST(COrvGame_Rest, ARestHealsEachMemberAndStopsTheSelection)
{
    struct Case {
        const char* pszName;
        BOOL bHeal;
        int nHitPointsAfter; // of the member missing 10 of 20
    };
    const Case aCases[] = {
        {"an ordinary rest heals its rate", FALSE, 11},
        {"the heal flag heals all", TRUE, 20},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRestWorld w;
        for (int i = 0; i < 2; ++i) {
            w.Wound(i, i == 0 ? 10 : 0);
            w.world.Game().GetGroup()->Add(&w.Member(i));
        }
        w.world.ClearMessages();
        w.RestTicks(1, c.bHeal);
        // In this order, once for each member: the heal, the rest, its event; then the stop.
        const std::vector<std::string> asExpected{"CMessageAddEffect opcode 17",  "CMessageAddAction action 96",
                                                  "CMessageAddTrigger trigger 0x0093", "CMessageAddEffect opcode 17",
                                                  "CMessageAddAction action 96",  "CMessageAddTrigger trigger 0x0093",
                                                  "CMessageAddAction action 0 ",  "CMessageAddAction action 0 "};
        size_t nNext = 0;
        for (const std::string& sMessage : w.world.Messages())
            if (nNext < asExpected.size()) {
                const std::string& sWant = asExpected[nNext];
                const std::string sClass = sWant.substr(0, sWant.find(' '));
                if (sMessage.rfind(sClass, 0) == 0 && sMessage.find(sWant.substr(sClass.size() + 1)) != std::string::npos)
                    ++nNext;
            }
        EXPECT_EQ(nNext, asExpected.size());
        w.world.Pump();
        EXPECT_EQ(w.Member(0).m_nHitPoints, c.nHitPointsAfter);
        EXPECT_EQ(w.Member(1).m_nHitPoints, 20);
        w.world.ExpectNoHolds();
    }
}
