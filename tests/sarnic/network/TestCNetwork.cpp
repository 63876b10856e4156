// The network object's messages over its windows: framing and compression as they leave,
// delivery through a lossy link, local and broadcast sends, specific fetches, and the
// network and update threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/NetworkFrameWriter.h"
#include "platform/Sync.h"
#include "support/NetworkPair.h"

namespace {

std::vector<BYTE> NetworkRandomBytes(size_t n, DWORD& nSeed)
{
    std::vector<BYTE> a(n);
    for (BYTE& b : a) {
        nSeed = nSeed * 1664525u + 1013904223u;
        b = (BYTE)(nSeed >> 24);
    }
    return a;
}

std::vector<BYTE> NetworkFetch(CNetwork& network, int* pSenderSlot = nullptr)
{
    int nSender = -2, nAddressee = -2;
    DWORD nSize = 0;
    BYTE* p = network.FetchMessage(nSender, nAddressee, nSize);
    if (p == nullptr)
        return {0xEE, 0xEE}; // nothing: no message is these two bytes in these tests
    std::vector<BYTE> a(p, p + nSize);
    delete[] p;
    if (pSenderSlot != nullptr)
        *pSenderSlot = nSender;
    return a;
}

const std::vector<BYTE> NETWORK_NOTHING = {0xEE, 0xEE};

} // namespace

TEST(CNetwork, DeliversEverythingInOrderOverABadLink)
{
    CHandClock clock(0xFFFFFFFFu - 20000); // the tick count wraps on the way
    CNetworkPair pair;
    CLoopbackLinkFaults faults;
    faults.nLossPercent = 20;
    faults.nDuplicatePercent = 20;
    faults.nReorderPercent = 20;
    pair.HostLink().SetLinkFaults(CNetworkPair::CLIENT, faults);
    pair.ClientLink().SetLinkFaults(CNetworkPair::HOST, faults);
    // Sequence numbers wrap from 65535 to 0 within the first frames.
    CNetworkWindowTestAccess::StartSequencesAt(pair.Host().GetWindow(1), 65530, 0);
    CNetworkWindowTestAccess::StartSequencesAt(pair.Client().GetWindow(0), 0, 65530);

    DWORD nSeed = 5;
    std::vector<std::vector<BYTE>> aSent;
    for (int i = 0; i < 1000; ++i) {
        nSeed = nSeed * 1664525u + 1013904223u;
        const size_t nSize = (nSeed >> 8) % 40001;
        std::vector<BYTE> aMessage = NetworkRandomBytes(nSize, nSeed);
        if (i % 3 == 0) // some compress
            for (size_t j = 0; j < aMessage.size(); ++j)
                aMessage[j] = (BYTE)('a' + j % 7);
        if (i % 2 == 0) {
            ASSERT_TRUE(pair.Host().SendSpecificMessage("Client", CNetwork::SEND_SPECIFIC_MESSAGE, 'T', 'x',
                                                        aMessage.data(), (DWORD)aMessage.size()));
            aMessage.insert(aMessage.begin(), {0xFF, 'T', 'x'});
        } else {
            if (!aMessage.empty() && aMessage[0] == 0xFF)
                aMessage[0] = 0; // a plain message never starts like a specific one
            ASSERT_TRUE(pair.Host().SendMessage("Client", 0, aMessage.data(), (DWORD)aMessage.size()));
        }
        aSent.push_back(std::move(aMessage));
    }
    size_t nReceived = 0;
    for (int nStep = 0; nStep < 3000000 && nReceived < aSent.size(); ++nStep) {
        pair.Step();
        clock.Advance(25);
        int nSender = -2;
        for (std::vector<BYTE> a = NetworkFetch(pair.Client(), &nSender); a != NETWORK_NOTHING; a = NetworkFetch(pair.Client(), &nSender)) {
            ASSERT_LT(nReceived, aSent.size());
            ASSERT_EQ(a, aSent[nReceived]) << "message " << nReceived;
            EXPECT_EQ(nSender, 0);
            ++nReceived;
        }
    }
    EXPECT_EQ(nReceived, aSent.size());
    EXPECT_EQ(pair.Client().GetViolations(0), 0u);
    EXPECT_EQ(pair.Host().GetViolations(1), 0u);
}

