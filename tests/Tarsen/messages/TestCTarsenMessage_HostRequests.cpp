// The requests a client makes that only the host carries out: a script's party move into an
// area (XP) held for the world screen's update with bounded names and point, everyone back to
// the world screen (qr, answered by qs to all), and the end of play (NE).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

namespace {

constexpr int HOSTREQUESTS_HOST_SLOT = 0;
constexpr int HOSTREQUESTS_CLIENT_SLOT = 1;

// "XP": x, y, facing, the entrance and the area, each name after its length byte.
std::vector<BYTE> ScriptMove(LONG x, LONG y, const std::string& sEntrance, const std::string& sArea)
{
    std::vector<BYTE> aFrame{0xFF, 'X', 'P'};
    for (DWORD n : {(DWORD)x, (DWORD)y})
        for (int i = 0; i < 4; ++i)
            aFrame.push_back((BYTE)(n >> (8 * i)));
    aFrame.push_back(3);
    aFrame.push_back(0);
    aFrame.push_back((BYTE)sEntrance.size());
    aFrame.insert(aFrame.end(), sEntrance.begin(), sEntrance.end());
    aFrame.push_back((BYTE)sArea.size());
    aFrame.insert(aFrame.end(), sArea.begin(), sArea.end());
    return aFrame;
}

BOOL Deliver(CTestWorld& world, int nSlot, const std::vector<BYTE>& aFrame)
{
    return world.App().m_cTarsenMessage.OnSessionMessage(nSlot, aFrame.data(), (DWORD)aFrame.size());
}

size_t Calls(CTestWorld& world, const std::string& sPrefix)
{
    const std::vector<std::string> aCalls = world.NetworkCalls();
    return (size_t)std::count_if(aCalls.begin(), aCalls.end(),
                                 [&](const std::string& s) { return s.rfind(sPrefix, 0) == 0; });
}

// A host (or client) with the world screen over AR0100 (2000 by 1500) and one member in it.
struct CHostRequestWorld {
    explicit CHostRequestWorld(CTestWorld::Mode mode = CTestWorld::Mode::Host)
    {
        world.SetMode(mode);
        pArea = world.AddArea("AR0100", 2000, 1500, true);
        world.AddPartyMember(world.AddCreature(pArea, POINT{200, 200}));
        // The member's entry is announced to the peers: no frame the tests look at.
        world.ClearNetworkCalls();
    }
    ~CHostRequestWorld() { world.App().m_pActiveEngine = nullptr; }
    CTestWorld world;
    CWorldScreenFixture fixture{world};
    CGameArea* pArea = nullptr;
};

} // namespace

TEST(CTarsenMessage, AScriptsAreaMoveFromAClientIsHeldNinetyTicksWithinItsBounds)
{
    CHostRequestWorld h;
    CScreenWorld& screen = h.fixture.m_screen;
    h.world.Game().m_worldTime.m_gameTime = 1000;
    ASSERT_TRUE(Deliver(h.world, HOSTREQUESTS_CLIENT_SLOT, ScriptMove(300, 400, "Exit North", "AR0100")));
    EXPECT_TRUE(screen.m_bTransitionPending);
    EXPECT_EQ(screen.m_nTransitionDueTime, 1090u);
    EXPECT_EQ(screen.m_ptTransition.x, 300);
    EXPECT_EQ(screen.m_ptTransition.y, 400);
    EXPECT_STREQ(screen.m_sTransitionArea.GetString(), "AR0100");
    EXPECT_STREQ(screen.m_sTransitionEntry.GetString(), "Exit North");
    screen.m_bTransitionPending = FALSE;

    struct Case {
        const char* pszName;
        std::vector<BYTE> aFrame;
    };
    std::vector<BYTE> aLong = ScriptMove(10, 10, "", "AR0100");
    aLong.push_back(0);
    std::vector<BYTE> aShort = ScriptMove(10, 10, "", "AR0100");
    aShort.pop_back();
    const Case aCases[] = {
        {"an area name of nine", ScriptMove(10, 10, "", "AR0100XYZ")},
        {"an entrance of 33", ScriptMove(10, 10, std::string(33, 'E'), "AR0100")},
        {"a path in the name", ScriptMove(10, 10, "", "..\\AR01")},
        {"an empty area", ScriptMove(10, 10, "", "")},
        {"a terminator in the entrance", ScriptMove(10, 10, std::string("Ex\0t", 4), "AR0100")},
        {"past the loaded area's width", ScriptMove(2000, 10, "", "AR0100")},
        {"above the area", ScriptMove(10, -1, "", "AR0100")},
        {"past any area of an unloaded one", ScriptMove(6000, 10, "", "AR0200")},
        {"a byte after the name", aLong},
        {"a byte short", aShort},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Deliver(h.world, HOSTREQUESTS_CLIENT_SLOT, c.aFrame));
        const std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(screen.m_bTransitionPending);
        EXPECT_NE(sLog.find("refused"), std::string::npos) << sLog;
    }
    // An area not loaded here takes any point a map of the largest size holds.
    EXPECT_TRUE(Deliver(h.world, HOSTREQUESTS_CLIENT_SLOT, ScriptMove(4000, 3000, "", "AR0200")));
    EXPECT_TRUE(screen.m_bTransitionPending);
}

