// CNetwork's sessions: listing, hosting and joining on the session service on ENet over
// 127.0.0.1 (ephemeral ports, link time-outs shortened), the players kept in the slots, kicks,
// lost peers and the host's player limit. The listing's bookkeeping and the removed-player list
// are shown on a service of the test's own, which answers what the test tells it.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "fixtures/NetworkFrameWriter.h"
#include "platform/CEnetSessionTest.h"
#include "sarnic/network/CNetwork.h"
#include "support/NetworkPair.h"
#include "support/ThreadSanitizer.h"

namespace {

constexpr DWORD SESSIONTEST_LINK_TIMEOUT_MS = 1000;

// A service that lists, describes and enumerates what the test put into it.
class CScriptedSessionService : public CDatagramSession {
public:
    std::vector<CDatagramSessionInfo> aSessions;
    std::vector<CDatagramPlayer> aPlayers;
    CDatagramSessionDesc desc;
    BOOL Send(DWORD, DWORD, const BYTE*, DWORD) override { return FALSE; }
    BOOL Receive(DWORD&, std::vector<BYTE>&) override { return FALSE; }
    BOOL InitializeConnection(const CString&, WORD, BOOL) override { return TRUE; }
    BOOL EnumSessions(DWORD, BOOL, BOOL, std::vector<CDatagramSessionInfo>& aFound) override
    {
        aFound = aSessions;
        return TRUE;
    }
    int Open(CDatagramSessionDesc&, BOOL, const CString&) override { return CDATAGRAMSESSION_OK; }
    int CreatePlayer(const CString&, BOOL, DWORD& nId) override
    {
        nId = 0x51;
        return CDATAGRAMSESSION_OK;
    }
    BOOL EnumPlayers(std::vector<CDatagramPlayer>& a) override
    {
        a = aPlayers;
        return TRUE;
    }
    BOOL GetSessionDesc(CDatagramSessionDesc& d) override
    {
        d = desc;
        return TRUE;
    }
    BOOL SetSessionDesc(const CDatagramSessionDesc& d) override
    {
        desc.nMaxPlayers = d.nMaxPlayers;
        return TRUE;
    }
};

CDatagramSessionInfo SessionTestInfo(int n)
{
    CDatagramSessionInfo info;
    info.sName = CString("Session ") + CString(std::to_string(n));
    info.guidInstance.aBytes[0] = (BYTE)n;
    info.guidInstance.aBytes[1] = (BYTE)(n >> 8);
    info.guidInstance.aBytes[15] = 0x5A;
    return info;
}

// One machine of a session on 127.0.0.1: its network object, the ENet service it made, the
// notice texts it was given and the players the application heard of.
struct CSessionMachine {
    CEnetSession* pService = nullptr;
    WORD nPort = 0;
    std::vector<std::vector<BYTE>> aCaptured;
    std::vector<DWORD> aVisible;
    std::vector<DWORD> aLeft;
    int nLost = 0;
    // Last, so that it goes first: its service thread writes the captures and the lists above
    // until it is stopped.
    std::unique_ptr<CNetwork> pNetwork = std::make_unique<CNetwork>();

    CSessionMachine(const CSessionMachine&) = delete;
    CSessionMachine& operator=(const CSessionMachine&) = delete;
    explicit CSessionMachine(WORD nHostPort)
    {
        nPort = nHostPort;
        CNetwork& network = *pNetwork;
        network.m_fnCreateService = [this] {
            auto p = std::make_unique<CEnetSession>();
            CEnetSessionTest::SetEphemeralPort(*p, TRUE);
            CEnetSessionTest::SetLinkTimeout(*p, SESSIONTEST_LINK_TIMEOUT_MS);
            CEnetSessionTest::SetCapture(*p, &aCaptured);
            pService = p.get();
            return std::unique_ptr<CDatagramSession>(std::move(p));
        };
        network.m_fnGetPort = [this] { return nPort; };
        network.m_fnSessionOpened = [](CString& sJoined, CString& sRemoved, CString& sLeft) {
            sJoined = "joined";
            sRemoved = "was removed";
            sLeft = "left";
        };
        network.m_fnSessionLost = [this] { ++nLost; };
        network.m_fnPlayerVisible = [this](DWORD nId) { aVisible.push_back(nId); };
        network.m_fnPlayerLeave = [this](DWORD nId) { aLeft.push_back(nId); };
        network.m_dwLostWaitMs = 0;
        EXPECT_TRUE(network.EnumerateServiceProviders());
        EXPECT_TRUE(network.SelectServiceProvider(1));
    }
    CNetwork& Net() { return *pNetwork; }

    BOOL Host(const CString& sName, const CString& sPassword)
    {
        CNetwork& network = Net();
        network.SetTCPIPAddress("");
        if (!network.InitializeConnection(TRUE))
            return FALSE;
        network.SetSessionName("Tavern");
        if (!sPassword.IsEmpty())
            network.SetSessionPassword(sPassword);
        network.SetPlayerName(sName);
        int nError = -1;
        if (!network.CreateSession() || !network.CreatePlayer(nError))
            return FALSE;
        nPort = CEnetSessionTest::GetBoundPort(*pService);
        return TRUE;
    }

