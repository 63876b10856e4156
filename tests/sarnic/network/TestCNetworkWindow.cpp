// One peer's window: the frame CRC, acknowledgements, resends and negative acknowledgements,
// fragments, deadlines, hostile frames and the hand-over to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/NetworkFrameWriter.h"
#include "support/NetworkPair.h"

namespace {

// Removes the datagram from the link, so a test can alter it and inject it again, or lose it by
// keeping it. The expectation does not end the test: with nothing waiting, the test is marked
// failed and the vector comes back empty.
std::vector<BYTE> WindowTakeDatagram(CLoopbackDatagramSession& link)
{
    DWORD nFrom = 0;
    std::vector<BYTE> a;
    EXPECT_TRUE(link.Receive(nFrom, a));
    return a;
}

// The data frames waiting for a link; keep-alives and acknowledgements are dropped.
size_t WindowDataFramesWaiting(CLoopbackDatagramSession& link, std::vector<BYTE>* pLast = nullptr)
{
    // Counting empties the link and puts only the data frames back, so the call also clears out
    // everything else; some tests make it for that effect alone and ignore the count. pLast is
    // left as it was when no data frame waits.
    size_t n = 0;
    DWORD nFrom = 0;
    std::vector<BYTE> a;
    std::vector<std::pair<DWORD, std::vector<BYTE>>> aKept;
    while (link.Receive(nFrom, a))
        if (a[0] == CNetworkWindow::FRAME_DATA) {
            ++n;
            aKept.emplace_back(nFrom, a);
        }
    // The frames go back only after the loop has emptied the link. Injected inside it, they would
    // be received again and the loop would not end.
    for (auto& kept : aKept)
        link.Inject(kept.first, kept.second);
    if (pLast != nullptr && !aKept.empty())
        *pLast = aKept.back().second;
    return n;
}

std::vector<BYTE> WindowFrame(const std::string& sText, fixtures::NetworkFrameFault fault = fixtures::NetworkFrameFault::None)
{
    fixtures::Bytes a;
    std::string sError;
    EXPECT_TRUE(fixtures::WriteNetworkFrame(sText, a, fault, &sError)) << sError;
    return a;
}

std::vector<BYTE> WindowFetchAll(CNetwork& network)
{
    std::vector<BYTE> aAll;
    int nSender = 0, nAddressee = 0;
    DWORD nSize = 0;
    // Each fetched buffer belongs to the caller, and null ends the loop. The '|' after each
    // message keeps boundaries visible: "hi" with its leading 2 gives {2, 'h', 'i', '|'}, and a
    // message delivered twice or split in two would show.
    while (BYTE* p = network.FetchMessage(nSender, nAddressee, nSize)) {
        aAll.insert(aAll.end(), p, p + nSize);
        aAll.push_back('|');
        delete[] p;
    }
    return aAll;
}

} // namespace

// The CRC is stored big-endian in bytes 6 to 9. FrameCrc runs over a finished frame with that
// field already filled and must still give the stored value, so a receiver need not blank the
// field first.
TEST(CNetworkWindow, FrameCrcIsZlibsWithoutItsInversions)
{
    CNetwork network;
    const char* apszFrames[] = {
        "kind ack\nseq 0\nack 7\n",
        "seq 65535\nack 0\ntext hello\n",
        "tag JB\nfill 1000 0x5a\n",
        "compressed 1\nhex ff 43 01\nmember\nhex ff 43 02 09\n",
    };
    for (const char* pszFrame : apszFrames) {
        SCOPED_TRACE(pszFrame);
        const std::vector<BYTE> a = WindowFrame(pszFrame);
        EXPECT_EQ(network.FrameCrc(a.data(), (DWORD)a.size()), CNetwork::ReadBigEndian32(a.data() + 6));
    }
    // The bytes of the field itself do not count.
    std::vector<BYTE> a = WindowFrame("text x\n");
    const DWORD dwCrc = network.FrameCrc(a.data(), (DWORD)a.size());
    // Byte 7 lies inside the CRC field, so changing it must leave the result as it was.
    a[7] ^= 0xFF;
    EXPECT_EQ(network.FrameCrc(a.data(), (DWORD)a.size()), dwCrc);
}

