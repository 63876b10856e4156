// The matchmaking reporter against a master and query server of our own on 127.0.0.1, on
// the hand clock: the heartbeat timetable, the answers to a table of queries with and
// without a challenge, the cipher against the separately written known answers, the
// limiter, and the host lookup that must not hold the general lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Sockets.h"
#include "platform/SocketsTest.h"
#include "platform/TimingTest.h"
#include "sarnic/network/CServerListReporter.h"
#include "support/FakeMasterServer.h"
#include "support/TestPaths.h"

namespace {

const std::string s_sReporterKey = "tK3yq9"; // the test key of the known answers

// The fixed reply texts the application would build.
const std::map<int, std::string> s_aReporterReplies = {
    {CSERVERLISTREPORTER_REPLY_BASIC, "\\gamename\\vkr2\\gamever\\0101\\location\\US"},
    {CSERVERLISTREPORTER_REPLY_INFO, "\\hostname\\Inn\\hostport\\5123\\numplayers\\1"},
    {CSERVERLISTREPORTER_REPLY_RULES, "\\PasswordProtection\\0\\FrameRate\\30"},
    {CSERVERLISTREPORTER_REPLY_PLAYERS, "\\player_0\\Ana/Bel\\team_0\\Host"},
};

// The known answers of tools/matchmaking/cipher-vectors.py, by kind, key and input.
struct CReporterVectors {
    std::vector<std::vector<std::string>> aLines;
    std::string Find(const std::string& sKind, const std::string& sKey, const std::string& sInput) const
    {
        for (const auto& aWords : aLines)
            if (aWords.size() >= 4 && aWords[0] == sKind && aWords[1] == sKey && aWords[2] == sInput)
                return aWords[3];
        return std::string();
    }
};

CReporterVectors ReporterVectors()
{
    CReporterVectors vectors;
    std::ifstream file(VKR2_BINARY_DIR + "/tests/matchmaking-vectors.txt");
    std::string sLine;
    while (std::getline(file, sLine)) {
        std::istringstream words(sLine);
        std::vector<std::string> aWords;
        for (std::string sWord; words >> sWord;)
            aWords.push_back(sWord);
        vectors.aLines.push_back(aWords);
    }
    return vectors;
}

std::string ReporterHex(const std::string& sBytes)
{
    static const char s_szDigits[] = "0123456789abcdef";
    std::string sHex;
    for (unsigned char c : sBytes) {
        sHex += s_szDigits[c >> 4];
        sHex += s_szDigits[c & 15];
    }
    return sHex;
}

std::vector<BYTE> ReporterBytes(const std::string& sHex)
{
    std::vector<BYTE> aBytes;
    for (size_t i = 0; i + 1 < sHex.size(); i += 2)
        aBytes.push_back((BYTE)std::stoi(sHex.substr(i, 2), nullptr, 16));
    return aBytes;
}

// A reporter wired as the application wires it, to the fake master, on the hand clock.
struct CReporterRig {
    CFakeMasterServer server;
    CServerListReporter reporter;
    CCriticalSection csGeneral;
    std::string sKey = s_sReporterKey;
    std::string sMaster;
    WORD nQueryPort = CFakeMasterServer::UnusedPort();
    std::vector<std::string> aSent; // answers caught instead of sent, when bCatch

    explicit CReporterRig(BOOL bCatch = FALSE)
    {
        TimingUseHandClock(TRUE, 500000);
        sMaster = server.MasterSetting();
        reporter.m_pGeneralLock = &csGeneral;
        reporter.m_fnHosting = [] { return TRUE; };
        reporter.m_fnQueryPort = [this] { return nQueryPort; };
        reporter.m_fnGameName = [](CString& s) { s = "vkr2"; };
        reporter.m_fnKey = [this](CString& s) { s = sKey.c_str(); };
        reporter.m_fnMasterHost = [this](CString& s) { s = sMaster.c_str(); };
        reporter.m_fnBindAddress = [](CString& s) { s = "127.0.0.1"; };
        reporter.m_fnReply = [](int nKind, BYTE** ppData, DWORD* pnSize) {
            auto it = s_aReporterReplies.find(nKind);
            if (it == s_aReporterReplies.end())
                return FALSE;
            *pnSize = (DWORD)it->second.size();
            *ppData = new BYTE[*pnSize];
            memcpy(*ppData, it->second.data(), *pnSize);
            return TRUE;
        };
        if (bCatch)
            reporter.m_fnSend = [this](const BYTE* p, DWORD n, DWORD, WORD) { aSent.emplace_back((const char*)p, n); };
    }
    ~CReporterRig()
    {
        reporter.Stop();
        TimingUseHandClock(FALSE);
    }
    void Answer(const std::string& sQuery, DWORD dwAddress = 0x7F000001)
    {
        reporter.AnswerQuery(dwAddress, 4000, (const BYTE*)sQuery.data(), (DWORD)sQuery.size());
    }
};

std::string Heartbeat(WORD nPort, bool bChanged)
{
    return "\\heartbeat\\" + std::to_string(nPort) + "\\gamename\\vkr2\\" + (bChanged ? "statechanged\\" : "") + "\n";
}

} // namespace

