// The dialogue's owner over a host and two clients: the host gives one dialogue at a time, a
// client's creature asks each tick until it has the answer, an answer never used goes back,
// and only the owner or the host gives a dialogue back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "support/FrameReadBack.h"
#include "support/TestPeers.h"

namespace {

constexpr int DIALOGTEST_CLIENT_SLOT = 1;
constexpr int DIALOGTEST_SECOND_CLIENT_SLOT = 2;

int Ask(CTestPeers& peers, CTestWorld& world, BYTE bNeedsPermission = 0)
{
    return peers.On(world).App().m_cTarsenMessage.SendDialogRequest(bNeedsPermission);
}

DWORD Owner(CTestWorld& world)
{
    return world.Game().m_cMultiplayerSettings.m_nDialogOwner;
}

BOOL Deliver(CTestPeers& peers, CTestWorld& world, int nSlot, const std::vector<BYTE>& aFrame)
{
    return peers.On(world).App().m_cTarsenMessage.OnSessionMessage(nSlot, aFrame.data(), (DWORD)aFrame.size());
}

} // namespace

TEST(CTarsenMessage, TheHostGivesOneDialogueAtATimeAndEachAnswerOnce)
{
    CTestPeers peers(2);
    CTestWorld& first = peers.Client(0);
    CTestWorld& second = peers.Client(1);
    // A creature asking each tick waits, and the host is asked once.
    EXPECT_EQ(Ask(peers, first), CTarsenMessage::DIALOG_ANSWER_WAIT);
    EXPECT_EQ(Ask(peers, first), CTarsenMessage::DIALOG_ANSWER_WAIT);
    EXPECT_EQ(first.NetworkCalls(), (std::vector<std::string>{"DR to Host 00"}));
    // The first request to reach the host wins; the second is refused.
    peers.Pump(peers.Host());
    EXPECT_EQ(Ask(peers, second), CTarsenMessage::DIALOG_ANSWER_WAIT);
    peers.Pump(peers.Host());
    EXPECT_EQ(Owner(peers.Host()), CTestWorld::CLIENT_PLAYER);
    EXPECT_EQ(peers.Host().Game().m_bDialogRunning, 1);
    peers.Settle();

    // The first takes its answer in its receive pass, the second straight from the window:
    // each answer once, and the next ask is a new request.
    peers.Pump(first);
    EXPECT_EQ(Ask(peers, first), CTarsenMessage::DIALOG_ANSWER_ALLOWED);
    EXPECT_EQ(Ask(peers, second), CTarsenMessage::DIALOG_ANSWER_REFUSED);

    // While a client owns it, the host's own creature is told a dialogue runs.
    EXPECT_EQ(Ask(peers, peers.Host()), CTarsenMessage::DIALOG_ANSWER_BUSY);

    // Only the owner gives it back.
    const std::vector<BYTE> aClosed = {0xFF, 'D', 'C', 1};
    EXPECT_TRUE(Deliver(peers, peers.Host(), DIALOGTEST_SECOND_CLIENT_SLOT, aClosed));
    EXPECT_EQ(Owner(peers.Host()), CTestWorld::CLIENT_PLAYER);
    EXPECT_EQ(peers.Host().Game().m_bDialogRunning, 1);
    EXPECT_TRUE(peers.On(first).App().m_cTarsenMessage.SendDialogClosed());
    peers.Pump(peers.Host());
    EXPECT_EQ(Owner(peers.Host()), 0u);
    EXPECT_EQ(peers.Host().Game().m_bDialogRunning, 0);
    EXPECT_EQ(Ask(peers, peers.Host()), CTarsenMessage::DIALOG_ANSWER_ALLOWED);
    EXPECT_EQ(Owner(peers.Host()), CTestWorld::HOST_PLAYER);
    // The next ask after an answer is a new request, refused while the host's runs.
    peers.On(second).ClearNetworkCalls();
    EXPECT_EQ(Ask(peers, second), CTarsenMessage::DIALOG_ANSWER_WAIT);
    EXPECT_EQ(second.NetworkCalls(), (std::vector<std::string>{"DR to Host 00"}));
    peers.Pump(peers.Host());
    peers.Settle();
    EXPECT_EQ(Ask(peers, second), CTarsenMessage::DIALOG_ANSWER_REFUSED);
    EXPECT_EQ(Owner(peers.Host()), CTestWorld::HOST_PLAYER);
}

TEST(CTarsenMessage, AnAllowedDialogueNeverStartedIsGivenBackAfterSixPasses)
{
    CTestPeers peers;
    CTestWorld& client = peers.Client();
    EXPECT_EQ(Ask(peers, client), CTarsenMessage::DIALOG_ANSWER_WAIT);
    peers.Pump(peers.Host());
    for (int nPass = 1; nPass <= 5; ++nPass) {
        peers.Pump(client);
        peers.Pump(peers.Host());
        EXPECT_EQ(Owner(peers.Host()), CTestWorld::CLIENT_PLAYER) << "pass " << nPass;
    }
    peers.Pump(client);
    peers.Pump(peers.Host());
    EXPECT_EQ(Owner(peers.Host()), 0u);
    EXPECT_EQ(peers.Host().Game().m_bDialogRunning, 0);
    EXPECT_FALSE(client.App().m_cTarsenMessage.IsDialogRequestPending());

    // The host ends a client's dialogue: the owner gives it back.
    EXPECT_EQ(Ask(peers, client), CTarsenMessage::DIALOG_ANSWER_WAIT);
    peers.Pump(peers.Host());
    ASSERT_EQ(Owner(peers.Host()), CTestWorld::CLIENT_PLAYER);
    EXPECT_TRUE(peers.On(peers.Host()).App().m_cTarsenMessage.SendDialogKill());
    peers.Pump(client);
    peers.Pump(peers.Host());
    EXPECT_EQ(Owner(peers.Host()), 0u);
}

TEST(CTarsenMessage, DialogueFramesOfTheWrongSenderOrAnswerAreRefused)
{
    CTestPeers peers;
    const std::vector<CSessionFrameRow> aCases = {
        {"a reply from a client", false, DIALOGTEST_CLIENT_SLOT, {0xFF, 'D', 'r', 1}},
        {"a reply of 2, which is no answer", false, 0, {0xFF, 'D', 'r', 2}},
        {"a reply above 3", false, 0, {0xFF, 'D', 'r', 4}},
        {"a reply without its byte", false, 0, {0xFF, 'D', 'r'}},
        {"a request to a client", false, 0, {0xFF, 'D', 'R', 0}},
        {"a request of two bytes", true, DIALOGTEST_CLIENT_SLOT, {0xFF, 'D', 'R', 0, 0}},
        {"a request from no player", true, 5, {0xFF, 'D', 'R', 0}},
        {"an end order from a client", false, DIALOGTEST_CLIENT_SLOT, {0xFF, 'D', 'K'}},
        {"an end order to the host", true, DIALOGTEST_CLIENT_SLOT, {0xFF, 'D', 'K'}},
    };
    for (const CSessionFrameRow& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld& world = c.bOnHost ? peers.Host() : peers.Client();
        peers.On(world).ClearNetworkCalls();
        EXPECT_FALSE(Deliver(peers, world, c.nSlot, c.aFrame));
        EXPECT_TRUE(world.NetworkCalls().empty());
        EXPECT_EQ(Owner(peers.Host()), 0u);
        EXPECT_EQ(peers.Host().Game().m_bDialogRunning, 0);
        EXPECT_FALSE(peers.Client().App().m_cTarsenMessage.IsDialogReplyReceived());
    }
}