TEST(CNetworkWindow, ResendsWhatIsNotAcknowledged)
{
    CHandClock clock;
    CNetworkPair pair;
    const BYTE aHello[] = {2, 'h', 'i'};
    ASSERT_TRUE(pair.Host().SendMessage("Client", 0, aHello, sizeof(aHello)));

    // A flipped bit: no acknowledgement, and the frame comes again after 3200 ms.
    pair.Host().UpdateWindows();
    std::vector<BYTE> aFrame = WindowTakeDatagram(pair.ClientLink());
    // Byte 14 lies beyond the CRC field, so the stored CRC no longer matches the frame.
    aFrame[14] ^= 0x10;
    pair.ClientLink().Inject(CNetworkPair::HOST, aFrame);
    pair.Client().UpdateWindows();
    EXPECT_EQ(pair.HostLink().GetWaiting(), 0u);
    EXPECT_FALSE(pair.Client().PeekMessage());
    EXPECT_EQ(pair.Client().GetViolations(0), 0u) << "line noise is no peer's fault";
    // The resend is due only once more than 3200 ms have passed: at exactly 3200 nothing goes out,
    // and the 1 ms added below releases it.
    clock.Advance(3200);
    pair.Host().UpdateWindows();
    EXPECT_EQ(WindowDataFramesWaiting(pair.ClientLink()), 0u) << "not before its time";
    clock.Advance(1);
    pair.Host().UpdateWindows();
    ASSERT_EQ(WindowDataFramesWaiting(pair.ClientLink()), 1u);
    WindowDataFramesWaiting(pair.HostLink()); // the client's keep-alives

    // Taken and acknowledged at once; the acknowledgement is lost.
    pair.Client().UpdateWindows();
    EXPECT_TRUE(pair.Client().PeekMessage());
    ASSERT_EQ(pair.HostLink().GetWaiting(), 1u) << "acknowledged at once";
    const std::vector<BYTE> aAck = WindowTakeDatagram(pair.HostLink());
    EXPECT_EQ(aAck.size(), 10u);
    EXPECT_EQ(aAck[0], CNetworkWindow::FRAME_ACK);
    // The acknowledgement was taken off the link and never injected, so the host still holds the
    // frame as pending.
    EXPECT_EQ(pair.Host().GetWindow(1).GetPendingFrames(), 1u);

    // The resend is a duplicate: dropped, and answered with FE - 1, which frees the frame.
    clock.Advance(3201);
    pair.Host().UpdateWindows();
    WindowDataFramesWaiting(pair.HostLink());
    pair.Client().UpdateWindows();
    const std::vector<BYTE> aNak = WindowTakeDatagram(pair.HostLink());
    ASSERT_EQ(aNak.size(), 10u);
    EXPECT_EQ(aNak[0], CNetworkWindow::FRAME_NAK);
    // Having taken frame 0, the client expects 1, so its answer carries 1 - 1 = 0 in bytes 3 and
    // 4. That number tells the host that frame 0 arrived.
    EXPECT_EQ(CNetwork::ReadBigEndian16(&aNak[3]), 0u);
    pair.HostLink().Inject(CNetworkPair::CLIENT, aNak);
    pair.Host().UpdateWindows();
    EXPECT_EQ(pair.Host().GetWindow(1).GetPendingFrames(), 0u);
    EXPECT_EQ(WindowFetchAll(pair.Client()), (std::vector<BYTE>{2, 'h', 'i', '|'}));
}

TEST(CNetworkWindow, CompletesAMessageOnlyWithAllItsFragments)
{
    CHandClock clock;
    CNetworkPair pair;
    std::vector<BYTE> aBig(300 * 1024);
    DWORD nSeed = 1;
    for (BYTE& b : aBig) {
        nSeed = nSeed * 1664525u + 1013904223u;
        b = (BYTE)(nSeed >> 24);
    }
    // A leading 0xFF marks a specific message, so the first byte is fixed to keep the random data
    // a plain one.
    aBig[0] = 1;
    ASSERT_TRUE(pair.Host().SendMessage("Client", 0, aBig.data(), (DWORD)aBig.size()));
    EXPECT_EQ(pair.Host().GetWindow(1).GetPendingFrames(), 300u);
    CNetworkWindow& window = pair.Client().GetWindow(0);
    // The peek comes before each step, so it covers every count of records seen short of 300. The
    // step limit turns a stalled transfer into a failure instead of an endless loop.
    for (int nStep = 0; nStep < 5000 && CNetworkWindowTestAccess::Received(window) < 300; ++nStep) {
        EXPECT_FALSE(pair.Client().PeekMessage()) << CNetworkWindowTestAccess::Received(window) << " records";
        pair.Step();
    }
    ASSERT_EQ(CNetworkWindowTestAccess::Received(window), 300u);
    EXPECT_TRUE(pair.Client().PeekMessage());
    aBig.push_back('|');
    EXPECT_EQ(WindowFetchAll(pair.Client()), aBig);
}