TEST(CServerListReporter, SendsHeartbeatsOnItsTimetable)
{
    CReporterRig rig;
    ASSERT_NE(rig.server.Port(), 0);
    ASSERT_TRUE(rig.reporter.Start());
    const std::string sBeat = Heartbeat(rig.nQueryPort, false);
    // The first at the first service, then each 3.75 s (strictly more) until six have gone.
    EXPECT_TRUE(rig.reporter.Service());
    EXPECT_EQ(rig.server.Collect(), std::vector<std::string>{sBeat});
    for (int nBeat = 2; nBeat <= CSERVERLISTREPORTER_QUICK_HEARTBEATS; ++nBeat) {
        SCOPED_TRACE(nBeat);
        TimingAdvanceHandClock(CSERVERLISTREPORTER_QUICK_INTERVAL_MS);
        rig.reporter.Service();
        EXPECT_TRUE(rig.server.Collect(30).empty());
        TimingAdvanceHandClock(1);
        rig.reporter.Service();
        EXPECT_EQ(rig.server.Collect(), std::vector<std::string>{sBeat});
    }
    // Then every 30 s.
    TimingAdvanceHandClock(CSERVERLISTREPORTER_QUICK_INTERVAL_MS + 1);
    rig.reporter.Service();
    EXPECT_TRUE(rig.server.Collect(30).empty());
    TimingAdvanceHandClock(CSERVERLISTREPORTER_INTERVAL_MS - CSERVERLISTREPORTER_QUICK_INTERVAL_MS);
    rig.reporter.Service();
    EXPECT_EQ(rig.server.Collect(), std::vector<std::string>{sBeat});
    // A change of state, as joining opens or closes and at the close.
    EXPECT_TRUE(rig.reporter.SendHeartbeat(TRUE));
    EXPECT_EQ(rig.server.Collect(), std::vector<std::string>{Heartbeat(rig.nQueryPort, true)});
    EXPECT_TRUE(rig.reporter.Stop());
    EXPECT_FALSE(rig.reporter.Stop());
    EXPECT_FALSE(rig.reporter.Service());
    EXPECT_FALSE(rig.reporter.SendHeartbeat(TRUE));
}

TEST(CServerListReporter, ListensOn1470WithoutAQueryPort)
{
    CReporterRig rig;
    rig.nQueryPort = 0;
    ASSERT_TRUE(rig.reporter.Start()) << "UDP port 1470 on 127.0.0.1 is taken";
    EXPECT_EQ(rig.reporter.m_nQueryPort, CSERVERLISTREPORTER_DEFAULT_QUERY_PORT);
    EXPECT_EQ(SocketBoundPort(rig.reporter.m_nQuerySocket), CSERVERLISTREPORTER_DEFAULT_QUERY_PORT);
    rig.reporter.Service();
    EXPECT_EQ(rig.server.Collect(), std::vector<std::string>{Heartbeat(1470, false)});
}

TEST(CServerListReporter, StaysOffWithoutAMasterOrWhenNotHosting)
{
    CReporterRig rig;
    rig.sMaster.clear();
    EXPECT_FALSE(rig.reporter.Start());
    EXPECT_FALSE(rig.reporter.m_bActive);
    rig.sMaster = rig.server.MasterSetting();
    rig.reporter.m_fnHosting = [] { return FALSE; };
    EXPECT_FALSE(rig.reporter.Start());
    EXPECT_FALSE(rig.reporter.Service());
    // Nobody is answered while reporting is off.
    rig.reporter.m_fnSend = [&rig](const BYTE* p, DWORD n, DWORD, WORD) { rig.aSent.emplace_back((const char*)p, n); };
    rig.Answer("\\status\\");
    EXPECT_TRUE(rig.aSent.empty());
}