TEST(CNetwork, FramesCompressesAndPacksWhatItSends)
{
    CHandClock clock;
    DWORD nSeed = 9;
    const std::vector<BYTE> aNoise = NetworkRandomBytes(70000, nSeed);
    const std::vector<BYTE> aRepeat(70000, 'z');
    struct Case {
        const char* pszName;
        bool bSpecific;
        const std::vector<BYTE>* pSource;
        size_t nSize;
        int nMessages;
        std::vector<size_t> aFrames; // frame sizes on the host's window to the client
        BYTE nCompressed;            // byte 5 of the frames
    };
    const Case aCases[] = {
        {"2100 bytes in two fragments", false, &aNoise, 2100, 1, {1024 + 16, 1076 + 12}, 0},
        {"2500 bytes in three", false, &aNoise, 2500, 1, {1024 + 16, 1024 + 12, 452 + 12}, 0},
        {"1151 bytes in one", false, &aNoise, 1151, 1, {1151 + 16}, 0},
        {"specific 125 compresses", true, &aRepeat, 125, 1, {16 + 7 + 0}, 1},
        {"specific 124 does not", true, &aRepeat, 124, 1, {16 + 127}, 0},
        {"plain 127 does not", false, &aRepeat, 127, 1, {16 + 127}, 0},
        {"plain 128 compresses", false, &aRepeat, 128, 1, {16 + 4 + 0}, 1},
        {"incompressible 64 KB goes as it is", true, &aNoise, 65536, 1, {}, 0},
        {"three of 100 queued together", false, &aNoise, 100, 3, {116, 116, 116}, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CNetworkPair pair;
        const DWORD nStaticUses = pair.Host().GetStaticBufferUses();
        for (int i = 0; i < c.nMessages; ++i) {
            const BYTE* p = c.pSource->data() + i * c.nSize;
            const BOOL bSent = c.bSpecific ? pair.Host().SendSpecificMessage("Client", 0x200, 'Z', 'z', p, (DWORD)c.nSize)
                                           : pair.Host().SendMessage("Client", 0, p, (DWORD)c.nSize);
            ASSERT_TRUE(bSent);
        }
        CNetworkWindow& window = pair.Host().GetWindow(1);
        const std::vector<size_t> aSizes = CNetworkWindowTestAccess::OutgoingSizes(window);
        if (c.nCompressed != 0) {
            ASSERT_EQ(aSizes.size(), 1u);
            EXPECT_LT(aSizes[0], 16 + c.nSize); // smaller than the plain form
        } else if (!c.aFrames.empty()) {
            EXPECT_EQ(aSizes, c.aFrames);
        } else {
            EXPECT_EQ(aSizes.size(), 64u); // 65539 bytes: 63 of 1024 and a last of 1027
            EXPECT_EQ(pair.Host().GetStaticBufferUses(), nStaticUses); // too big for it
        }
        for (size_t i = 0; i < aSizes.size(); ++i)
            EXPECT_EQ(CNetworkWindowTestAccess::Outgoing(window, i).aData[5], c.nCompressed);
        if (c.nMessages == 3) {
            // One step puts all three in one frame of 348 bytes.
            pair.Host().UpdateWindows();
            DWORD nFrom = 0;
            std::vector<BYTE> aFrame;
            ASSERT_TRUE(pair.ClientLink().Receive(nFrom, aFrame));
            EXPECT_EQ(aFrame.size(), 348u);
            pair.ClientLink().Inject(nFrom, aFrame);
        }
        ASSERT_TRUE(pair.Settle());
        for (int i = 0; i < c.nMessages; ++i) {
            std::vector<BYTE> aExpected(c.pSource->begin() + i * c.nSize, c.pSource->begin() + (i + 1) * c.nSize);
            if (c.bSpecific)
                aExpected.insert(aExpected.begin(), {0xFF, 'Z', 'z'});
            EXPECT_EQ(NetworkFetch(pair.Client()), aExpected);
        }
        EXPECT_EQ(NetworkFetch(pair.Client()), NETWORK_NOTHING);
    }
    // A specific message too big for the static buffer leaves it alone.
    CNetworkPair pair;
    const DWORD nStaticUses = pair.Host().GetStaticBufferUses();
    ASSERT_TRUE(pair.Host().SendSpecificMessage("Client", 0x200, 'Z', 'z', aRepeat.data(), 40000));
    EXPECT_EQ(pair.Host().GetStaticBufferUses(), nStaticUses);
    ASSERT_TRUE(pair.Settle());
    std::vector<BYTE> aExpected(aRepeat.begin(), aRepeat.begin() + 40000);
    aExpected.insert(aExpected.begin(), {0xFF, 'Z', 'z'});
    EXPECT_EQ(NetworkFetch(pair.Client()), aExpected);
}

TEST(CNetwork, AddressesPlayersByNameSlotAndVisibility)
{
    CHandClock clock;
    CNetworkPair pair;
    const BYTE aHello[] = {5, 'h', 'e', 'l', 'l', 'o'};
    // To oneself: refused by name; queued by id it reaches the own receive list without a frame.
    EXPECT_FALSE(pair.Host().SendMessage("Host", 0, aHello, sizeof(aHello)));
    EXPECT_EQ(pair.Host().AddMessageToWindow(CNetworkPair::HOST, 0, aHello, sizeof(aHello)), 1);
    pair.Host().UpdateWindows();
    EXPECT_EQ(pair.ClientLink().GetWaiting(), 0u);
    int nSender = -2;
    EXPECT_EQ(NetworkFetch(pair.Host(), &nSender), std::vector<BYTE>(aHello, aHello + sizeof(aHello)));
    EXPECT_EQ(nSender, 0);
    // Unknown and invisible recipients.
    EXPECT_FALSE(pair.Host().SendMessage("Nobody", 0, aHello, sizeof(aHello)));
    EXPECT_FALSE(pair.Host().SendMessage("", 0, aHello, sizeof(aHello)));
    ASSERT_TRUE(pair.Host().AddPlayer(0x4004, "Late", FALSE, FALSE));
    EXPECT_FALSE(pair.Host().SendMessage("Late", 0, aHello, sizeof(aHello)));
    EXPECT_TRUE(pair.Host().SendMessage("Late", CNetwork::SEND_INVISIBLE_PLAYERS, aHello, sizeof(aHello)));
    EXPECT_EQ(pair.Host().GetPlayerID(2), 0u);
    EXPECT_EQ(pair.Host().GetRawPlayerID(2), 0x4004u);
    EXPECT_TRUE(pair.Host().MakePlayersVisible());
    EXPECT_EQ(pair.Host().GetPlayerID(2), 0x4004u);
    // The null provider answers TRUE without effect.
    CNetwork alone;
    alone.m_nServiceProvider = 0;
    EXPECT_TRUE(alone.SendMessage("Anyone", 0, aHello, sizeof(aHello)));
    // A broadcast with no other player answers TRUE and queues nothing.
    CLoopbackDatagramSession link(CNetworkPair::HOST);
    CNetwork single;
    single.m_nServiceProvider = 1;
    single.m_nLocalPlayerId = CNetworkPair::HOST;
    single.SetDatagramSession(&link);
    single.StartSession(TRUE);
    single.AddPlayer(CNetworkPair::HOST, "Host", TRUE, TRUE);
    EXPECT_TRUE(single.SendMessage("", CNetwork::SEND_ALL_PLAYERS, aHello, sizeof(aHello)));
    EXPECT_EQ(single.GetWindow(0).GetPendingFrames(), 0u);
    single.SetDatagramSession(nullptr);
}

TEST(CNetwork, FetchesASpecificReplyFromTheMiddle)
{
    CHandClock clock;
    CNetworkPair pair;
    const BYTE aFirst[] = {3, 'o', 'n', 'e'};
    const BYTE aReply[] = {7, 7};
    const BYTE aLast[] = {3, 't', 'w', 'o'};
    ASSERT_TRUE(pair.Host().SendMessage("Client", 0, aFirst, sizeof(aFirst)));
    ASSERT_TRUE(pair.Host().SendSpecificMessage("Client", 0x200, 'R', 'q', aReply, sizeof(aReply)));
    ASSERT_TRUE(pair.Host().SendMessage("Client", 0, aLast, sizeof(aLast)));
    ASSERT_TRUE(pair.Settle());
    EXPECT_FALSE(pair.Client().PeekSpecificMessage("Host", 'R', 'x'));
    EXPECT_FALSE(pair.Client().PeekSpecificMessage("", 'R', 'q'));
    ASSERT_TRUE(pair.Client().PeekSpecificMessage("Host", 'R', 'q'));
    DWORD nSize = 0;
    BYTE* p = pair.Client().FetchSpecificMessage("Host", 'R', 'q', nSize);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::vector<BYTE>(p, p + nSize), (std::vector<BYTE>{0xFF, 'R', 'q', 7, 7}));
    delete[] p;
    EXPECT_EQ(NetworkFetch(pair.Client()), std::vector<BYTE>(aFirst, aFirst + sizeof(aFirst)));
    EXPECT_EQ(NetworkFetch(pair.Client()), std::vector<BYTE>(aLast, aLast + sizeof(aLast)));
    EXPECT_FALSE(pair.Client().PeekMessage());
}