TEST(CNetworkWindow, DeadlinesClampAtTheWrap)
{
    struct Case { DWORD dwNow; DWORD dwInterval; DWORD dwTimer; DWORD dwLink; };
    // The two deadlines differ near the wrap. A timer sum above 0xFFFFFBFF becomes 0, while a link
    // sum stays as it is until it would overflow and then stops at 0xFFFFFFFF. In the third row
    // the sum is 0xFFFFFC00: the timer gives 0, the link gives 0xFFFFFC00.
    const Case aCases[] = {
        {1000, 3200, 4200, 4200},
        {0xFFFFFBFFu - 3200, 3200, 0xFFFFFBFFu, 0xFFFFFBFFu},
        {0xFFFFFBFFu - 3199, 3200, 0, 0xFFFFFC00u},
        {0xFFFFFFFFu - 200, 200, 0, 0xFFFFFFFFu},
        {0xFFFFFFFFu - 199, 200, 0, 0xFFFFFFFFu},
        {0xFFFFFFFFu, 25000, 0, 0xFFFFFFFFu},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.dwNow);
        EXPECT_EQ(CNetworkWindow::TimerDeadline(c.dwNow, c.dwInterval), c.dwTimer);
        EXPECT_EQ(CNetworkWindow::LinkDeadline(c.dwNow, c.dwInterval), c.dwLink);
    }
    // The range is circular over 16 bits and excludes its upper end: from 65530 up to 2, 65535 is
    // inside, whereas 1 is not inside 0 up to 1.
    EXPECT_TRUE(CNetworkWindow::Between(65535, 0, 1));
    EXPECT_TRUE(CNetworkWindow::Between(65530, 65535, 2));
    EXPECT_FALSE(CNetworkWindow::Between(0, 1, 1));
    EXPECT_FALSE(CNetworkWindow::Between(10, 9, 11));
}

TEST(CNetworkWindow, DropsHostileFramesAndReportsThePeer)
{
    CHandClock clock;
    const std::string sValid = "seq 0\nhex 03 61 62 63\n";
    int nFaults = 0;
    const char* const* apszFaults = fixtures::NetworkFrameFaultNames(nFaults);
    struct Case { std::string sName; std::vector<BYTE> aFrame; bool bReported; };
    std::vector<Case> aCases;
    // The fixture supplies the list of faults, so one added there is tested here too, and is
    // expected to be reported unless it is named "bad-crc".
    for (int i = 0; i < nFaults; ++i) {
        fixtures::NetworkFrameFault fault;
        ASSERT_TRUE(fixtures::ParseNetworkFrameFault(apszFaults[i], fault));
        // A flipped bit is the line's: dropped without a report.
        aCases.push_back({apszFaults[i], WindowFrame(sValid, fault), std::string(apszFaults[i]) != "bad-crc"});
    }
    aCases.push_back({"acknowledgement of 11 bytes", WindowFrame("kind ack\n"), true});
    aCases.back().aFrame.push_back(0); // its CRC is made again below
    aCases.push_back({"unknown kind", WindowFrame("kind 9\n" + sValid), true});
    aCases.push_back({"packed member past the end", WindowFrame(sValid + "member\nhex 01 02\n"), true});
    aCases.push_back({"packed multi-fragment", WindowFrame("count 2\n" + sValid + "member\nhex 01\n"), true});
    aCases.push_back({"jb after a whole message", WindowFrame("seq 1\ntag JB\nhex 01\n"), true});
    for (Case& c : aCases) {
        SCOPED_TRACE(c.sName);
        // A new pair for each case starts the sequence numbers and the violation count from zero.
        CNetworkPair pair;
        CNetwork network;
        if (c.sName == "acknowledgement of 11 bytes" || c.sName == "packed member past the end") {
            // The last member ends the frame as a 2-byte length and 2 bytes of data, so its length
            // starts 4 bytes before the end.
            if (c.sName == "packed member past the end")
                CNetwork::WriteBigEndian16(&c.aFrame[c.aFrame.size() - 2 - 2], 9); // member claims 9 bytes
            // Without a matching CRC the frame would be dropped as line noise, unreported, and the
            // check under test would not be reached.
            CNetwork::WriteBigEndian32(&c.aFrame[6], network.FrameCrc(c.aFrame.data(), (DWORD)c.aFrame.size()));
        }
        // The good frame takes sequence 0, so the faulty one with sequence 1 arrives in order and
        // finds a message that is already complete.
        if (c.sName == "jb after a whole message")
            pair.ClientLink().Inject(CNetworkPair::HOST, WindowFrame(sValid));
        pair.ClientLink().Inject(CNetworkPair::HOST, c.aFrame);
        pair.Client().UpdateWindows();
        const std::vector<BYTE> aAll = WindowFetchAll(pair.Client());
        if (c.sName == "jb after a whole message")
            EXPECT_EQ(aAll, (std::vector<BYTE>{3, 'a', 'b', 'c', '|'}));
        else
            EXPECT_TRUE(aAll.empty());
        EXPECT_EQ(pair.Client().GetViolations(0), c.bReported ? 1u : 0u);
        // The window still takes the peer's next good frame.
        const WORD nNext = CNetworkWindowTestAccess::FrameExpected(pair.Client().GetWindow(0));
        pair.ClientLink().Inject(CNetworkPair::HOST, WindowFrame("seq " + std::to_string(nNext) + "\nhex 02 6f 6b\n"));
        pair.Client().UpdateWindows();
        EXPECT_EQ(WindowFetchAll(pair.Client()), (std::vector<BYTE>{2, 'o', 'k', '|'}));
    }
}