TEST(CServerListReporter, AnswersEachQueryInPacketsEndingWithItsId)
{
    CReporterRig rig;
    ASSERT_TRUE(rig.reporter.Start());
    rig.reporter.m_nSourceRate = 0;
    rig.reporter.Service(); // the first heartbeat
    rig.server.Collect();
    const CReporterVectors vectors = ReporterVectors();
    const std::string B = s_aReporterReplies.at(0), I = s_aReporterReplies.at(1), R = s_aReporterReplies.at(2),
                      P = s_aReporterReplies.at(3);
    struct Case {
        const char* pszName;
        std::string sQuery;
        std::string sChallenge;
        std::vector<std::string> aBodies; // each packet without its validation, "\final\" and id
    };
    const Case aCases[] = {
        {"basic", "\\basic\\", "", {B}},
        {"info", "\\info\\", "", {I}},
        {"rules", "\\rules\\", "", {R}},
        {"players", "\\players\\", "", {P}},
        {"status", "\\status\\", "", {B, I, R, P}},
        {"basic and info", "\\basic\\\\info\\", "", {B, I}},
        {"echo", "\\echo\\hello", "", {"\\echo\\hello"}},
        {"basic, secure", "\\basic\\", "ABCDEF", {B}},
        {"status, secure", "\\status\\", "ABCDEF", {B, I, R, P}},
        {"players, secure of three bytes", "\\players\\", "xyz", {P}},
        {"echo, secure", "\\echo\\hi\\", "ABCDEF", {"\\echo\\hi"}},
        {"no known key", "\\hello\\", "", {}},
        {"a key without its closing backslash", "\\status", "", {}},
    };
    int nQueryId = 0;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        rig.server.SendQuery(c.sQuery, rig.nQueryPort, c.sChallenge);
        rig.reporter.Service();
        const std::vector<std::string> aPackets = rig.server.Collect();
        nQueryId = (nQueryId + 1) % 100;
        std::string sValidate;
        if (!c.sChallenge.empty()) {
            std::string sPadded = c.sChallenge;
            sPadded.resize(6, '\0');
            sValidate = "\\validate\\" + vectors.Find("validate", s_sReporterKey, ReporterHex(sPadded));
            ASSERT_EQ(sValidate.size(), 18u);
        }
        std::vector<std::string> aExpected;
        for (size_t i = 0; i < c.aBodies.size(); ++i)
            aExpected.push_back(c.aBodies[i] + sValidate + (i + 1 == c.aBodies.size() ? "\\final\\" : "") +
                                "\\queryid\\" + std::to_string(nQueryId) + "." + std::to_string(i + 1) + "\n");
        EXPECT_EQ(aPackets, aExpected);
    }
}

TEST(CServerListReporter, SplitsLongAnswersAndBoundsEveryPacket)
{
    CReporterRig rig(TRUE);
    ASSERT_TRUE(rig.reporter.Start());
    rig.reporter.m_nSourceRate = 0;
    // A players text longer than a packet goes in parts; every packet stays within 1400 bytes
    // and a query never makes more than a few packets.
    const std::string sLong(5000, 'x');
    rig.reporter.m_fnReply = [&sLong](int, BYTE** ppData, DWORD* pnSize) {
        *pnSize = (DWORD)sLong.size();
        *ppData = new BYTE[*pnSize];
        memcpy(*ppData, sLong.data(), *pnSize);
        return TRUE;
    };
    rig.Answer("\\status\\\\secure\\ABCDEF");
    ASSERT_EQ(rig.aSent.size(), (size_t)CSERVERLISTREPORTER_MAX_PACKETS);
    for (size_t i = 0; i < rig.aSent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(rig.aSent[i].size(), CSERVERLISTREPORTER_PACKET_BYTES);
        const std::string sTail = "\\queryid\\1." + std::to_string(i + 1) + "\n";
        EXPECT_EQ(rig.aSent[i].substr(rig.aSent[i].size() - sTail.size()), sTail);
    }
}

TEST(CServerListReporter, TheHundredthQueryUsesIdZero)
{
    CReporterRig rig(TRUE);
    ASSERT_TRUE(rig.reporter.Start());
    rig.reporter.m_nSourceRate = 0;
    rig.reporter.m_nTotalRate = 0;
    for (int i = 0; i < 100; ++i)
        rig.Answer("\\basic\\");
    ASSERT_EQ(rig.aSent.size(), 100u);
    EXPECT_NE(rig.aSent[98].find("\\queryid\\99.1\n"), std::string::npos);
    EXPECT_NE(rig.aSent[99].find("\\queryid\\0.1\n"), std::string::npos);
}

