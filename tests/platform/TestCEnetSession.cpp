// CEnetSession: the packets it decodes, written by the fixture writer with its faults; the
// listing that finds a host on 127.0.0.1 without learning its password, at a bounded rate; and
// a hostile client of the test's own (bare connections that send what the test writes, and
// connection requests never acknowledged) against the join's deadlines, the room kept for a
// player, the wrong-answer throttle and the sealed frames. Each password costs an
// Argon2id derivation, slow under the sanitizers: the tests use as few as they can.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "fixtures/SessionPacketWriter.h"
#include "platform/CEnetSessionTest.h"
#include "platform/CEnetSessionKeys.h"

namespace {

const char* const ENETSESSIONTEST_GUID = "00112233445566778899aabbccddeeff";
const char* const ENETSESSIONTEST_BLOCK = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

} // namespace

TEST(CEnetSession, DecodesOnlyWellFormedPackets)
{
    const std::string sJoin = std::string("kind join\nguid ") + ENETSESSIONTEST_GUID + "\nname Aria\n";
    const std::string sAnswer = std::string("kind answer\nblock ") + ENETSESSIONTEST_BLOCK + "\n";
    const std::string sReply = std::string("kind reply\nguid ") + ENETSESSIONTEST_GUID + "\nname Tavern\nflags 1\ncounts 2 3\n";
    struct Case {
        const char* pszName;
        std::string sText;
        fixtures::SessionPacketFault fault;
        bool bDecodes;
        BYTE nKind;
    };
    using F = fixtures::SessionPacketFault;
    const Case aCases[] = {
        {"join", sJoin, F::None, true, 'J'},
        {"join cut short", sJoin, F::Short, false, 0},
        {"join with a 33-byte name", sJoin, F::LongName, false, 0},
        // A joiner that names its player once it has seen who is there.
        {"join without a name", std::string("kind join\nguid ") + ENETSESSIONTEST_GUID + "\n", F::None, true, 'J'},
        {"naming", "kind naming\nname Aria\n", F::None, true, 'N'},
        {"naming without a name", "kind naming\n", F::None, false, 0},
        {"naming with a 33-byte name", "kind naming\nname Aria\n", F::LongName, false, 0},
        {"named", "kind named\ncode 1\n", F::None, true, 'Y'},
        {"challenge", std::string("kind challenge\nblock ") + ENETSESSIONTEST_BLOCK + "\npublic " + ENETSESSIONTEST_BLOCK + "\n",
         F::None, true, 'C'},
        {"challenge cut short", std::string("kind challenge\nblock ") + ENETSESSIONTEST_BLOCK + "\n", F::Short, false, 0},
        {"answer", sAnswer, F::None, true, 'A'},
        {"answer to another nonce", sAnswer, F::WrongNonce, true, 'A'},
        {"answer cut short", sAnswer, F::Short, false, 0},
        {"player", "kind player\nid 7\nflags 0x100\nname Host\n", F::None, true, 'P'},
        {"player 0", "kind player\nid 7\nname Host\n", F::DestinationZero, false, 0},
        {"frame", "kind frame\nid 9\npayload hello\n", F::None, true, 'F'},
        {"frame to 0", "kind frame\nid 9\npayload hello\n", F::DestinationZero, false, 0},
        {"frame without a body", "kind frame\nid 9\n", F::None, false, 0},
        {"frame past 1,400 bytes", "kind frame\nid 9\npayload hello\n", F::LongPacket, false, 0},
        {"frame as a relay", "kind frame\nid 9\npayload hello\n", F::SpoofedSender, true, 'G'},
        {"refusal", "kind refuse\ncode 4\n", F::None, true, 'R'},
        {"query", "kind query\n", F::None, true, 'Q'},
        {"reply", sReply, F::None, true, 'S'},
        {"reply with a 200-character name", sReply, F::LongName, false, 0},
        {"reply cut short", sReply, F::Short, false, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::Bytes packet;
        std::string sError;
        ASSERT_TRUE(fixtures::WriteSessionPacket(c.sText, packet, c.fault, &sError)) << sError;
        CEnetSessionPacket decoded;
        EXPECT_EQ(CEnetSessionTest::DecodePacket(packet.data(), (DWORD)packet.size(), decoded) == TRUE, c.bDecodes);
        if (!c.bDecodes)
            continue;
        EXPECT_EQ(decoded.nKind, c.nKind);
        // What decodes encodes back to the same bytes.
        EXPECT_EQ(CEnetSessionTest::EncodePacket(decoded), std::vector<BYTE>(packet.begin(), packet.end()));
    }
    const BYTE aUnknown[] = {'Z', 1, 2, 3};
    CEnetSessionPacket decoded;
    EXPECT_FALSE(CEnetSessionTest::DecodePacket(aUnknown, sizeof(aUnknown), decoded));
    EXPECT_FALSE(CEnetSessionTest::DecodePacket(nullptr, 0, decoded));
}

TEST(CEnetSession, ListingFindsTheHostButNotItsPassword)
{
    // Before the session, which writes it from its thread until it is destroyed.
    std::vector<std::vector<BYTE>> aCaptured;
    CEnetSession host;
    CEnetSessionTest::SetEphemeralPort(host, TRUE);
    CEnetSessionTest::SetCapture(host, &aCaptured);
    ASSERT_TRUE(host.InitializeConnection("", 0, TRUE));
    CDatagramSessionDesc desc;
    desc.sSessionName = "Tavern";
    desc.sPassword = "hunter2-secret";
    desc.nMaxPlayers = 4;
    ASSERT_EQ(host.Open(desc, TRUE, "Host"), CDATAGRAMSESSION_OK);
    EXPECT_FALSE(desc.guidInstance.IsNull());
    DWORD nHostId = 0;
    ASSERT_EQ(host.CreatePlayer("Host", TRUE, nHostId), CDATAGRAMSESSION_OK);
    EXPECT_NE(nHostId, 0u);
    CDatagramSessionDesc read;
    ASSERT_TRUE(host.GetSessionDesc(read));
    EXPECT_TRUE(read.sPassword.IsEmpty()) << "the password does not come back";
    EXPECT_NE(read.dwFlags & CDATAGRAMSESSION_PASSWORDREQUIRED, 0u);

    CEnetSession client;
    ASSERT_TRUE(client.InitializeConnection("127.0.0.1", CEnetSessionTest::GetBoundPort(host), FALSE));
    std::vector<CDatagramSessionInfo> aFound;
    ASSERT_TRUE(client.EnumSessions(3000, FALSE, FALSE, aFound));
    ASSERT_EQ(aFound.size(), 1u);
    EXPECT_STREQ(aFound[0].sName, "Tavern");
    EXPECT_TRUE(aFound[0].guidInstance == desc.guidInstance);
    EXPECT_TRUE(aFound[0].bPasswordRequired);
    EXPECT_EQ(aFound[0].nCurrentPlayers, 1u);
    EXPECT_EQ(aFound[0].nMaxPlayers, 4u);

    // A flood of queries from one address gets the bucket's answers, not one each.
    const auto tStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 40; ++i)
        client.EnumSessions(0, TRUE, FALSE, aFound);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    host.Close();
    ASSERT_FALSE(aCaptured.empty());
    int nReplies = 0;
    for (const auto& a : aCaptured) {
        EXPECT_EQ(std::string(a.begin(), a.end()).find("hunter2"), std::string::npos);
        nReplies += a.size() >= 4 && std::string(a.begin(), a.begin() + 4) == "VKRS" ? 1 : 0;
    }
    EXPECT_LE(nReplies, 1 + CENETSESSION_LISTING_SOURCE_RATE * (1 + (int)dSeconds) + 1);
}