TEST(CNetworkWindow, HandsOnlyWholeMessagesToTheHost)
{
    CHandClock clock;
    CNetworkPair pair(true);
    CNetwork& client = pair.Client();
    // This predicate decides which unsent messages outlive their addressee: here those that begin
    // with 0xFF 'C'.
    client.m_fnKeepMessageForHost = [](const BYTE* p, DWORD n) { return n >= 2 && p[0] == 0xFF && p[1] == 'C'; };
    // With the three bytes of the specific header this makes 3003 bytes, sent as 1024, 1024 and
    // 955.
    std::vector<BYTE> aBig(3000); // incompressible: three fragments
    DWORD nSeed = 77;
    for (BYTE& b : aBig) {
        nSeed = nSeed * 1664525u + 1013904223u;
        b = (BYTE)(nSeed >> 24);
    }
    const BYTE aSmall[] = {1, 2, 3};
    const BYTE aChat[] = {2, 'h', 'i'};
    // A message whose head is already in flight: its run is taken from there and the list.
    ASSERT_TRUE(client.SendSpecificMessage("Other", 0x200, 'C', 5, aBig.data(), (DWORD)aBig.size()));
    ASSERT_TRUE(client.SendMessage("Other", 0, aChat, sizeof(aChat)));
    ASSERT_TRUE(client.SendSpecificMessage("Other", 0x200, 'C', 8, aSmall, sizeof(aSmall)));
    ASSERT_TRUE(client.SendSpecificMessage("Other", 0x200, 'M', 'S', aSmall, sizeof(aSmall)));
    client.UpdateWindows();
    ASSERT_EQ(pair.OtherLink().GetWaiting(), 1u);
    ASSERT_TRUE(client.RemovePlayer(CNetworkPair::OTHER, TRUE));
    EXPECT_EQ(client.FindPlayerLocationByName("Other", TRUE), -1);
    ASSERT_TRUE(pair.Settle());
    // Messages addressed to the removed player arrive at the host in their original order. The
    // chat line and the 'M' 'S' message fail the predicate and are dropped.
    std::vector<BYTE> aExpected = {0xFF, 'C', 5};
    aExpected.insert(aExpected.end(), aBig.begin(), aBig.end());
    aExpected.insert(aExpected.end(), {'|', 0xFF, 'C', 8, 1, 2, 3, '|'});
    EXPECT_EQ(WindowFetchAll(pair.Host()), aExpected);
    // A run handed over without its first fragment would reach the host as a continuation of
    // nothing, which counts as a violation.
    EXPECT_EQ(pair.Host().GetViolations(1), 0u);
}