TEST(CTarsenMessage, AClientsScriptAreaMoveGoesToTheHostAndTheHostsIsHeldAtOnce)
{
    {
        CHostRequestWorld h(CTestWorld::Mode::Client);
        CTarsenMessage& messages = h.world.App().m_cTarsenMessage;
        EXPECT_TRUE(messages.SendAreaTransitionScriptRequest(300, 400, 3, "AR0200", "Exit"));
        const std::vector<std::string> aCalls = h.world.NetworkCalls();
        ASSERT_EQ(aCalls.size(), 1u);
        EXPECT_EQ(aCalls[0], "XP to Host 2c010000900100000300044578697406415230323030");
        EXPECT_FALSE(h.fixture.m_screen.m_bTransitionPending);
        EXPECT_FALSE(messages.SendAreaTransitionScriptRequest(300, 400, 3, "AR/0200", "Exit"));
    }
    CHostRequestWorld h;
    h.world.Game().m_worldTime.m_gameTime = 50;
    EXPECT_TRUE(h.world.App().m_cTarsenMessage.SendAreaTransitionScriptRequest(300, 400, 3, "AR0200", "Exit"));
    EXPECT_EQ(h.world.NetworkCalls().size(), 0u);
    EXPECT_TRUE(h.fixture.m_screen.m_bTransitionPending);
    EXPECT_EQ(h.fixture.m_screen.m_nTransitionDueTime, 140u);
}

TEST(CTarsenMessage, EveryoneReturnsToTheWorldWhenAPlayerWhoMayLeadAsks)
{
    CHostRequestWorld h;
    CScreenWorld& screen = h.fixture.m_screen;
    const std::vector<BYTE> aAsk{0xFF, 'q', 'r'};
    // Without the leading permission nothing happens.
    h.world.Game().m_cMultiplayerSettings.SetPermission(HOSTREQUESTS_CLIENT_SLOT, 6, FALSE, FALSE);
    EXPECT_FALSE(Deliver(h.world, HOSTREQUESTS_CLIENT_SLOT, aAsk));
    EXPECT_EQ(h.world.App().GetActiveEngine(), nullptr);
    EXPECT_EQ(Calls(h.world, "qs"), 0u);
    h.world.Game().m_cMultiplayerSettings.SetPermission(HOSTREQUESTS_CLIENT_SLOT, 6, TRUE, FALSE);
    // During a dialogue the return waits for its end.
    const DWORD nMode = h.world.Game().m_nInteractionMode;
    h.world.Game().m_nInteractionMode = CGAMEDIALOG_MODE;
    EXPECT_TRUE(Deliver(h.world, HOSTREQUESTS_CLIENT_SLOT, aAsk));
    EXPECT_TRUE(screen.m_bReturnAllPending);
    EXPECT_EQ(Calls(h.world, "qs"), 0u);
    h.world.Game().m_nInteractionMode = nMode;
    screen.RunPendingHostActions();
    EXPECT_FALSE(screen.m_bReturnAllPending);
    EXPECT_EQ(h.world.App().GetActiveEngine(), &screen);
    EXPECT_EQ(Calls(h.world, "qs to all 01"), 1u);
}

TEST(CTarsenMessage, AClientToldToReturnComesBackOnlyFromTheHost)
{
    CHostRequestWorld h(CTestWorld::Mode::Client);
    const std::vector<BYTE> aTold{0xFF, 'q', 's', 1};
    EXPECT_FALSE(Deliver(h.world, HOSTREQUESTS_CLIENT_SLOT, aTold));
    EXPECT_EQ(h.world.App().GetActiveEngine(), nullptr);
    h.fixture.m_screen.m_bPaused = 1;
    EXPECT_TRUE(Deliver(h.world, HOSTREQUESTS_HOST_SLOT, aTold));
    EXPECT_EQ(h.world.App().GetActiveEngine(), &h.fixture.m_screen);
    EXPECT_TRUE(h.fixture.m_screen.m_bRememberedPause);
}

TEST(CTarsenMessage, AnEndOfPlayIsTakenFromTheHostAlone)
{
    // A client takes the host's "NE": the end-sync flag is set, and the sync itself stays the
    // host's to start.
    const std::vector<BYTE> aEnd{0xFF, 'N', 'E', 7, 7};
    {
        CHostRequestWorld h(CTestWorld::Mode::Client);
        EXPECT_TRUE(Deliver(h.world, HOSTREQUESTS_HOST_SLOT, aEnd));
        EXPECT_FALSE(h.fixture.m_screen.m_bEndSyncStarted);
        EXPECT_EQ(h.world.App().m_cTarsenMessage.m_bSyncFlag, 1);
        EXPECT_EQ(Calls(h.world, "SR to all"), 0u);
    }
    // A peer's frame of it would end play for all: the host drops it.
    CHostRequestWorld h;
    EXPECT_FALSE(Deliver(h.world, HOSTREQUESTS_CLIENT_SLOT, aEnd));
    EXPECT_FALSE(h.fixture.m_screen.m_bEndSyncStarted);
    EXPECT_EQ(h.world.App().m_cTarsenMessage.m_bSyncFlag, 0);
    EXPECT_EQ(Calls(h.world, "SR to all"), 0u);
}