namespace {

// Waits, within a bound, until the condition holds.
bool EnetSessionTestWait(const std::function<bool()>& fnDone, DWORD dwTimeoutMs)
{
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeoutMs);
    while (std::chrono::steady_clock::now() < tEnd) {
        if (fnDone())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return fnDone();
}

// A host on an ephemeral port of 127.0.0.1 with its player.
struct CEnetSessionTestHost {
    CEnetSession session;
    CDatagramSessionDesc desc;
    explicit CEnetSessionTestHost(const char* pszPassword)
    {
        CEnetSessionTest::SetEphemeralPort(session, TRUE);
        CEnetSessionTest::SetLinkTimeout(session, 1000);
        EXPECT_TRUE(session.InitializeConnection("", 0, TRUE));
        desc.sSessionName = "Tavern";
        desc.sPassword = pszPassword;
        desc.nMaxPlayers = 6;
        EXPECT_EQ(session.Open(desc, TRUE, "Host"), CDATAGRAMSESSION_OK);
        EXPECT_TRUE(desc.sPassword.IsEmpty()) << "the clear password is wiped once derived";
        DWORD nId = 0;
        EXPECT_EQ(session.CreatePlayer("Host", TRUE, nId), CDATAGRAMSESSION_OK);
    }
    WORD Port() const { return CEnetSessionTest::GetBoundPort(session); }
};

// Lists the host and joins it as sName; Open's result code.
int EnetSessionTestJoin(CEnetSession& client, WORD nPort, const char* pszName, const char* pszPassword)
{
    if (!client.InitializeConnection("127.0.0.1", nPort, FALSE))
        return -1;
    std::vector<CDatagramSessionInfo> aFound;
    if (!EnetSessionTestWait([&] { return client.EnumSessions(50, FALSE, FALSE, aFound) && !aFound.empty(); }, 10000))
        return -2;
    CDatagramSessionDesc desc;
    desc.guidInstance = aFound[0].guidInstance;
    desc.sPassword = pszPassword;
    return client.Open(desc, FALSE, pszName);
}

// The first packet the bare client gets, within a bound; empty when none came.
std::vector<BYTE> EnetSessionTestNext(CEnetSession& bare)
{
    std::vector<BYTE> a;
    EnetSessionTestWait([&] { return CEnetSessionTest::ReceiveServicePacket(bare, a) == TRUE; }, 5000);
    return a;
}

std::vector<BYTE> EnetSessionTestJoinPacket(const CDatagramSessionGuid& guid, const char* pszName)
{
    CEnetSessionPacket join;
    join.nKind = 'J';
    join.nVersion = CENETSESSION_VERSION;
    join.guid = guid;
    join.sName = pszName;
    join.aPublic[0] = 9; // any key: these joins never get so far as to use it
    return CEnetSessionTest::EncodePacket(join);
}

} // namespace