TEST(CNetwork, NetworkAndUpdateThreadsShareTheWindows)
{
    CNetworkPair pair;
    std::atomic<bool> bDone{false};
    std::thread network([&] {
        while (!bDone)
            pair.Step();
    });
    DWORD nSeed = 3;
    const int nMessages = 200;
    int nReceived = 0;
    for (int i = 0; i < nMessages; ++i) {
        const std::vector<BYTE> a = NetworkRandomBytes(1 + i * 37 % 3000, nSeed);
        pair.Host().SendSpecificMessage("Client", 0x200, 'T', 't', a.data(), (DWORD)a.size());
        pair.Client().SendMessage("Host", 0, a.data(), (DWORD)a.size());
        while (NetworkFetch(pair.Client()) != NETWORK_NOTHING)
            ++nReceived;
    }
    for (int n = 0; n < 2000000 && nReceived < nMessages; ++n)
        while (NetworkFetch(pair.Client()) != NETWORK_NOTHING)
            ++nReceived;
    bDone = true;
    network.join();
    EXPECT_EQ(nReceived, nMessages);
}

// The network thread sleeps between its steps on the wake event: a message queued to be sent
// and a frame that arrives must each end the sleep, or every frame would wait out a sleep.
TEST(CNetwork, TheNetworkThreadsSleepEndsForWhatIsQueuedAndWhatArrives)
{
    CNetworkPair pair;
    ASSERT_TRUE(pair.Settle());
    for (CNetwork* pNetwork : {&pair.Host(), &pair.Client()})
        while (WaitForSingleObject(pNetwork->GetWakeEvent(), 0) == WAIT_OBJECT_0) {
        }
    const BYTE aMessage[] = {1, 2, 3};
    ASSERT_TRUE(pair.Host().SendMessage("Client", 0, aMessage, sizeof(aMessage)));
    EXPECT_EQ(WaitForSingleObject(pair.Host().GetWakeEvent(), 0), WAIT_OBJECT_0) << "queued to be sent";
    EXPECT_EQ(WaitForSingleObject(pair.Client().GetWakeEvent(), 0), WAIT_TIMEOUT);
    pair.Host().UpdateWindows();
    EXPECT_EQ(WaitForSingleObject(pair.Client().GetWakeEvent(), 0), WAIT_OBJECT_0) << "arrived";
    // Woken from another thread while it sleeps, the thread is back long before its timeout.
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pair.Client().SendMessage("Host", 0, aMessage, sizeof(aMessage));
    });
    EXPECT_EQ(WaitForSingleObject(pair.Client().GetWakeEvent(), 60000), WAIT_OBJECT_0);
    sender.join();
}

