// The host's authority over the party's shared state: a client's frames of the gold, the
// reputation and the end of the game run only as the multiplayer settings let that client
// act, while the host's own run everywhere. Every machine asks, as a frame between clients
// reaches them through the host's relay unread. A client that keeps sending what it may not is
// kicked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/messages/CMessageChangeReputation.h"
#include "Tarsen/messages/CMessageStartEndGame.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

TEST(CMessage_Authority, AClientsGoldReputationAndEndOfGameRunOnlyAsTheHostsRulesAllow)
{
    CTestPeers peers;
    CTestWorld& host = peers.Host();
    CTestWorld& client = peers.Client();
    peers.On(client);
    CMessageChangePartyGold gold(0, 1, 500);
    CMessageChangeReputation reputation(30);
    CMessageStartEndGame end(1, 2);
    const std::vector<std::vector<BYTE>> aClientFrames = {MarshalFrame(gold), MarshalFrame(reputation),
                                                          MarshalFrame(end)};
    for (const std::vector<BYTE>& aFrame : aClientFrames)
        ASSERT_FALSE(aFrame.empty());

    peers.On(host);
    const int nClientSlot = host.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, TRUE);
    ASSERT_GE(nClientSlot, 0);
    CMultiplayerSettings& settings = host.Game().m_cMultiplayerSettings;
    for (int nPermission : {CMESSAGE_PERMISSION_STORE, CMESSAGE_PERMISSION_DIALOG, CMESSAGE_PERMISSION_CHARACTERS})
        settings.SetPermission(nClientSlot, nPermission, FALSE, FALSE);
    const DWORD nGold = host.Game().m_nPartyGold;
    const SHORT nReputation = host.Game().m_nReputation;
    const DWORD nRefused = host.App().m_cMessageDispatcher.GetRefusedCount();
    for (const std::vector<BYTE>& aFrame : aClientFrames)
        host.App().m_cMessageDispatcher.ReceiveFrame(nClientSlot, aFrame.data(), (DWORD)aFrame.size());
    EXPECT_EQ(host.App().m_cMessageDispatcher.GetRefusedCount(), nRefused + 3);
    EXPECT_EQ(host.Game().m_nPartyGold, nGold);
    EXPECT_EQ(host.Game().m_nReputation, nReputation);
    EXPECT_FALSE(host.Game().m_bEndGameStarted);

    // The store permission is a client's road to the gold (its purchases), the dialogue
    // permission to the reputation (its conversations' actions); the end of the game stays the
    // host's.
    settings.SetPermission(nClientSlot, CMESSAGE_PERMISSION_STORE, TRUE, FALSE);
    settings.SetPermission(nClientSlot, CMESSAGE_PERMISSION_DIALOG, TRUE, FALSE);
    for (const std::vector<BYTE>& aFrame : aClientFrames)
        host.App().m_cMessageDispatcher.ReceiveFrame(nClientSlot, aFrame.data(), (DWORD)aFrame.size());
    EXPECT_EQ(host.App().m_cMessageDispatcher.GetRefusedCount(), nRefused + 4);
    EXPECT_EQ(host.Game().m_nPartyGold, nGold + 500);
    EXPECT_EQ(host.Game().m_nReputation, nReputation + 30);
    EXPECT_FALSE(host.Game().m_bEndGameStarted);

    // The host's own frames run on the client whatever the client's permissions.
    CMessageChangePartyGold hostGold(0, 1, 7);
    CMessageStartEndGame hostEnd(1, 2);
    const std::vector<std::vector<BYTE>> aHostFrames = {MarshalFrame(hostGold), MarshalFrame(hostEnd)};
    peers.On(client);
    const int nHostSlot = client.Network().FindPlayerLocationByID(CTestWorld::HOST_PLAYER, TRUE);
    ASSERT_GE(nHostSlot, 0);
    const DWORD nClientGold = client.Game().m_nPartyGold;
    const DWORD nClientRefused = client.App().m_cMessageDispatcher.GetRefusedCount();
    for (const std::vector<BYTE>& aFrame : aHostFrames)
        client.App().m_cMessageDispatcher.ReceiveFrame(nHostSlot, aFrame.data(), (DWORD)aFrame.size());
    EXPECT_EQ(client.App().m_cMessageDispatcher.GetRefusedCount(), nClientRefused);
    EXPECT_EQ(client.Game().m_nPartyGold, nClientGold + 7);
    EXPECT_TRUE(client.Game().m_bEndGameStarted);
}

TEST(CMessage_Authority, TheHostKicksAClientThatKeepsSendingWhatItMayNot)
{
    CTestPeers peers;
    CTestWorld& host = peers.Host();
    peers.On(peers.Client());
    CMessageStartEndGame end(1, 2);
    const std::vector<BYTE> aFrame = MarshalFrame(end);
    ASSERT_FALSE(aFrame.empty());
    peers.On(host);
    const int nClientSlot = host.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, TRUE);
    ASSERT_GE(nClientSlot, 0);
    for (DWORD i = 0; i + 1 < CREFUSEDFRAMES_KICK_LIMIT; ++i)
        host.App().m_cMessageDispatcher.ReceiveFrame(nClientSlot, aFrame.data(), (DWORD)aFrame.size());
    EXPECT_FALSE(host.Network().IsPlayerRemoved(CTestWorld::CLIENT_PLAYER));
    host.App().m_cMessageDispatcher.ReceiveFrame(nClientSlot, aFrame.data(), (DWORD)aFrame.size());
    EXPECT_TRUE(host.Network().IsPlayerRemoved(CTestWorld::CLIENT_PLAYER));
    EXPECT_FALSE(host.Game().m_bEndGameStarted);
}