TEST(CServerListReporter, EchoesOnlyShortValues)
{
    CReporterRig rig(TRUE);
    ASSERT_TRUE(rig.reporter.Start());
    rig.reporter.m_nSourceRate = 0;
    struct Case {
        const char* pszName;
        size_t nValue;
        bool bEchoed;
    };
    const Case aCases[] = {
        {"128 bytes", 128, true},
        {"129 bytes", 129, false},
        {"1350 bytes, cut to the datagram", 1350, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        rig.aSent.clear();
        const std::string sValue(c.nValue, 'e');
        rig.Answer("\\echo\\" + sValue);
        if (c.bEchoed) {
            ASSERT_EQ(rig.aSent.size(), 1u);
            EXPECT_EQ(rig.aSent[0].find("\\echo\\" + sValue + "\\final\\"), 0u);
        } else {
            EXPECT_TRUE(rig.aSent.empty());
        }
    }
}

TEST(CServerListReporter, AnswersSecureQueriesWithoutValidationWhenNoKeyIsSet)
{
    CReporterRig rig(TRUE);
    rig.sKey.clear();
    ASSERT_TRUE(rig.reporter.Start());
    rig.Answer("\\basic\\\\secure\\ABCDEF");
    ASSERT_EQ(rig.aSent.size(), 1u);
    EXPECT_EQ(rig.aSent[0], s_aReporterReplies.at(0) + "\\final\\\\queryid\\1.1\n");
}

TEST(CServerListReporter, FindsValuesOnlyInsideTheDatagram)
{
    struct Case {
        const char* pszName;
        std::string sData;
        DWORD nLength;
        const char* pszKey;
        bool bFound;
        std::string sValue;
    };
    const Case aCases[] = {
        {"value to the next backslash", "\\secure\\abc\\basic\\", 18, "secure", true, "abc"},
        {"value to the end", "\\secure\\abcdef", 14, "secure", true, "abcdef"},
        {"empty value", "\\basic\\", 7, "basic", true, ""},
        {"key without its backslash", "\\basic", 6, "basic", false, ""},
        {"key past the length", "\\info\\\\basic\\", 6, "basic", false, ""},
        {"value cut by the length", "\\secure\\abcdef", 11, "secure", true, "abc"},
        {"a longer key is another key", "\\xbasic\\", 8, "basic", false, ""},
        {"nothing", "", 0, "basic", false, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> aValue;
        EXPECT_EQ(CServerListReporter::FindQueryValue((const BYTE*)c.sData.data(), c.nLength, c.pszKey, aValue) == TRUE,
                  c.bFound);
        EXPECT_EQ(std::string(aValue.begin(), aValue.end()), c.sValue);
    }
}

TEST(CServerListReporter, CipherMatchesTheKnownAnswers)
{
    const CReporterVectors vectors = ReporterVectors();
    ASSERT_FALSE(vectors.aLines.empty()) << "no known answers were written";
    int nChecked = 0;
    for (const auto& aWords : vectors.aLines) {
        if (aWords.empty())
            continue;
        SCOPED_TRACE(aWords[0] + " " + (aWords.size() > 2 ? aWords[1] + " " + aWords[2] : ""));
        if (aWords[0] == "state" && aWords.size() == 5) {
            BYTE aState[CSERVERLISTREPORTER_STATE_BYTES];
            CServerListReporter::PrepareKeyState((const BYTE*)aWords[1].data(), (int)aWords[1].size(), aState);
            EXPECT_EQ(std::vector<BYTE>(aState, aState + 256), ReporterBytes(aWords[2]));
            EXPECT_EQ((int)aState[256], std::stoi(aWords[3]));
            EXPECT_EQ((int)aState[257], std::stoi(aWords[4]));
        } else if (aWords[0] == "cipher" && aWords.size() == 4) {
            BYTE aState[CSERVERLISTREPORTER_STATE_BYTES];
            CServerListReporter::PrepareKeyState((const BYTE*)aWords[1].data(), (int)aWords[1].size(), aState);
            std::vector<BYTE> aData = ReporterBytes(aWords[2]);
            CServerListReporter::CipherBytes(aData.data(), (int)aData.size(), aState);
            EXPECT_EQ(aData, ReporterBytes(aWords[3]));
        } else if (aWords[0] == "validate" && aWords.size() == 4) {
            const std::vector<BYTE> aChallenge = ReporterBytes(aWords[2]);
            EXPECT_EQ(std::string(CServerListReporter::Validation(aChallenge.data(), aWords[1].c_str()).GetString()),
                      aWords[3]);
        } else if (aWords[0] == "six" && aWords.size() == 6) {
            BYTE aSix[4];
            CServerListReporter::SplitSixBits(ReporterBytes(aWords[1]).data(), aSix);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ((int)aSix[i], std::stoi(aWords[2 + i]));
        } else {
            continue;
        }
        ++nChecked;
    }
    EXPECT_GT(nChecked, 20);
    EXPECT_EQ(CServerListReporter::EncodeSixBits(0), 'A');
    EXPECT_EQ(CServerListReporter::EncodeSixBits(63), '/');
    EXPECT_EQ(CServerListReporter::EncodeSixBits(64), ' ');
    EXPECT_EQ(CServerListReporter::EncodeSixBits(-1), ' ');
}

TEST(CServerListReporter, LimitsAnswersBySourceAndInAll)
{
    CReporterRig rig(TRUE);
    ASSERT_TRUE(rig.reporter.Start());
    // A hundred queries in one second from one source get at most its rate.
    for (int i = 0; i < 100; ++i)
        rig.Answer("\\basic\\", 0x0A000001);
    EXPECT_EQ(rig.aSent.size(), (size_t)CSERVERLISTREPORTER_SOURCE_RATE);
    // Another source is still answered.
    rig.aSent.clear();
    rig.Answer("\\basic\\", 0x0A000002);
    EXPECT_EQ(rig.aSent.size(), 1u);
    // The first source gets its tokens back as the second passes.
    rig.aSent.clear();
    TimingAdvanceHandClock(1000);
    for (int i = 0; i < 100; ++i)
        rig.Answer("\\basic\\", 0x0A000001);
    EXPECT_EQ(rig.aSent.size(), (size_t)CSERVERLISTREPORTER_SOURCE_RATE);
    // Many sources together stop at the total.
    rig.aSent.clear();
    TimingAdvanceHandClock(1000);
    for (DWORD dwSource = 0; dwSource < 200; ++dwSource)
        rig.Answer("\\basic\\", 0x0B000000 + dwSource);
    EXPECT_EQ(rig.aSent.size(), (size_t)CSERVERLISTREPORTER_TOTAL_RATE);
}

TEST(CServerListReporter, AMasterThatDoesNotResolveLeavesReportingOffWithoutHoldingTheLock)
{
    CReporterRig rig;
    TimingUseHandClock(FALSE);
    rig.sMaster = "master.example";
    SocketsHoldLookups(TRUE);
    std::atomic<bool> bDone{false};
    BOOL bStarted = TRUE;
    const auto tStart = std::chrono::steady_clock::now();
    std::thread starter([&] {
        bStarted = rig.reporter.Start();
        bDone = true;
    });
    // A second thread takes the general lock while the lookup waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const BOOL bTaken = rig.csGeneral.TryLock();
    const bool bWhileWaiting = !bDone;
    if (bTaken)
        rig.csGeneral.Unlock();
    starter.join();
    const auto nWaited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart).count();
    SocketsHoldLookups(FALSE);
    EXPECT_TRUE(bTaken);
    EXPECT_TRUE(bWhileWaiting);
    EXPECT_FALSE(bStarted);
    EXPECT_FALSE(rig.reporter.m_bActive);
    EXPECT_FALSE(rig.reporter.m_bWinsockStarted);
    // Ten waits of 300 ms, no more (with room for a loaded machine).
    EXPECT_GE(nWaited, 2900);
    EXPECT_LT(nWaited, 10000);
}

TEST(CServerListReporter, LeavesQueriesWaitingWhileAnotherThreadHoldsTheLock)
{
    CReporterRig rig;
    ASSERT_TRUE(rig.reporter.Start());
    rig.reporter.Service();
    rig.server.Collect();
    std::atomic<bool> bHeld{false}, bRelease{false};
    std::thread holder([&] {
        rig.csGeneral.Lock();
        bHeld = true;
        while (!bRelease)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rig.csGeneral.Unlock();
    });
    while (!bHeld)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rig.server.SendQuery("\\basic\\", rig.nQueryPort);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The update step does not wait for the lock: nothing is read this time.
    EXPECT_TRUE(rig.reporter.Service());
    EXPECT_TRUE(rig.server.Collect(50).empty());
    bRelease = true;
    holder.join();
    rig.reporter.Service();
    const std::vector<std::string> aPackets = rig.server.Collect();
    ASSERT_EQ(aPackets.size(), 1u);
    EXPECT_EQ(aPackets[0], s_aReporterReplies.at(0) + "\\final\\\\queryid\\1.1\n");
}
