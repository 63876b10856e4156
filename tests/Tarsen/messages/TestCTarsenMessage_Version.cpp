// The version check of a joining machine over a host and a client: the host tells a new player
// its version text, edition and frame rate before the player is shown, and a client that
// differs in any of them leaves the session with both values for its connection screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "sarnic/app/CSarnic.h"
#include "support/FrameReadBack.h"
#include "support/TestPeers.h"

namespace {

constexpr int VERSIONTEST_CLIENT_SLOT = 1;

// The program's version values, put back when a case ends: the machines of a test share them.
struct CVersionScope {
    CVersionScope() : sProduct(g_sProductVersion), sBuild(g_sBuildText), nRate(g_nMaxFrameRate) {}
    ~CVersionScope()
    {
        g_sProductVersion = sProduct;
        g_sBuildText = sBuild;
        g_nMaxFrameRate = nRate;
    }
    CString sProduct;
    CString sBuild;
    DWORD nRate;
};

std::vector<BYTE> VersionFrame(const std::string& sText, BYTE nEdition, DWORD nRate)
{
    std::vector<BYTE> aFrame{0xFF, 'V', 's', 3, (BYTE)sText.size()};
    aFrame.insert(aFrame.end(), sText.begin(), sText.end());
    aFrame.push_back(nEdition);
    for (int i = 0; i < 4; ++i)
        aFrame.push_back((BYTE)(nRate >> (8 * i)));
    return aFrame;
}

} // namespace

TEST(CTarsenMessage, AClientOfAnotherVersionLeavesWithBothValues)
{
    struct Case {
        const char* pszName;
        const char* pszClientBuild;
        DWORD nClientRate;
        BYTE nEdition; // 255: the host's own frame
        BYTE nKind;
        const char* pszRemote;
        const char* pszLocal;
    };
    const Case aCases[] = {
        {"the same program", "1228A", 30, 255, 0, "", ""},
        {"another build", "1228B", 30, 255, 1, "v2.5.1228A", "v2.5.1228B"},
        {"another edition", "1228A", 30, 1, 2, "1", "0"},
        {"frame rates 30 and 40", "1228A", 40, 255, 3, "30", "40"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVersionScope scope;
        CTestPeers peers;
        g_sProductVersion = "2, 5, 0, 1";
        g_sBuildText = "1228A";
        g_nMaxFrameRate = 30;
        CTestWorld& client = peers.Client();
        // The check comes before the player is admitted.
        client.Game().m_cMultiplayerSettings.SetPlayerID(VERSIONTEST_CLIENT_SLOT, 0);
        if (c.nEdition == 255) {
            ASSERT_TRUE(peers.On(peers.Host()).App().m_cTarsenMessage.SendVersionString("Client"));
            peers.Settle();
        }
        // The client's own values, as its program would have them.
        g_sBuildText = c.pszClientBuild;
        g_nMaxFrameRate = c.nClientRate;
        CTarsenMessage& session = peers.On(client).App().m_cTarsenMessage;
        if (c.nEdition != 255) {
            const std::vector<BYTE> aFrame = VersionFrame("v2.5.1228A", c.nEdition, 30);
            EXPECT_TRUE(session.OnSessionMessage(0, aFrame.data(), (DWORD)aFrame.size()));
        } else {
            peers.Pump(client);
        }
        EXPECT_EQ(session.m_bVersionMismatch, c.nKind != 0 ? 1 : 0);
        EXPECT_EQ(session.m_nVersionMismatchKind, c.nKind);
        EXPECT_EQ(session.GetRemoteVersionText(), CString(c.pszRemote));
        EXPECT_EQ(session.GetLocalVersionText(), CString(c.pszLocal));
        EXPECT_EQ(client.Network().GetSessionOpen() == TRUE, c.nKind == 0);
    }
}

TEST(CTarsenMessage, AJoiningPlayerHearsTheVersionThenTheHardestMode)
{
    CVersionScope scope;
    g_sProductVersion = "1, 2";
    g_sBuildText = "0704X";
    g_nMaxFrameRate = 40;
    CTestPeers peers;
    CTestWorld& host = peers.On(peers.Host());
    host.Game().m_nNightmareMode = 1;
    host.ClearNetworkCalls();
    // Not shown yet, as a player that has just joined.
    host.Network().AddPlayer(0x4004, "Late", FALSE, FALSE);
    peers.Pump(host);
    const std::vector<std::string> aCalls = host.NetworkCalls();
    ASSERT_GE(aCalls.size(), 2u);
    // 3, the length, "v1.2.0704X", edition 0, rate 40.
    EXPECT_EQ(aCalls[0], "Vs to Late 030a76312e322e30373034580028000000");
    EXPECT_EQ(aCalls[1], "MN to Late 01000000");

    // Nobody checks the host itself, a name of no player, or from a client.
    host.ClearNetworkCalls();
    EXPECT_FALSE(host.App().m_cTarsenMessage.SendVersionString("Host"));
    EXPECT_FALSE(host.App().m_cTarsenMessage.SendVersionString("Nobody"));
    EXPECT_TRUE(host.NetworkCalls().empty());
    peers.On(peers.Client()).ClearNetworkCalls();
    EXPECT_FALSE(peers.Client().App().m_cTarsenMessage.SendVersionString("Host"));
    EXPECT_TRUE(peers.Client().NetworkCalls().empty());
}

TEST(CTarsenMessage, VersionFramesOfTheWrongSenderOrLengthAreRefused)
{
    CVersionScope scope;
    g_sProductVersion = "2, 5";
    g_sBuildText = "1228A";
    g_nMaxFrameRate = 30;
    // Each would be a mismatch if it were taken: the rate differs.
    std::vector<BYTE> aLonger = VersionFrame("v2.5.1228A", 0, 40);
    aLonger.push_back(0);
    std::vector<BYTE> aLengthPast = VersionFrame("v2.5.1228A", 0, 40);
    aLengthPast[4] = 200;
    const std::vector<CSessionFrameRow> aCases = {
        {"from a client's slot", false, VERSIONTEST_CLIENT_SLOT, VersionFrame("v2.5.1228A", 0, 40)},
        {"from a slot of no player", false, 5, VersionFrame("v2.5.1228A", 0, 40)},
        {"to the host", true, VERSIONTEST_CLIENT_SLOT, VersionFrame("v2.5.1228A", 0, 40)},
        {"a byte past its length", false, 0, aLonger},
        {"a length past the frame", false, 0, aLengthPast},
        {"no rate", false, 0, {0xFF, 'V', 's', 3, 0, 0}},
    };
    for (const CSessionFrameRow& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestPeers peers;
        CTestWorld& world = peers.On(c.bOnHost ? peers.Host() : peers.Client());
        CTarsenMessage& session = world.App().m_cTarsenMessage;
        EXPECT_FALSE(session.OnSessionMessage(c.nSlot, c.aFrame.data(), (DWORD)c.aFrame.size()));
        EXPECT_EQ(session.m_bVersionMismatch, 0);
        EXPECT_TRUE(world.Network().GetSessionOpen());
    }
}