// In a game without a network (the null provider's session) the network thread sleeps on the
// wake event as long as it waits for a session: choosing a provider must end that sleep, or
// the session opened next would wait it out.
TEST(CNetwork, ChoosingAProviderEndsTheNetworkThreadsSleep)
{
    CNetwork network;
    ASSERT_TRUE(network.EnumerateServiceProviders());
    for (int nProvider : {0, 1, 0}) {
        SCOPED_TRACE(nProvider);
        while (WaitForSingleObject(network.GetWakeEvent(), 0) == WAIT_OBJECT_0) {
        }
        ASSERT_TRUE(network.SelectServiceProvider(nProvider));
        EXPECT_EQ(WaitForSingleObject(network.GetWakeEvent(), 0), WAIT_OBJECT_0);
    }
}

TEST(CNetwork, ExpandsOnlyWhatDeclaresItsLength)
{
    // The compressed forms of 300 letters, specific and plain, then the faults.
    fixtures::Bytes aFrame;
    ASSERT_TRUE(fixtures::WriteNetworkFrame("deflate-specific 84 120 300 4\n", aFrame));
    std::vector<BYTE> aSpecific(aFrame.begin() + 16, aFrame.end());
    DWORD nSize = (DWORD)aSpecific.size();
    BYTE* p = CNetwork::UncompressMessage(aSpecific.data(), nSize);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nSize, 303u);
    EXPECT_EQ(p[0], 0xFF);
    EXPECT_EQ(p[1], 84);
    delete[] p;
    struct Case { const char* pszName; std::vector<BYTE> aMessage; };
    std::vector<BYTE> aLonger = aSpecific;
    aLonger[6] += 1; // declares one byte more than the stream holds
    std::vector<BYTE> aShorter = aSpecific;
    aShorter[6] -= 1;
    std::vector<BYTE> aCut(aSpecific.begin(), aSpecific.end() - 5);
    const Case aCases[] = {
        {"declares more", aLonger},
        {"declares less", aShorter},
        {"stream cut", aCut},
        {"no length", {0xFF, 'C', 1, 0}},
        {"huge length", {0xFF, 'C', 1, 0x7F, 0xFF, 0xFF, 0xFF, 0x78, 0x9C}},
        {"plain without its length", {0, 0, 1}},
        {"plain garbage", {0, 0, 0, 50, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        DWORD n = (DWORD)c.aMessage.size();
        EXPECT_EQ(CNetwork::UncompressMessage(c.aMessage.data(), n), nullptr);
    }
}
