// The join download of the multiplayer screen between a host and a client whose messages cross
// the sliding windows: the client asks for every character slot and is ready once all came.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "support/TestPeers.h"

namespace {

CTestPeers* s_pPeers = nullptr;

// While the client waits, the host's update thread runs: it answers what reached it.
void HostAnswers(CScreenMultiPlayer&)
{
    CTestWorld& client = s_pPeers->Client();
    s_pPeers->Pump(s_pPeers->Host());
    s_pPeers->On(client);
}

size_t SentOf(CTestWorld& world, BYTE nType, BYTE nSubType)
{
    const std::vector<std::vector<BYTE>> aFrames = world.NetworkFrames();
    return (size_t)std::count_if(aFrames.begin(), aFrames.end(), [&](const std::vector<BYTE>& a) {
        return a.size() >= 3 && a[1] == nType && a[2] == nSubType;
    });
}

} // namespace

TEST(CScreenMultiPlayerDownload, AJoiningClientFetchesEverySlotAndIsReady)
{
    CTestPeers peers{1};
    s_pPeers = &peers;
    CTestWorld& client = peers.Client();
    peers.On(client);
    CScreenMultiPlayer screen;
    screen.m_nScreenMode = CSCREENMULTIPLAYER_MODE_ARBITRATION;
    screen.m_pfnWaitStep = HostAnswers;
    client.App().m_pScreenMultiPlayer = &screen;
    CMultiplayerSettings& settings = client.Game().m_cMultiplayerSettings;
    settings.m_bJoinedClient = 1;
    EXPECT_TRUE(screen.DownloadCharacters());
    EXPECT_EQ(settings.m_bJoinedClient, 0);
    EXPECT_TRUE(client.Network().GetSessionOpen());
    EXPECT_EQ(SentOf(client, 'P', 'D'), (size_t)CORVGAME_MAXCHARACTERS);
    EXPECT_EQ(SentOf(peers.Host(), 'P', 'd'), (size_t)CORVGAME_MAXCHARACTERS);
    // The ready mark asked for reaches the host.
    peers.Pump(peers.Host());
    const int nClientSlot = peers.Host().Network().FindPlayerLocationByID(client.Network().m_nLocalPlayerId.load(), FALSE);
    ASSERT_NE(nClientSlot, -1);
    EXPECT_TRUE(peers.Host().Game().m_cMultiplayerSettings.GetPlayerReady(nClientSlot));
    client.App().m_pScreenMultiPlayer = nullptr;
    s_pPeers = nullptr;
}