TEST(CEnetSession, IdleConnectionsDoNotKeepAPlayerOut)
{
    CEnetSessionTestHost host("s3cret-Pass");
    // Bare connections that never join, and one that stops at its challenge with the name the
    // player wants: together more than the host has connections for.
    // The oldest give way to newcomers, so the one held at its challenge comes last.
    std::vector<std::unique_ptr<CEnetSession>> apIdle;
    for (int i = 0; i < 16; ++i) {
        apIdle.push_back(std::make_unique<CEnetSession>());
        ASSERT_TRUE(CEnetSessionTest::ConnectBare(*apIdle.back(), "127.0.0.1", host.Port()));
    }
    EXPECT_TRUE(EnetSessionTestWait([&] {
        int nConnected = 0;
        for (auto& p : apIdle)
            nConnected += CEnetSessionTest::GetBareConnected(*p) ? 1 : 0;
        return nConnected >= 14;
    }, 5000));
    apIdle.push_back(std::make_unique<CEnetSession>());
    CEnetSession& held = *apIdle.back();
    ASSERT_TRUE(CEnetSessionTest::ConnectBare(held, "127.0.0.1", host.Port()));
    ASSERT_TRUE(EnetSessionTestWait([&] { return CEnetSessionTest::GetBareConnected(held) == TRUE; }, 5000));
    ASSERT_TRUE(
        CEnetSessionTest::SendServicePacket(held, EnetSessionTestJoinPacket(host.desc.guidInstance, "Aria"), TRUE));
    const std::vector<BYTE> aChallenge = EnetSessionTestNext(held);
    ASSERT_FALSE(aChallenge.empty());
    EXPECT_EQ(aChallenge[0], 'C');

    // The player connects, proves the password and gets the name the held challenge asked for.
    CEnetSession player;
    EXPECT_EQ(EnetSessionTestJoin(player, host.Port(), "Aria", "s3cret-Pass"), CDATAGRAMSESSION_OK);
    std::vector<CDatagramPlayer> aPlayers;
    ASSERT_TRUE(host.session.EnumPlayers(aPlayers));
    EXPECT_EQ(aPlayers.size(), 2u);

    // Every unfinished join is dropped by its deadline.
    EXPECT_TRUE(EnetSessionTestWait([&] {
        for (auto& p : apIdle)
            if (CEnetSessionTest::GetBareConnected(*p))
                return false;
        return true;
    }, CENETSESSION_JOIN_STAGE_MS * 3));
    for (auto& p : apIdle)
        p->Close();
    player.Close();
}

