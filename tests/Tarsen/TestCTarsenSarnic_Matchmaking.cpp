// The application's matchmaking hooks on a host over TCP/IP, with our master server on
// 127.0.0.1: the session start starts the reporter only when switched on with a master, the
// dispatcher's session step services it (not while the loading screen shows), a change of
// the join setting and the close send the state-changed heartbeat.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CLoadingScreen.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/network/CServerListReporter.h"
#include "support/FakeMasterServer.h"
#include "support/TestWorld.h"

namespace {

std::string MatchmakingBeat(WORD nPort, bool bChanged)
{
    return "\\heartbeat\\" + std::to_string(nPort) + "\\gamename\\vkr2\\" + (bChanged ? "statechanged\\" : "") + "\n";
}

// The settings of a host that reports to the master, the reporter switched on as Init does.
void MatchmakingSettings(CTestWorld& world, const CFakeMasterServer& master, WORD nQueryPort, bool bEnabled)
{
    LPCSTR pszIni = world.App().GetIniFileName();
    WritePrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_ENABLED, bEnabled ? "1" : "0", pszIni);
    WritePrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_PORT, std::to_string(nQueryPort).c_str(), pszIni);
    WritePrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_MASTER_SERVER, master.MasterSetting().c_str(), pszIni);
    WritePrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_BIND_ADDRESS, "127.0.0.1", pszIni);
    world.App().cServerListReporter.m_bEnabled = bEnabled ? TRUE : FALSE;
}

} // namespace

TEST(CTarsenSarnic, ReportsAHostedTcpIpSessionFromItsStartToItsClose)
{
    CTestWorld world;
    CFakeMasterServer master;
    const WORD nQueryPort = CFakeMasterServer::UnusedPort();
    MatchmakingSettings(world, master, nQueryPort, true);
    ASSERT_TRUE(world.Network().EnumerateServiceProviders());
    world.SetMode(CTestWorld::Mode::Host);
    CServerListReporter& reporter = world.App().cServerListReporter;
    ASSERT_TRUE(reporter.m_bActive);
    EXPECT_EQ(reporter.m_nQueryPort, nQueryPort);

    world.App().m_cMessageDispatcher.UpdateSessionState();
    EXPECT_EQ(master.Collect(), std::vector<std::string>{MatchmakingBeat(nQueryPort, false)});

    // Queries wait while the loading screen shows.
    CLoadingScreen* pLoading = world.App().m_pLoadingScreen;
    ASSERT_NE(pLoading, nullptr);
    pLoading->m_bVisible = TRUE;
    master.SendQuery("\\basic\\", nQueryPort);
    world.App().m_cMessageDispatcher.UpdateSessionState();
    EXPECT_TRUE(master.Collect().empty());
    pLoading->m_bVisible = FALSE;
    world.App().m_cMessageDispatcher.UpdateSessionState();
    const std::vector<std::string> aAnswer = master.Collect();
    ASSERT_EQ(aAnswer.size(), 1u);
    EXPECT_EQ(aAnswer[0].find("\\gamename\\vkr2\\gamever\\"), 0u) << aAnswer[0];

    // Joining closes, then stays closed: one state-changed heartbeat.
    world.Network().SetJoinEnabled(FALSE);
    world.Network().SetJoinEnabled(FALSE);
    EXPECT_EQ(master.Collect(), std::vector<std::string>{MatchmakingBeat(nQueryPort, true)});

    world.Network().CloseSessionImmediate();
    EXPECT_EQ(master.Collect(), std::vector<std::string>{MatchmakingBeat(nQueryPort, true)});
    EXPECT_FALSE(reporter.m_bActive);
}

TEST(CTarsenSarnic, ReportsNothingUnlessSwitchedOnForAHostOverTcpIp)
{
    struct Case {
        const char* pszName;
        bool bEnabled;
        bool bTcpIp;
        CTestWorld::Mode mode;
    };
    const Case aCases[] = {
        {"switched off", false, true, CTestWorld::Mode::Host},
        {"no network", true, false, CTestWorld::Mode::SinglePlayer},
        {"a client", true, true, CTestWorld::Mode::Client},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CFakeMasterServer master;
        MatchmakingSettings(world, master, CFakeMasterServer::UnusedPort(), c.bEnabled);
        ASSERT_TRUE(world.Network().EnumerateServiceProviders());
        world.SetMode(c.mode);
        // A single-player game hosts a session of its own on the null provider.
        if (!c.bTcpIp)
            world.Network().StartSession(TRUE);
        EXPECT_FALSE(world.App().cServerListReporter.m_bActive);
        world.App().m_cMessageDispatcher.UpdateSessionState();
        EXPECT_TRUE(master.Collect(50).empty());
        world.Network().CloseSessionImmediate();
    }
}