    // Lists 127.0.0.1 until the host answers and selects its session.
    BOOL List(WORD nHostPort)
    {
        CNetwork& network = Net();
        nPort = nHostPort;
        network.SetTCPIPAddress("127.0.0.1");
        if (!network.InitializeConnection(FALSE))
            return FALSE;
        // As long as a loaded machine needs for the host's answer, within a bound.
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (network.GetNumSessions() == 0 && std::chrono::steady_clock::now() < tEnd) {
            network.EnumerateSessions(TRUE, FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        network.EnumerateSessions(FALSE, TRUE);
        return network.SelectSession(0);
    }
    // Lists, then joins; JoinSession's or CreatePlayer's error, -2 when nothing was listed.
    int Join(WORD nHostPort, const CString& sName, const CString& sPassword)
    {
        return List(nHostPort) ? JoinListed(sName, sPassword) : -2;
    }
    int JoinListed(const CString& sName, const CString& sPassword)
    {
        CNetwork& network = Net();
        network.SetPlayerName(sName);
        if (!sPassword.IsEmpty())
            network.SetSessionPassword(sPassword);
        int nError = -1;
        if (!network.JoinSession(nError))
            return nError;
        if (!network.CreatePlayer(nError))
            return nError;
        return 0;
    }

    int Occupied()
    {
        int n = 0;
        for (int nSlot = 0; nSlot < CNetwork::MAX_PLAYERS; ++nSlot)
            n += Net().GetRawPlayerID(nSlot) != 0 ? 1 : 0;
        return n;
    }
};

// Runs every machine's network step until the condition holds; FALSE after the time-out.
bool SessionTestPump(const std::vector<CSessionMachine*>& apMachines, const std::function<bool()>& fnDone,
               DWORD dwTimeoutMs = 5000)
{
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeoutMs);
    while (std::chrono::steady_clock::now() < tEnd) {
        for (CSessionMachine* p : apMachines)
            p->Net().UpdateWindows();
        if (fnDone())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The notices waiting in the machine's system window, as texts after their length byte.
std::vector<std::string> SessionTestNotices(CNetwork& network)
{
    std::vector<std::string> aNotices;
    int nSender = 0;
    int nAddressee = 0;
    DWORD nSize = 0;
    while (BYTE* p = network.FetchMessage(nSender, nAddressee, nSize)) {
        if (nSender == -1 && nSize > 0)
            aNotices.emplace_back((const char*)p + 1, nSize - 1);
        delete[] p;
    }
    return aNotices;
}

// The network's next service is a scripted one, handed over when the network makes it; the
// service.
CScriptedSessionService* SessionTestScripted(CNetwork& network)
{
    auto pHeld = std::make_shared<std::unique_ptr<CScriptedSessionService>>(std::make_unique<CScriptedSessionService>());
    CScriptedSessionService* pService = pHeld->get();
    network.m_fnCreateService = [pHeld] { return std::unique_ptr<CDatagramSession>(std::move(*pHeld)); };
    return pService;
}

bool SessionTestHas(const std::vector<std::string>& a, const std::string& s)
{
    return std::find(a.begin(), a.end(), s) != a.end();
}

} // namespace

TEST(CNetwork, ListsSessionsKeepingTheFirst64AndTheSelectionByGuid)
{
    CNetwork network;
    CScriptedSessionService* pService = SessionTestScripted(network);
    ASSERT_TRUE(network.EnumerateServiceProviders());
    ASSERT_TRUE(network.SelectServiceProvider(1));
    ASSERT_TRUE(network.InitializeConnection(FALSE));
    for (int n = 0; n < 70; ++n)
        pService->aSessions.push_back(SessionTestInfo(n));
    pService->aSessions[5].bPasswordRequired = TRUE;
    ASSERT_TRUE(network.EnumerateSessions(TRUE, FALSE));
    EXPECT_EQ(network.GetNumSessions(), CNetwork::MAX_SESSIONS);
    CString sName;
    EXPECT_TRUE(network.GetSessionName(63, sName));
    EXPECT_STREQ(sName, "Session 63");
    EXPECT_FALSE(network.GetSessionName(64, sName));
    EXPECT_FALSE(network.GetSessionPasswordRequired()) << "nothing selected";

    ASSERT_TRUE(network.SelectSession(5));
    EXPECT_TRUE(network.GetSessionPasswordRequired());
    // A new listing in another order finds the selection again by its GUID...
    std::rotate(pService->aSessions.begin(), pService->aSessions.begin() + 3, pService->aSessions.end());
    ASSERT_TRUE(network.EnumerateSessions(FALSE, FALSE));
    EXPECT_TRUE(network.GetSessionSelected());
    EXPECT_EQ(network.GetSelectedSession(), 2);
    // ...and drops it when the session is gone.
    pService->aSessions.erase(pService->aSessions.begin() + 2);
    ASSERT_TRUE(network.EnumerateSessions(FALSE, FALSE));
    EXPECT_FALSE(network.GetSessionSelected());
    EXPECT_EQ(network.GetSelectedSession(), -1);
}

TEST(CNetwork, KeepsAKickedPlayerOutUntilTheSessionEnds)
{
    CNetwork network;
    CScriptedSessionService* pService = SessionTestScripted(network);
    ASSERT_TRUE(network.EnumerateServiceProviders());
    ASSERT_TRUE(network.SelectServiceProvider(1));
    ASSERT_TRUE(network.InitializeConnection(TRUE));
    network.SetSessionName("Tavern");
    network.SetPlayerName("Host");
    int nError = -1;
    ASSERT_TRUE(network.CreateSession());
    ASSERT_TRUE(network.CreatePlayer(nError));
    pService->aPlayers = {{0x51, "Host", CDATAGRAMSESSION_PLAYER_SERVER}, {0x77, "Rogue", 0}, {0x78, "Bard", 0}};
    network.RefreshPlayers(TRUE);
    ASSERT_EQ(network.FindPlayerLocationByID(0x77, TRUE), 1);

    ASSERT_TRUE(network.KickPlayer(0x77, FALSE));
    EXPECT_EQ(network.FindPlayerLocationByID(0x77, TRUE), -1);
    network.RefreshPlayers(TRUE);
    network.RefreshPlayers(FALSE);
    EXPECT_EQ(network.FindPlayerLocationByID(0x77, TRUE), -1) << "refreshes keep it out";
    std::vector<BYTE> aCreate = {0x03, 0, 0, 0, 0x77, 0, 0, 0, 0, 0, 0, 0, 5, 'R', 'o', 'g', 'u', 'e'};
    network.HandleSystemMessage(aCreate.data(), (DWORD)aCreate.size());
    EXPECT_EQ(network.FindPlayerLocationByID(0x77, TRUE), -1) << "so does a new announcement";
    EXPECT_GE(network.FindPlayerLocationByID(0x78, TRUE), 0);

    // More kicks than there are slots in a session all stay listed.
    for (DWORD nId = 0x100; nId < 0x108; ++nId) {
        ASSERT_TRUE(network.AddPlayer(nId, "Extra", FALSE, TRUE));
        ASSERT_TRUE(network.KickPlayer(nId, TRUE));
    }
    EXPECT_EQ(network.GetRemovedPlayers().size(), 9u);

    // Once the service destroys the player the entry is free.
    std::vector<BYTE> aDestroy = {0x05, 0, 0, 0, 0x77, 0, 0, 0};
    network.HandleSystemMessage(aDestroy.data(), (DWORD)aDestroy.size());
    EXPECT_FALSE(network.IsPlayerRemoved(0x77));
    network.CloseSession(TRUE);
    EXPECT_TRUE(network.GetRemovedPlayers().empty()) << "the list belongs to the session";
}

TEST(CNetwork, NoticesAndNamesKeepTheirLengths)
{
    CNetwork network;
    network.m_nServiceProvider = 0;
    network.m_fnSessionOpened = [](CString& sJoined, CString&, CString&) { sJoined = CString('x', 300); };
    network.StartSession(TRUE);
    network.m_nLocalPlayerId = 1;
    const CString sLong('n', 40);
    ASSERT_TRUE(network.AddPlayer(9, sLong, FALSE, TRUE));
    CString sName;
    network.GetRawPlayerName(0, sName);
    EXPECT_EQ(sName.GetLength(), CNetwork::MAX_PLAYER_NAME);
    std::vector<BYTE> aCreate = {0x03, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0, 0, 0, 3, 'A', 'b', 'e'};
    network.HandleSystemMessage(aCreate.data(), (DWORD)aCreate.size());
    int nSender = 0;
    int nAddressee = 0;
    DWORD nSize = 0;
    BYTE* p = network.FetchMessage(nSender, nAddressee, nSize);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nSender, -1);
    EXPECT_EQ(nSize, 256u);
    EXPECT_EQ(p[0], 255) << "the length byte tells the truth";
    EXPECT_EQ(std::string((const char*)p + 1, 6), "Abe: x");
    delete[] p;
}

TEST(CNetwork, NullProviderHostsWithMadeUpPlayers)
{
    CNetwork network;
    ASSERT_TRUE(network.EnumerateServiceProviders());
    int nType = 99;
    EXPECT_TRUE(network.GetServiceProviderType(1, nType));
    EXPECT_EQ(nType, CNetwork::PROVIDER_TCPIP);
    EXPECT_FALSE(network.GetServiceProviderType(2, nType));
    EXPECT_EQ(nType, CNetwork::PROVIDER_NULL);
    EXPECT_FALSE(network.SetSerialPort(5));
    EXPECT_FALSE(network.SetSerialBaudRate(9600));
    EXPECT_TRUE(network.SetSerialBaudRate(115200));
    EXPECT_FALSE(network.SelectModem(0)) << "no modem is ever installed";

    ASSERT_TRUE(network.SelectServiceProvider(0));
    ASSERT_TRUE(network.InitializeConnection(TRUE));
    network.SetSessionName("Alone");
    network.SetPlayerName("Solo");
    ASSERT_TRUE(network.CreateSession());
    int nError = -1;
    ASSERT_TRUE(network.CreatePlayer(nError));
    EXPECT_EQ(nError, 0);
    EXPECT_EQ(network.m_nLocalPlayerId.load(), 1u);
    EXPECT_EQ(network.GetHostSlot(), 0);
    EXPECT_TRUE(network.SendMessage("Solo", 0, (const BYTE*)"hi", 2)) << "sending reports success";
    EXPECT_TRUE(network.CheckSessionStatus(TRUE));
    network.CloseSession(TRUE);
    EXPECT_FALSE(network.GetSessionOpen());
}

// A game without a network: the session opens without any transport, hosted and open to joins
// with its slots empty; players get the made-up ids 1 to 6, the first unused each time, and a
// closed session hands them out again; every send answers TRUE and nothing is framed.
TEST(CNetwork, NullProviderNeedsNoTransportAndSendsNothing)
{
    CNetwork network;
    ASSERT_TRUE(network.EnumerateServiceProviders());
    ASSERT_TRUE(network.SelectServiceProvider(0));
    ASSERT_TRUE(network.InitializeConnection(TRUE));
    network.SetJoinEnabled(FALSE);
    network.SetSessionName("Alone");
    network.SetPlayerName("P1");
    ASSERT_TRUE(network.CreateSession());
    EXPECT_TRUE(network.GetSessionOpen());
    EXPECT_TRUE(network.GetSessionHosting());
    EXPECT_TRUE(network.GetJoinEnabled());
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        EXPECT_EQ(network.GetRawPlayerID(nSlot), 0u);
    for (DWORD nId = 1; nId <= 6; ++nId) {
        SCOPED_TRACE(nId);
        network.SetPlayerName(CString("P") + CString(std::to_string(nId).c_str()));
        int nError = -1;
        ASSERT_TRUE(network.CreatePlayer(nError));
        EXPECT_EQ(network.m_nLocalPlayerId.load(), nId);
        EXPECT_EQ(network.GetRawPlayerID((int)nId - 1), nId);
    }
    network.SetPlayerName("P7");
    int nError = -1;
    EXPECT_FALSE(network.CreatePlayer(nError)) << "six made-up players at most";
    const DWORD nBufferUses = network.GetStaticBufferUses();
    const BYTE aPayload[200] = {};
    EXPECT_TRUE(network.SendSpecificMessage(CString(), CNetwork::SEND_ALL_PLAYERS, 'B', 'S', aPayload, sizeof(aPayload)));
    EXPECT_TRUE(network.SendSpecificMessage("P2", 0, 'S', 'S', aPayload, 2));
    EXPECT_TRUE(network.SendMessage("Nobody", 0, aPayload, sizeof(aPayload)));
    EXPECT_EQ(network.GetStaticBufferUses(), nBufferUses);
    network.CloseSession(TRUE);
    EXPECT_FALSE(network.GetSessionOpen());
    ASSERT_TRUE(network.InitializeConnection(TRUE));
    network.SetSessionName("Again");
    network.SetPlayerName("Solo");
    ASSERT_TRUE(network.CreateSession());
    ASSERT_TRUE(network.CreatePlayer(nError));
    EXPECT_EQ(network.m_nLocalPlayerId.load(), 1u);
    network.CloseSession(TRUE);
}

// Wrong passwords past the host's limit shut the address out for the rest of the window: the
// right one is then refused too, and the joiner is told why (error 5), not that the connection
// failed. The host's log says that wrong passwords came, and when the address was shut out.
TEST(CNetwork, TooManyWrongPasswordsAreToldAsSuchAndLogged)
{
    CSessionMachine host(0);
    ASSERT_TRUE(host.Host("Host", "s3cret-Pass"));
    testing::internal::CaptureStderr();
    std::vector<int> aErrors;
    for (DWORD nTry = 0; nTry <= CENETSESSION_WRONG_ANSWERS; ++nTry) {
        CSessionMachine client(host.nPort);
        if (!client.List(host.nPort)) {
            aErrors.push_back(-1);
            continue;
        }
        const bool bLast = nTry == CENETSESSION_WRONG_ANSWERS;
        aErrors.push_back(client.JoinListed("Bryn", bLast ? "s3cret-Pass" : "guess"));
    }
    const std::string sLog = testing::internal::GetCapturedStderr();
    std::vector<int> aExpected(CENETSESSION_WRONG_ANSWERS, 4);
    aExpected.push_back(5);
    EXPECT_EQ(aErrors, aExpected);
    EXPECT_NE(sLog.find("Network: a wrong password from 127.0.0.1 (1 in 30 s)\n"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Network: a wrong password from 127.0.0.1 (5 in 30 s); its joins are refused until the window "
                        "ends\n"),
              std::string::npos)
        << sLog;
    EXPECT_EQ(sLog.find("(2 in 30 s)"), std::string::npos) << sLog;
    host.Net().CloseSession(TRUE);
}

TEST(CNetwork, JoinsOnlyWithTheRightPasswordANewNameAndRoom)
{
    CSessionMachine host(0);
    ASSERT_TRUE(host.Host("Host", "s3cret-Pass"));
    struct Case {
        const char* pszName;
        const char* pszPlayer;
        const char* pszPassword;
        int nMaxPlayers; // set on the host first; 0 leaves it
        BOOL bJoinEnabled;
        int nError;
    };
    const Case aCases[] = {
        {"right password", "Aria", "s3cret-Pass", 0, TRUE, 0},
        {"wrong password", "Bryn", "guess", 0, TRUE, 4},
        {"no password", "Cade", "", 0, TRUE, 4},
        {"the host's name", "Host", "s3cret-Pass", 0, TRUE, 1},
        {"a name only the host knows", "Aria", "s3cret-Pass", 0, TRUE, 1},
        {"full", "Dara", "s3cret-Pass", 2, TRUE, 3},
        {"join disabled", "Eli", "s3cret-Pass", 6, FALSE, 3},
    };
    std::vector<std::unique_ptr<CSessionMachine>> apKept;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The session was listed while it had room; what the host changes then holds at once.
        auto pClient = std::make_unique<CSessionMachine>(host.nPort);
        CSessionMachine& client = *pClient;
        host.Net().SetMaxPlayers(6);
        host.Net().SetJoinEnabled(TRUE);
        host.Net().UpdateSessionDesc();
        ASSERT_TRUE(client.List(host.nPort));
        if (c.nMaxPlayers != 0)
            host.Net().SetMaxPlayers(c.nMaxPlayers);
        host.Net().SetJoinEnabled(c.bJoinEnabled);
        host.Net().UpdateSessionDesc();
        const int nResult = client.JoinListed(c.pszPlayer, c.pszPassword);
        EXPECT_EQ(nResult, c.nError);
        if (c.nError == 0) {
            EXPECT_TRUE(SessionTestPump({&host, &client}, [&] { return host.Occupied() == 2 && client.Occupied() == 2; }));
        }
        // Aria stays in the session for the cases after hers; every machine stays for the
        // capture check.
        if (c.nError == 0) {
            EXPECT_GE(client.Net().FindPlayerLocationByName("Host", TRUE), 0);
        }
        apKept.push_back(std::move(pClient));
    }
    // Captures are read once the services' threads have stopped.
    for (auto& pClient : apKept)
        pClient->Net().CloseSession(TRUE);
    host.Net().CloseSession(TRUE);
    apKept.push_back(nullptr);
    for (auto& pMachine : apKept) {
        const auto& aCaptured = pMachine != nullptr ? pMachine->aCaptured : host.aCaptured;
        for (const auto& aDatagram : aCaptured) {
            const std::string s(aDatagram.begin(), aDatagram.end());
            EXPECT_EQ(s.find("s3cret"), std::string::npos) << "the password never travels";
        }
    }
}

TEST(CNetwork, JoinsWithoutAPlayerAndNamesItAfter)
{
    CSessionMachine host(0);
    ASSERT_TRUE(host.Host("Host", "s3cret-Pass"));
    CSessionMachine client(host.nPort);
    ASSERT_TRUE(client.List(host.nPort));
    client.Net().SetSessionPassword("s3cret-Pass");
    int nError = -1;
    ASSERT_TRUE(client.Net().JoinSession(nError));
    // Joined, the session's players are known before ours has a name; the host has no new
    // player yet.
    EXPECT_TRUE(SessionTestPump({&host, &client}, [&] {
        client.Net().RefreshPlayers(FALSE);
        return client.Occupied() == 1;
    }));
    EXPECT_EQ(host.Occupied(), 1);
    const struct {
        const char* pszName;
        BOOL bCreated;
        int nError;
    } aCases[] = {{"Host", FALSE, 1}, {"Aria", TRUE, 0}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        client.Net().SetPlayerName(c.pszName);
        nError = -1;
        EXPECT_EQ(client.Net().CreatePlayer(nError), c.bCreated);
        EXPECT_EQ(nError, c.nError);
    }
    EXPECT_TRUE(SessionTestPump({&host, &client}, [&] { return host.Occupied() == 2 && client.Occupied() == 2; }));
    EXPECT_GE(host.Net().FindPlayerLocationByName("Aria", TRUE), 0);
    // A name the local slots do not know but the host does is refused by the host.
    CSessionMachine late(host.nPort);
    ASSERT_TRUE(late.List(host.nPort));
    late.Net().SetSessionPassword("s3cret-Pass");
    ASSERT_TRUE(late.Net().JoinSession(nError));
    late.Net().SetPlayerName("Aria");
    EXPECT_FALSE(late.Net().CreatePlayer(nError));
    EXPECT_EQ(nError, 1);
    late.Net().SetPlayerName("Bryn");
    EXPECT_TRUE(late.Net().CreatePlayer(nError));
    late.Net().CloseSession(TRUE);
    client.Net().CloseSession(TRUE);
    host.Net().CloseSession(TRUE);
}

TEST(CNetwork, SlotsFollowTheSessionsPlayers)
{
    CSessionMachine host(0);
    ASSERT_TRUE(host.Host("Host", ""));
    std::vector<std::unique_ptr<CSessionMachine>> apClients;
    std::vector<CSessionMachine*> apAll = {&host};
    const char* apszNames[] = {"Aria", "Bryn", "Cade", "Dara", "Eli"};
    for (const char* pszName : apszNames) {
        apClients.push_back(std::make_unique<CSessionMachine>(host.nPort));
        apAll.push_back(apClients.back().get());
        ASSERT_EQ(apClients.back()->Join(host.nPort, pszName, ""), 0) << pszName;
        const int nPlayers = (int)apAll.size();
        ASSERT_TRUE(SessionTestPump(apAll, [&] {
            return std::all_of(apAll.begin(), apAll.end(), [&](CSessionMachine* p) { return p->Occupied() == nPlayers; });
        })) << pszName;
        // The network thread's pass checks the session: the host always has room for exactly
        // one more, up to six.
        EXPECT_TRUE(SessionTestPump(apAll, [&] { return host.Net().GetMaxPlayers() == std::min(nPlayers + 1, 6); }))
            << pszName;
    }
    // Every machine knows every player by the same id and name, and the host as the host.
    const DWORD nHostId = host.Net().m_nLocalPlayerId.load();
    for (CSessionMachine* p : apAll) {
        EXPECT_EQ(p->Net().m_nHostPlayerId.load(), nHostId);
        for (const char* pszName : apszNames)
            EXPECT_NE(p->Net().FindPlayerIDByName(pszName, TRUE), 0u) << pszName;
    }
    EXPECT_TRUE(host.Net().MakePlayersVisible());
    EXPECT_EQ(host.aVisible.size(), 5u) << "the host's own slot was visible from the start";

    // A kicked client is disconnected by the host whatever it does; the others hear it left.
    CSessionMachine& bryn = *apClients[1];
    const DWORD nBryn = bryn.Net().m_nLocalPlayerId.load();
    ASSERT_TRUE(host.Net().KickPlayer(nBryn, FALSE));
    EXPECT_TRUE(SessionTestPump(apAll, [&] {
        return !bryn.Net().GetSessionOpen() && apClients[0]->Net().FindPlayerLocationByID(nBryn, TRUE) < 0;
    }));
    EXPECT_EQ(bryn.nLost, 1);
    EXPECT_EQ(bryn.Occupied(), 0);
    EXPECT_EQ(host.Net().FindPlayerLocationByID(nBryn, TRUE), -1);

    // The host closing ends every client's session.
    host.Net().CloseSession(TRUE);
    EXPECT_TRUE(SessionTestPump(apAll, [&] {
        return std::none_of(apClients.begin(), apClients.end(), [](auto& p) { return p->Net().GetSessionOpen(); });
    }));
    for (auto& p : apClients)
        EXPECT_EQ(p->Occupied(), 0);
}

TEST(CNetwork, CarriesFramesWithTheirTrueSender)
{
    CSessionMachine host(0);
    ASSERT_TRUE(host.Host("Host", ""));
    CSessionMachine aria(host.nPort);
    CSessionMachine bryn(host.nPort);
    ASSERT_EQ(aria.Join(host.nPort, "Aria", ""), 0);
    ASSERT_EQ(bryn.Join(host.nPort, "Bryn", ""), 0);
    std::vector<CSessionMachine*> apAll = {&host, &aria, &bryn};
    ASSERT_TRUE(SessionTestPump(apAll, [&] { return host.Occupied() == 3 && aria.Occupied() == 3 && bryn.Occupied() == 3; }));
    for (CSessionMachine* p : apAll)
        p->Net().MakePlayersVisible();
    // A message from client to client goes through the host's relay and its windows.
    const std::string sText = "a message between clients";
    ASSERT_TRUE(aria.Net().SendMessage("Bryn", 0, (const BYTE*)sText.data(), (DWORD)sText.size()));
    int nSender = -2;
    int nAddressee = -2;
    DWORD nSize = 0;
    BYTE* pMessage = nullptr;
    ASSERT_TRUE(SessionTestPump(apAll, [&] {
        delete[] pMessage;
        pMessage = bryn.Net().FetchMessage(nSender, nAddressee, nSize);
        return pMessage != nullptr && nSender != -1;
    }));
    EXPECT_EQ(std::string((const char*)pMessage, nSize), sText);
    EXPECT_EQ(nSender, bryn.Net().FindPlayerLocationByName("Aria", FALSE));
    delete[] pMessage;

    // Frames that claim another sender or name nobody are refused at the host.
    const DWORD nAria = aria.Net().m_nLocalPlayerId.load();
    const DWORD nBryn = bryn.Net().m_nLocalPlayerId.load();
    const BYTE aBody[] = {1, 2, 3};
    CEnetSessionPacket forged;
    forged.nKind = 'G'; // only the host sends these
    forged.nId = nAria;
    forged.pPayload = aBody;
    forged.nPayload = sizeof(aBody);
    CEnetSessionPacket nobody;
    nobody.nKind = 'F';
    nobody.nId = 0;
    nobody.pPayload = aBody;
    nobody.nPayload = sizeof(aBody);
    EXPECT_TRUE(CEnetSessionTest::SendServicePacket(*bryn.pService, CEnetSessionTest::EncodePacket(forged), FALSE));
    EXPECT_TRUE(CEnetSessionTest::SendServicePacket(*bryn.pService, CEnetSessionTest::EncodePacket(nobody), FALSE));
    EXPECT_FALSE(bryn.pService->Send(nBryn, 0, aBody, sizeof(aBody))) << "destination 0";
    EXPECT_FALSE(bryn.pService->Send(nAria, nBryn, aBody, sizeof(aBody))) << "a sender not ours";
    CEnetSessionPacket honest = nobody;
    honest.nId = nAria;
    EXPECT_TRUE(CEnetSessionTest::SendServicePacket(*bryn.pService, CEnetSessionTest::EncodePacket(honest), FALSE));
    DWORD nFrom = 0;
    std::vector<BYTE> aData;
    bool bForgedSeen = false;
    ASSERT_TRUE(SessionTestPump({}, [&] {
        while (aria.pService->Receive(nFrom, aData))
            if (aData.size() == sizeof(aBody) && std::equal(aData.begin(), aData.end(), aBody)) {
                bForgedSeen = nFrom != nBryn;
                return true;
            }
        return false;
    }));
    EXPECT_FALSE(bForgedSeen) << "what Bryn sent arrives as Bryn's";
    EXPECT_EQ(nFrom, nBryn);
}

// The other end of a pipe answers within the time, or the wait fails: a child that died or
// hangs must fail the test, not stall the suite.
static bool SessionTestReadPipe(int nFd, void* pBuffer, size_t nSize, int nTimeoutMs)
{
    pollfd poller{nFd, POLLIN, 0};
    return poll(&poller, 1, nTimeoutMs) == 1 && read(nFd, pBuffer, nSize) == (ssize_t)nSize;
}

TEST(CNetwork, DropsAKilledClientAfterTheLinkTimeOut)
{
#if VKR2_UNDER_THREAD_SANITIZER
    // ThreadSanitizer stops a child forked from a process with threads when it starts its own.
    GTEST_SKIP() << "forks a client with threads of its own";
#endif
    // The child's session runs in a process of its own, so that killing it drops its link
    // without a goodbye. Each side closes the pipe ends it does not use, so the death of the
    // other is an end of file, not a wait for ever.
    int aPortPipe[2];
    int aJoinedPipe[2];
    ASSERT_EQ(pipe(aPortPipe), 0);
    ASSERT_EQ(pipe(aJoinedPipe), 0);
    const pid_t nParent = getpid();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(aPortPipe[1]);
        close(aJoinedPipe[0]);
        WORD nPort = 0;
        if (read(aPortPipe[0], &nPort, sizeof(nPort)) != (ssize_t)sizeof(nPort))
            _exit(2);
        CSessionMachine child(nPort);
        const char cJoined = child.Join(nPort, "Doomed", "") == 0 ? 'y' : 'n';
        if (write(aJoinedPipe[1], &cJoined, 1) != 1)
            _exit(3);
        // Ends with the parent at the latest.
        while (getppid() == nParent) {
            child.Net().UpdateWindows();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        _exit(0);
    }
    close(aPortPipe[0]);
    close(aJoinedPipe[1]);
    // Whatever stops the test, the child does not outlive it.
    struct ChildGuard {
        pid_t pid;
        ~ChildGuard()
        {
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } guard{pid};
    struct PipeGuard {
        int a, b;
        ~PipeGuard()
        {
            close(a);
            close(b);
        }
    } pipes{aPortPipe[1], aJoinedPipe[0]};
    CSessionMachine host(0);
    ASSERT_TRUE(host.Host("Host", ""));
    ASSERT_EQ(write(aPortPipe[1], &host.nPort, sizeof(host.nPort)), (ssize_t)sizeof(host.nPort));
    char cJoined = 0;
    ASSERT_TRUE(SessionTestReadPipe(aJoinedPipe[0], &cJoined, 1, 30000)) << "the child did not report its join";
    ASSERT_EQ(cJoined, 'y');
    CSessionMachine other(host.nPort);
    ASSERT_EQ(other.Join(host.nPort, "Other", ""), 0);
    ASSERT_TRUE(SessionTestPump({&host, &other}, [&] { return host.Occupied() == 3 && other.Occupied() == 3; }));
    const DWORD nDoomed = host.Net().FindPlayerIDByName("Doomed", TRUE);
    SessionTestNotices(other.Net());

    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    guard.pid = 0;
    EXPECT_TRUE(SessionTestPump({&host, &other}, [&] { return host.Occupied() == 2 && other.Occupied() == 2; },
                          SESSIONTEST_LINK_TIMEOUT_MS * 10));
    EXPECT_EQ(std::count(host.aLeft.begin(), host.aLeft.end(), nDoomed), 1);
    EXPECT_TRUE(SessionTestHas(SessionTestNotices(other.Net()), "Doomed: left"));
    EXPECT_TRUE(other.Net().GetSessionOpen());
}

TEST(CNetwork, DropsAPeerPastItsRefusedFramesWithABoundedLog)
{
    // A client that floods the host's window for it with frames that pass their CRC and break
    // the window's rules, the checks of a frame and those of a message's fragments (which also
    // report how the window stood); then a host that floods a client so.
    struct Case {
        const char* pszName;
        std::string (*fnFrame)(WORD nSequence);
    };
    const Case aCases[] = {
        {"frames of an unknown kind", [](WORD) { return std::string("kind 9\nhex 01\n"); }},
        {"further fragments with no message to continue",
         [](WORD nSequence) { return "seq " + std::to_string(nSequence) + "\ntag JB\nhex 01\n"; }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSessionMachine host(0);
        ASSERT_TRUE(host.Host("Host", ""));
        CSessionMachine aria(host.nPort);
        ASSERT_EQ(aria.Join(host.nPort, "Aria", ""), 0);
        ASSERT_TRUE(SessionTestPump({&host, &aria}, [&] { return host.Occupied() == 2 && aria.Occupied() == 2; }));
        const DWORD nAria = aria.Net().m_nLocalPlayerId.load();
        const DWORD nHost = host.Net().m_nLocalPlayerId.load();
        const int nAriaSlot = host.Net().FindPlayerLocationByID(nAria, TRUE);
        ASSERT_GE(nAriaSlot, 0);
        WORD nSequence = CNetworkWindowTestAccess::FrameExpected(host.Net().GetWindow(nAriaSlot));

        testing::internal::CaptureStderr();
        // Ten times the refusals that drop a peer, sent as a flood would send them, in bursts
        // while the host runs its network step.
        DWORD nSent = 0;
        for (int nBurst = 0; nBurst < 100 && host.Occupied() == 2; ++nBurst) {
            for (int i = 0; i < 50; ++i, ++nSequence) {
                fixtures::Bytes aFrame;
                std::string sError;
                ASSERT_TRUE(fixtures::WriteNetworkFrame(c.fnFrame(nSequence), aFrame, fixtures::NetworkFrameFault::None,
                                                        &sError))
                    << sError;
                nSent += aria.pService->Send(nAria, nHost, aFrame.data(), (DWORD)aFrame.size()) ? 1 : 0;
            }
            SessionTestPump({&host}, [] { return true; });
        }
        EXPECT_TRUE(SessionTestPump({&host}, [&] { return host.Occupied() == 1; }));
        const std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_GE(nSent, CREFUSEDFRAMES_KICK_LIMIT);
        // The session service lets the connection go too.
        EXPECT_TRUE(SessionTestPump({&host}, [&] {
            std::vector<CDatagramPlayer> aPlayers;
            return host.pService->EnumPlayers(aPlayers) && aPlayers.size() == 1;
        }));
        EXPECT_LT(sLog.size(), 100u * 1024);
        EXPECT_NE(sLog.find("frames refused within"), std::string::npos) << sLog.substr(0, 2000);

        // The host goes on taking players.
        CSessionMachine bryn(host.nPort);
        EXPECT_EQ(bryn.Join(host.nPort, "Bryn", ""), 0);
        ASSERT_TRUE(SessionTestPump({&host, &bryn}, [&] { return host.Occupied() == 2 && bryn.Occupied() == 2; }));

        // A client leaves a host that floods it so.
        const DWORD nBryn = bryn.Net().m_nLocalPlayerId.load();
        const int nHostSlot = bryn.Net().FindPlayerLocationByID(nHost, TRUE);
        ASSERT_GE(nHostSlot, 0);
        nSequence = CNetworkWindowTestAccess::FrameExpected(bryn.Net().GetWindow(nHostSlot));
        testing::internal::CaptureStderr();
        for (int nBurst = 0; nBurst < 100 && bryn.Net().GetSessionOpen(); ++nBurst) {
            for (int i = 0; i < 50; ++i, ++nSequence) {
                fixtures::Bytes aFrame;
                ASSERT_TRUE(fixtures::WriteNetworkFrame(c.fnFrame(nSequence), aFrame));
                host.pService->Send(nHost, nBryn, aFrame.data(), (DWORD)aFrame.size());
            }
            SessionTestPump({&bryn}, [] { return true; });
        }
        EXPECT_TRUE(SessionTestPump({&bryn}, [&] { return !bryn.Net().GetSessionOpen(); }));
        EXPECT_LT(testing::internal::GetCapturedStderr().size(), 100u * 1024);
    }
}