// A host that dies (a killed process says nothing) is seen gone by its client at its link's
// time-out, and one that lives on is never seen gone while it sends nothing of its own: the
// connections keep themselves alive. Both sides keep the time-outs they have in play.
TEST(CEnetSession, AClientSeesADeadHostGoneAtTheLinksTimeOut)
{
    struct Case {
        const char* pszName;
        bool bHostDies;
    };
    for (const Case c : {Case{"the host dies", true}, Case{"the host lives on, silent", false}}) {
        SCOPED_TRACE(c.pszName);
        CEnetSession host;
        CEnetSessionTest::SetEphemeralPort(host, TRUE);
        ASSERT_TRUE(host.InitializeConnection("", 0, TRUE));
        CDatagramSessionDesc desc;
        desc.sSessionName = "Tavern";
        desc.nMaxPlayers = 6;
        ASSERT_EQ(host.Open(desc, TRUE, "Host"), CDATAGRAMSESSION_OK);
        DWORD nHostId = 0;
        ASSERT_EQ(host.CreatePlayer("Host", TRUE, nHostId), CDATAGRAMSESSION_OK);
        CEnetSession client;
        ASSERT_EQ(EnetSessionTestJoin(client, CEnetSessionTest::GetBoundPort(host), "Aria", ""), CDATAGRAMSESSION_OK);
        const auto lost = [&client] {
            DWORD nFrom = 0;
            std::vector<BYTE> a;
            while (client.Receive(nFrom, a))
                if (nFrom == 0 && a.size() >= 4 && a[0] == (BYTE)CDATAGRAMSESSION_SYS_SESSIONLOST && a[1] == 0)
                    return true;
            return false;
        };
        if (c.bHostDies)
            CEnetSessionTest::Vanish(host);
        const auto tStart = std::chrono::steady_clock::now();
        // Past the longest time-out with a second to spare: ENet's own would take five and more.
        const bool bLost = EnetSessionTestWait(lost, CENETSESSION_LINK_TIMEOUT_MAX_MS + 1000);
        const long long nMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart).count();
        EXPECT_EQ(bLost, c.bHostDies) << "after " << nMs << " ms";
        client.Close();
        host.Close();
    }
}

namespace {

// A hostile machine's work, done every dwEveryMs on a thread of its own until the test stops
// it or nRounds are done: bounded whatever the host does.
class CEnetSessionTestAttack {
public:
    CEnetSessionTestAttack(int nRounds, DWORD dwEveryMs, std::function<void()> fnRound)
        : m_thread([=] {
              for (int i = 0; i < nRounds && !m_bStop; ++i) {
                  fnRound();
                  for (DWORD dwSlept = 0; dwSlept < dwEveryMs && !m_bStop; dwSlept += 2)
                      std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }
    ~CEnetSessionTestAttack() { Stop(); }
    void Stop()
    {
        m_bStop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// The log of the host is standard error: what an attack makes it write, for a bound on it.
constexpr size_t ENETSESSIONTEST_LOG_BOUND = 100 * 1024;
constexpr DWORD ENETSESSIONTEST_JOIN_MS = 2000;

} // namespace

TEST(CEnetSession, HalfOpenConnectionsDoNotKeepAPlayerOut)
{
    // Connection requests whose answers are never acknowledged, as from spoofed addresses:
    // sixteen fill every place the host has.
    struct Case {
        const char* pszName;
        int nRounds;
        DWORD dwEveryMs;
    };
    const Case aCases[] = {
        {"sixteen sent once", 1, 0},
        {"sixteen renewed from new ports every 2 s", 8, 2000},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEnetSessionTestHost host("s3cret-Pass");
        testing::internal::CaptureStderr();
        std::vector<std::unique_ptr<CEnetSession>> apRequests;
        std::mutex csRequests;
        CEnetSessionTestAttack attack(c.nRounds, c.dwEveryMs, [&] {
            auto pRequests = std::make_unique<CEnetSession>();
            EXPECT_TRUE(CEnetSessionTest::SendConnectRequests(*pRequests, "127.0.0.1", host.Port(), 16));
            std::lock_guard<std::mutex> lock(csRequests);
            apRequests.push_back(std::move(pRequests));
        });
        EXPECT_TRUE(
            EnetSessionTestWait([&] { return CEnetSessionTest::GetConnectionsHeld(host.session) == 16; }, 5000));

        CEnetSession player;
        EXPECT_EQ(EnetSessionTestJoin(player, host.Port(), "Aria", "s3cret-Pass"), CDATAGRAMSESSION_OK);
        EXPECT_LT(CEnetSessionTest::GetLastJoinMs(player), ENETSESSIONTEST_JOIN_MS);
        attack.Stop();
        std::vector<CDatagramPlayer> aPlayers;
        ASSERT_TRUE(host.session.EnumPlayers(aPlayers));
        EXPECT_EQ(aPlayers.size(), 2u);
        // Once the requests stop, what is left of them is gone by its deadline.
        EXPECT_TRUE(EnetSessionTestWait([&] { return CEnetSessionTest::GetConnectionsHeld(host.session) == 1; },
                                        CENETSESSION_HANDSHAKE_MS * 3));
        player.Close();
        for (auto& p : apRequests)
            p->Close();
        const std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_LT(sLog.size(), ENETSESSIONTEST_LOG_BOUND);
        EXPECT_NE(sLog.find("half-open connections dropped"), std::string::npos) << sLog;
    }
}

TEST(CEnetSession, JoinsHeldAtTheChallengeDoNotDelayAPlayer)
{
    // Connections that join and never answer the challenge, each opened again as soon as the
    // host drops it: from the player's own address, and more than the host has places for
    // from another machine (another loopback address).
    struct Case {
        const char* pszName;
        int nHeld;
        const char* pszFrom;
    };
    const Case aCases[] = {
        {"fourteen from the player's address", 14, ""},
        {"thirty from another address", 30, "127.0.0.2"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEnetSessionTestHost host("s3cret-Pass");
        testing::internal::CaptureStderr();
        std::vector<std::unique_ptr<CEnetSession>> apHeld(c.nHeld);
        std::vector<int> anStage(c.nHeld, 0); // 0 to open, 1 connecting, 2 held at the challenge
        std::vector<DWORD> anRounds(c.nHeld, 0);
        const std::vector<BYTE> aJoin = EnetSessionTestJoinPacket(host.desc.guidInstance, "Guesser");
        std::atomic<int> nHeldNow{0};
        CEnetSessionTestAttack attack(15000, 1, [&] {
            int nHeld = 0;
            for (int i = 0; i < c.nHeld; ++i) {
                CEnetSession* pHeld = apHeld[i].get();
                if (anStage[i] == 0) {
                    apHeld[i] = std::make_unique<CEnetSession>();
                    anStage[i] = CEnetSessionTest::ConnectBare(*apHeld[i], "127.0.0.1", host.Port(), c.pszFrom) ? 1 : 0;
                    anRounds[i] = 0;
                } else if (anStage[i] == 1 && CEnetSessionTest::GetBareConnected(*pHeld)) {
                    anStage[i] = CEnetSessionTest::SendServicePacket(*pHeld, aJoin, TRUE) ? 2 : 0;
                } else if (anStage[i] == 1 && ++anRounds[i] > 1000) {
                    anStage[i] = 0; // never connected: the host had no place
                } else if (anStage[i] == 2 && !CEnetSessionTest::GetBareConnected(*pHeld)) {
                    anStage[i] = 0;
                }
                nHeld += anStage[i] == 2 ? 1 : 0;
            }
            nHeldNow = nHeld;
        });
        EXPECT_TRUE(EnetSessionTestWait([&] { return nHeldNow >= std::min(c.nHeld, 14); }, 10000));

        CEnetSession player;
        EXPECT_EQ(EnetSessionTestJoin(player, host.Port(), "Aria", "s3cret-Pass"), CDATAGRAMSESSION_OK);
        EXPECT_LT(CEnetSessionTest::GetLastJoinMs(player), ENETSESSIONTEST_JOIN_MS);
        std::vector<CDatagramPlayer> aPlayers;
        ASSERT_TRUE(host.session.EnumPlayers(aPlayers));
        EXPECT_EQ(aPlayers.size(), 2u);
        attack.Stop();
        player.Close();
        for (auto& p : apHeld)
            if (p != nullptr)
                p->Close();
        const std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_LT(sLog.size(), ENETSESSIONTEST_LOG_BOUND);
    }
}

TEST(CEnetSession, ThrottlesWrongAnswersPerAddress)
{
    // Without a password the right answer is a MAC under the zero key; the test's answers are
    // wrong either way, and no derivation is needed.
    CEnetSessionTestHost host("");
    for (DWORD nTry = 0; nTry <= CENETSESSION_WRONG_ANSWERS; ++nTry) {
        SCOPED_TRACE(nTry);
        CEnetSession bare;
        ASSERT_TRUE(CEnetSessionTest::ConnectBare(bare, "127.0.0.1", host.Port()));
        ASSERT_TRUE(EnetSessionTestWait([&] { return CEnetSessionTest::GetBareConnected(bare) == TRUE; }, 5000));
        ASSERT_TRUE(CEnetSessionTest::SendServicePacket(
            bare, EnetSessionTestJoinPacket(host.desc.guidInstance, "Guesser"), TRUE));
        std::vector<BYTE> aFirst = EnetSessionTestNext(bare);
        ASSERT_FALSE(aFirst.empty());
        CEnetSessionPacket first;
        ASSERT_TRUE(CEnetSessionTest::DecodePacket(aFirst.data(), (DWORD)aFirst.size(), first));
        if (nTry == CENETSESSION_WRONG_ANSWERS) {
            // Past the limit the address is refused at once, without a challenge to answer.
            EXPECT_EQ(first.nKind, 'R');
            EXPECT_EQ(first.nCode, CDATAGRAMSESSION_TOO_MANY_TRIES);
            break;
        }
        ASSERT_EQ(first.nKind, 'C');
        CEnetSessionPacket answer;
        answer.nKind = 'A';
        answer.aBlock[0] = (BYTE)nTry;
        ASSERT_TRUE(CEnetSessionTest::SendServicePacket(bare, CEnetSessionTest::EncodePacket(answer), TRUE));
        std::vector<BYTE> aRefusal = EnetSessionTestNext(bare);
        CEnetSessionPacket refusal;
        ASSERT_TRUE(CEnetSessionTest::DecodePacket(aRefusal.data(), (DWORD)aRefusal.size(), refusal));
        EXPECT_EQ(refusal.nKind, 'R');
        EXPECT_EQ(refusal.nCode, CDATAGRAMSESSION_WRONG_PASSWORD);
        bare.Close();
    }
}

TEST(CEnetSession, DropsFramesThatFailTheirSeal)
{
    CEnetSessionTestHost host("");
    CEnetSession aria;
    ASSERT_EQ(EnetSessionTestJoin(aria, host.Port(), "Aria", ""), CDATAGRAMSESSION_OK);
    DWORD nAria = 0;
    ASSERT_EQ(aria.CreatePlayer("Aria", FALSE, nAria), CDATAGRAMSESSION_OK);
    std::vector<CDatagramPlayer> aPlayers;
    ASSERT_TRUE(aria.EnumPlayers(aPlayers));
    DWORD nHostId = 0;
    for (const CDatagramPlayer& p : aPlayers)
        if ((p.dwFlags & CDATAGRAMSESSION_PLAYER_SERVER) != 0)
            nHostId = p.nId;
    ASSERT_NE(nHostId, 0u);
    const BYTE aBody[] = {'h', 'i'};
    CEnetSessionPacket frame;
    frame.nKind = 'F';
    frame.nId = nHostId;
    frame.pPayload = aBody;
    frame.nPayload = sizeof(aBody);
    const std::vector<BYTE> aPlain = CEnetSessionTest::EncodePacket(frame);
    // A sealed packet with a forged tag, one with a flipped body, and the frame unsealed, as a
    // machine on the path that spoofs Aria's address would send them.
    std::vector<BYTE> aForged = {CENETSESSIONKEYS_SEALED_KIND, 0, 0, 0, 0, 0, 0, 0, 0};
    aForged.insert(aForged.end(), aPlain.begin(), aPlain.end());
    aForged.resize(aForged.size() + 16, 0xA5);
    const DWORD nDroppedBefore = CEnetSessionTest::GetDroppedFrames(host.session);
    ASSERT_TRUE(CEnetSessionTest::SendServicePacket(aria, aForged, TRUE, FALSE));
    ASSERT_TRUE(CEnetSessionTest::SendServicePacket(aria, aPlain, TRUE, FALSE));
    EXPECT_TRUE(EnetSessionTestWait(
        [&] { return CEnetSessionTest::GetDroppedFrames(host.session) >= nDroppedBefore + 2; }, 5000));
    DWORD nFrom = 0;
    std::vector<BYTE> aData;
    while (host.session.Receive(nFrom, aData))
        EXPECT_NE(nFrom, nAria) << "nothing unsealed or forged is read";
    // The same frame sealed with Aria's keys arrives as hers.
    ASSERT_TRUE(CEnetSessionTest::SendServicePacket(aria, aPlain, TRUE, TRUE));
    ASSERT_TRUE(EnetSessionTestWait([&] {
        while (host.session.Receive(nFrom, aData))
            if (nFrom == nAria)
                return true;
        return false;
    }, 5000));
    EXPECT_EQ(aData, std::vector<BYTE>(aBody, aBody + sizeof(aBody)));
    aria.Close();
}

TEST(CEnetSessionKeys, OpensOnlyAuthenticFreshPackets)
{
    BYTE aSeedHost[CENETSESSIONKEYS_SEED_BYTES] = {1};
    BYTE aSeedJoiner[CENETSESSIONKEYS_SEED_BYTES] = {2};
    const BYTE aPasswordKey[CENETSESSIONKEYS_KEY_BYTES] = {7};
    const BYTE aOtherKey[CENETSESSIONKEYS_KEY_BYTES] = {8};
    struct Case {
        const char* pszName;
        std::function<std::vector<BYTE>(std::vector<std::vector<BYTE>>&)> fnPick; // from packets 0..69 sealed
        bool bOpens;
    };
    const Case aCases[] = {
        {"the next packet", [](auto& a) { return a[0]; }, true},
        {"a flipped body byte", [](auto& a) { a[0][12] ^= 1; return a[0]; }, false},
        {"a flipped counter", [](auto& a) { a[0][1] ^= 1; return a[0]; }, false},
        {"a flipped tag", [](auto& a) { a[0].back() ^= 1; return a[0]; }, false},
        {"cut short", [](auto& a) { a[0].resize(CENETSESSIONKEYS_OVERHEAD - 1); return a[0]; }, false},
        {"another kind", [](auto& a) { a[0][0] = 'F'; return a[0]; }, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEnetSessionKeys host;
        CEnetSessionKeys joiner;
        host.MakeExchangeKeys(aSeedHost);
        joiner.MakeExchangeKeys(aSeedJoiner);
        const std::vector<BYTE> aHostPublic(host.GetPublic(), host.GetPublic() + CENETSESSIONKEYS_PUBLIC_BYTES);
        ASSERT_TRUE(host.Agree(TRUE, joiner.GetPublic(), aPasswordKey));
        ASSERT_TRUE(joiner.Agree(FALSE, aHostPublic.data(), aPasswordKey));
        std::vector<std::vector<BYTE>> aSealed;
        const BYTE aText[] = {'G', 1, 0, 0, 0, 'x'};
        aSealed.push_back(joiner.Seal(aText, sizeof(aText)));
        std::vector<BYTE> aOpened;
        const std::vector<BYTE> aPicked = c.fnPick(aSealed);
        EXPECT_EQ(host.Open(aPicked.data(), (DWORD)aPicked.size(), aOpened) == TRUE, c.bOpens);
        if (c.bOpens)
            EXPECT_EQ(aOpened, std::vector<BYTE>(aText, aText + sizeof(aText)));
    }

    // Out of order within the window opens once; a replay or one older than the window does not.
    // Keys mixed with another password's key open nothing.
    CEnetSessionKeys host;
    CEnetSessionKeys joiner;
    CEnetSessionKeys stranger;
    host.MakeExchangeKeys(aSeedHost);
    joiner.MakeExchangeKeys(aSeedJoiner);
    stranger.MakeExchangeKeys(aSeedHost);
    const std::vector<BYTE> aHostPublic(host.GetPublic(), host.GetPublic() + CENETSESSIONKEYS_PUBLIC_BYTES);
    ASSERT_TRUE(stranger.Agree(TRUE, joiner.GetPublic(), aOtherKey));
    ASSERT_TRUE(host.Agree(TRUE, joiner.GetPublic(), aPasswordKey));
    ASSERT_TRUE(joiner.Agree(FALSE, aHostPublic.data(), aPasswordKey));
    std::vector<std::vector<BYTE>> aSealed;
    for (int i = 0; i < 70; ++i) {
        const BYTE n = (BYTE)i;
        aSealed.push_back(joiner.Seal(&n, 1));
    }
    std::vector<BYTE> aOpened;
    EXPECT_FALSE(stranger.Open(aSealed[0].data(), (DWORD)aSealed[0].size(), aOpened));
    EXPECT_TRUE(host.Open(aSealed[3].data(), (DWORD)aSealed[3].size(), aOpened));
    EXPECT_TRUE(host.Open(aSealed[1].data(), (DWORD)aSealed[1].size(), aOpened));
    EXPECT_FALSE(host.Open(aSealed[1].data(), (DWORD)aSealed[1].size(), aOpened)) << "replayed";
    EXPECT_FALSE(host.Open(aSealed[3].data(), (DWORD)aSealed[3].size(), aOpened)) << "replayed";
    EXPECT_TRUE(host.Open(aSealed[69].data(), (DWORD)aSealed[69].size(), aOpened));
    EXPECT_TRUE(host.Open(aSealed[5].data(), (DWORD)aSealed[5].size(), aOpened)) << "64 behind";
    EXPECT_FALSE(host.Open(aSealed[4].data(), (DWORD)aSealed[4].size(), aOpened)) << "past the window";
    EXPECT_FALSE(host.Open(aSealed[69].data(), (DWORD)aSealed[69].size(), aOpened)) << "replayed";
    EXPECT_EQ(aOpened, std::vector<BYTE>(1, 5));
}
