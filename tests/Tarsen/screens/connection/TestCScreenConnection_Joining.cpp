// The connection screen's network games: hosting over TCP/IP across frames and ticks, the
// typed address, the reachability test and the enumeration waits, the session lists, joining
// a host on 127.0.0.1 with its password and a player name, and the protocol's restore,
// pop-up and command line. Services stand in for the network where the test needs answers
// it chooses; the join runs on the session service on ENet.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionProtocolChoice.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/screens/connection/CUIControlEditConnectionSetting.h"
#include "platform/CEnetSessionTest.h"
#include "platform/Profile.h"
#include "platform/TimingTest.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "support/ConnectionPanels.h"
#include "support/LoopbackListener.h"
#include "support/MemoryCopies.h"
#include "support/NetworkPair.h"
#include "support/FileBytes.h"
#include "fixtures/TlkWriter.h"
#include "support/TestPaths.h"

namespace {

// A text that occurs nowhere else in the settings or the traffic, so finding it in the file or in
// a packet means that the password itself leaked.
constexpr const char* JOINTEST_PASSWORD = "pw-Secret7";

// A session service whose answers the test sets: hosting and the player by result code, and
// a listing that finds its sessions from a given call on.
class CScriptedConnectionService : public CDatagramSession {
public:
    // The result codes of Open and CreatePlayer are separate, because hosting runs them in
    // different stages and a test must be able to fail either one alone.
    int nOpen = CDATAGRAMSESSION_OK;
    int nCreatePlayer = CDATAGRAMSESSION_OK;
    std::vector<CDatagramSessionInfo> aSessions;
    int nFoundFrom = 1; // the first listing call that finds them
    // Counts the calls, including those that find nothing, so a test can tell a listing that was
    // skipped from one that came back empty.
    int nListings = 0;
    // No traffic passes either way: what happens depends on the scripted results alone, and no
    // test on this service waits for a packet.
    BOOL Send(DWORD, DWORD, const BYTE*, DWORD) override { return FALSE; }
    BOOL Receive(DWORD&, std::vector<BYTE>&) override { return FALSE; }
    BOOL InitializeConnection(const CString&, WORD, BOOL) override { return TRUE; }
    BOOL EnumSessions(DWORD, BOOL, BOOL, std::vector<CDatagramSessionInfo>& aFound) override
    {
        // Counting comes before the comparison, so nFoundFrom 1 finds the sessions on the first
        // call and 4 returns three empty lists first. The list is cleared on each call, so
        // sessions from an earlier call never linger.
        ++nListings;
        aFound.clear();
        if (nListings >= nFoundFrom)
            aFound = aSessions;
        return TRUE;
    }
    int Open(CDatagramSessionDesc&, BOOL, const CString&) override { return nOpen; }
    int CreatePlayer(const CString&, BOOL, DWORD& nId) override
    {
        // The id is handed out even when the result is a failure. On success, the hosting test
        // looks for this same 0x77 among the ready players.
        nId = 0x77;
        return nCreatePlayer;
    }
    BOOL EnumPlayers(std::vector<CDatagramPlayer>&) override { return TRUE; }
    BOOL GetSessionDesc(CDatagramSessionDesc& desc) override
    {
        desc.nCurrentPlayers = 1;
        return TRUE;
    }
};

CDatagramSessionInfo JoinTestSession(const char* pszName, BYTE nGuid)
{
    // The GUID is the session's identity and differs by its first byte, so two infos with the same
    // nGuid are the same session even under different names. The fixed last byte keeps the GUID
    // from being all zero.
    CDatagramSessionInfo info;
    info.sName = pszName;
    info.guidInstance.aBytes[0] = nGuid;
    info.guidInstance.aBytes[15] = 0xA5;
    return info;
}

// A host on 127.0.0.1: its own network object on the session service on ENet.
struct CJoinTestHost {
    CNetwork network;
    // Not owned: the network holds the service through the unique_ptr it gets from the factory.
    // The pointer is good for as long as the network keeps that service.
    CEnetSession* pService = nullptr;
    std::vector<std::vector<BYTE>> aCaptured;
    WORD nPort = 0;

    CJoinTestHost()
    {
        // The factory captures this, so the host object must stay where it was built; a copy would
        // still write to the first one's members.
        network.m_fnCreateService = [this] {
            auto p = std::make_unique<CEnetSession>();
            // Both settings are made before the network gets the service. The system then picks a
            // free port, so hosts in tests that run side by side do not collide, and the capture
            // sees the traffic from the first packet on.
            CEnetSessionTest::SetEphemeralPort(*p, TRUE);
            CEnetSessionTest::SetCapture(*p, &aCaptured);
            pService = p.get();
            return std::unique_ptr<CDatagramSession>(std::move(p));
        };
        network.m_fnGetPort = [] { return (WORD)0; };
    }
    BOOL Host(const char* pszPassword)
    {
        // Each step needs the one before it: providers listed, one selected, the connection opened
        // for hosting, the names and password set, and only then the session and its player. FALSE
        // comes back at the first step that fails.
        if (!network.EnumerateServiceProviders() || !network.SelectServiceProvider(1))
            return FALSE;
        network.SetTCPIPAddress("");
        if (!network.InitializeConnection(TRUE))
            return FALSE;
        network.SetSessionName("Inn of the Keys");
        network.SetSessionPassword(pszPassword);
        network.SetPlayerName("Host");
        int nError = 0;
        if (!network.CreateSession() || !network.CreatePlayer(nError))
            return FALSE;
        // The port was left to the system and is known only once it is bound, so it is read last;
        // the joining side is pointed at it through UseEnet.
        nPort = CEnetSessionTest::GetBoundPort(*pService);
        return TRUE;
    }
};

class CScreenConnectionNetwork : public CScreenConnectionPanels {
protected:
    void SetUp() override
    {
        CScreenConnectionPanels::SetUp();
        // The port function is part of the application's network and UseEnet replaces it, so the
        // one found here is kept for TearDown.
        m_fnOldPort = App().cNetwork.m_fnGetPort;
    }
    void TearDown() override
    {
        CNetwork& network = App().cNetwork;
        // The session is closed and the service released while the fixture's members still exist,
        // since a service may hold the address of m_aCaptured. Only then are the factory and port
        // functions replaced and the base class torn down.
        network.CloseSession(TRUE);
        network.ReleaseDirectPlay();
        network.m_fnCreateService = nullptr;
        network.m_fnGetPort = m_fnOldPort;
        App().cServerListReporter.m_bEnabled = FALSE;
        // The probe port is static and would carry over into the next test, so it is put back
        // together with the reporter's switch.
        CScreenConnection::s_nProbePort = 47624;
        CScreenConnectionPanels::TearDown();
    }
    // The application's network makes scripted services from now on; the last one made.
    void UseScripted(const std::function<void(CScriptedConnectionService&)>& fnSetUp)
    {
        // The function is copied into the factory because the service is made later, when the
        // network first needs one. What it captures by reference has to live until then. A service
        // made earlier is not affected, which is why tests release it to get a new one.
        App().cNetwork.m_fnCreateService = [this, fnSetUp] {
            auto p = std::make_unique<CScriptedConnectionService>();
            fnSetUp(*p);
            m_pScripted = p.get();
            return std::unique_ptr<CDatagramSession>(std::move(p));
        };
    }
    // ... or services on ENet that list and join the host's port.
    void UseEnet(WORD nHostPort)
    {
        App().cNetwork.m_fnCreateService = [this] {
            auto p = std::make_unique<CEnetSession>();
            CEnetSessionTest::SetEphemeralPort(*p, TRUE);
            CEnetSessionTest::SetCapture(*p, &m_aCaptured);
            return std::unique_ptr<CDatagramSession>(std::move(p));
        };
        // The application's side listens on a port of its own choice but takes the host's port as
        // the one to reach, so both ends can run on the same machine.
        App().cNetwork.m_fnGetPort = [nHostPort] { return nHostPort; };
    }
    void Type(DWORD nPanel, DWORD nEdit, const char* pszText)
    {
        auto* pEdit = dynamic_cast<CUIControlEdit*>(Panel(nPanel)->GetControl(nEdit));
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // carries on with its next line.
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetText(pszText);
    }
    // Started up, TCP/IP chosen to host, and the create pop-up up with the session and the
    // player named; false when TCP/IP cannot be chosen.
    bool OpenCreatePopup()
    {
        StartUp();
        App().SelectEngine(&m_connection);
        // Choosing TCP/IP needs the providers, which StartUp has just enumerated, so the order of
        // these two cannot be swapped.
        if (!m_connection.SelectTCPIPForHost())
            return false;
        m_connection.SummonPopup(CSCREENCONNECTION_CREATE_POPUP);
        Type(CSCREENCONNECTION_CREATE_POPUP, 0, "Inn of the Keys");
        Type(CSCREENCONNECTION_CREATE_POPUP, 1, "Aria");
        return true;
    }
    // Frames and ticks in turn until the deferred operation and join are served.
    void Serve(int nRounds = 8)
    {
        // The frame goes before the tick in each round because the tick's step waits for the
        // frame's. The loop ends as soon as nothing is pending, and the bound makes an operation
        // that never ends fail the caller's next check instead of hanging the run.
        for (int i = 0; i < nRounds && (m_connection.m_bDeferredPending || m_connection.m_bJoinPending); ++i) {
            m_connection.OnSyncTick();
            m_connection.OnAsyncTick();
        }
    }
    CString Lines(DWORD nPanel, DWORD nControl)
    {
        auto* pText = dynamic_cast<CUIControlTextDisplay*>(Panel(nPanel)->GetControl(nControl));
        CString sAll;
        // Each line is followed by a bar, so an empty line still shows and two names cannot run
        // together. A control that is not a text display gives an empty string.
        for (LONG i = 0; pText != nullptr && i < pText->GetLineCount(); ++i) {
            CString sLine;
            pText->GetLineText(i, sLine);
            sAll += sLine;
            sAll += "|";
        }
        return sAll;
    }
    std::string IniText() { return ReadFileBytes(Ini()); }

    // Not owned, and null until the network has made its first scripted service; each new service
    // replaces it.
    CScriptedConnectionService* m_pScripted = nullptr;
    std::vector<std::vector<BYTE>> m_aCaptured;
    std::function<WORD()> m_fnOldPort;
};

} // namespace

TEST(CScreenConnection, TypedAddressesAreCheckedAsTyped)
{
    const struct {
        const char* pszText;
        bool bAccepted;
    } aCases[] = {
        {"192.168.0.1", true},    {" 192.168.0.1", true}, {"192.168. 0.1", true}, {"+10.0.0.1", true},
        {"0.0.0.0", true},        {"255.255.255.255", true}, {"192.168.0.256", false}, {"192.168.0", false},
        {"192.168.0.1 ", false},  {"a.b.c.d", false},    {"1.2.3.4x", false},     {"1.2.3.-1", false},
        {"", false},              {"1..2.3", false},     {"99999999999.1.1.1", false},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CScreenConnection::CheckTypedAddress(c.pszText) != FALSE, c.bAccepted) << '"' << c.pszText << '"';
}

TEST_F(CScreenConnectionNetwork, TheAddressPopupTakesOnlyADottedAddress)
{
    StartUp();
    ASSERT_TRUE(m_connection.SelectTCPIPForHost());
    const struct {
        const char* pszTyped;
        const char* pszUsed; // null: message 20681
    } aCases[] = {
        {"192.168.0.1", "192.168.0.1"}, {" 192.168.0.1", "192.168.0.1"}, {"192.168.0.256", nullptr},
        {"192.168.0", nullptr},         {"192.168.0.1 ", nullptr},       {"a.b.c.d", nullptr},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszTyped);
        // The word is a marker: a refused address must leave the stored one alone, so it has to be
        // found again afterwards, while an accepted one overwrites it.
        WritePrivateProfileStringA("Multiplayer", "TCP/IP Address", "unchanged", Ini().c_str());
        m_connection.JoinGame();
        ASSERT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_ADDRESS_POPUP);
        Type(CSCREENCONNECTION_ADDRESS_POPUP, 1, c.pszTyped);
        m_connection.OnDoneButtonClick();
        char szStored[32] = {};
        GetPrivateProfileStringA("Multiplayer", "TCP/IP Address", "", szStored, sizeof(szStored), Ini().c_str());
        if (c.pszUsed != nullptr) {
            EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_WAIT_POPUP);
            EXPECT_EQ(Text(CSCREENCONNECTION_WAIT_POPUP), FetchString(20274));
            EXPECT_EQ(m_connection.m_bDeferredPending.load(), 1);
            // Kind 2 is the join by address; hosting uses kind 1. The click only records the
            // operation and shows the wait, and frames and ticks would carry it out.
            EXPECT_EQ(m_connection.m_nDeferredKind, 2);
            EXPECT_EQ(App().cNetwork.GetTCPIPAddress(), c.pszUsed);
            EXPECT_STREQ(szStored, c.pszUsed);
        } else {
            EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
            EXPECT_EQ(Text(CSCREENCONNECTION_MESSAGE_POPUP), FetchString(20681));
            EXPECT_EQ(m_connection.m_bDeferredPending.load(), 0);
            EXPECT_STREQ(szStored, "unchanged");
            // Closing the message uncovers the address pop-up, which stayed open under it for
            // another try.
            m_connection.OnDoneButtonClick();
            EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_ADDRESS_POPUP);
        }
        // The operation is never served here. It is dropped by hand, because input is held back
        // while one is pending and the next row's clicks would not get through.
        m_connection.m_bDeferredPending = 0;
        m_connection.DismissAllPopups();
    }
}

TEST_F(CScreenConnectionNetwork, HostingOverTcpIpRunsTwoStagesOnFramesAndTicks)
{
    // The two refusals fall in different stages: a failed Open shows after the first tick, a
    // failed CreatePlayer only after the second, when the session is already open and has to be
    // closed again.
    const struct {
        const char* pszName;
        int nOpen, nCreatePlayer;
        bool bHosted;
    } aCases[] = {
        {"hosted", CDATAGRAMSESSION_OK, CDATAGRAMSESSION_OK, true},
        {"the host refused", CDATAGRAMSESSION_FAILED, CDATAGRAMSESSION_OK, false},
        {"the player refused", CDATAGRAMSESSION_OK, CDATAGRAMSESSION_FAILED, false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        UseScripted([&](CScriptedConnectionService& s) {
            s.nOpen = c.nOpen;
            s.nCreatePlayer = c.nCreatePlayer;
        });
        ASSERT_TRUE(OpenCreatePopup());
        Type(CSCREENCONNECTION_CREATE_POPUP, 4, JOINTEST_PASSWORD);
        m_connection.HostSessionForNewGame();
        CNetwork& network = App().cNetwork;
        EXPECT_EQ(m_connection.m_bDeferredPending.load(), 1);
        EXPECT_EQ(m_connection.m_nDeferredKind, 1);
        // The stage counts the operation's two halves, and m_nVideoArgument moves with it: 1 and 0
        // before anything has run, 2 and 1 once the first tick has tried to host.
        EXPECT_EQ(m_connection.m_nDeferredStage, 1);
        EXPECT_EQ(m_connection.m_nVideoArgument, 0);
        EXPECT_FALSE(network.GetSessionOpen());
        // Input waits while the operation is pending.
        m_connection.GetCapturedKeyFlags()[0] = VK_ESCAPE;
        m_connection.OnKeyDown(1);
        EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_CREATE_POPUP);
        // The tick before the frame's step does nothing; the frame, then the tick hosts.
        m_connection.OnAsyncTick();
        EXPECT_FALSE(network.GetSessionOpen());
        m_connection.OnSyncTick();
        m_connection.OnAsyncTick();
        // A refused Open does not stop the sequence. The stage still moves to 2 and a release of
        // the connection is requested, while the operation itself ends in the second round.
        EXPECT_EQ(network.GetSessionOpen() != FALSE, c.nOpen == CDATAGRAMSESSION_OK);
        EXPECT_EQ(m_connection.m_nDeferredStage, 2);
        EXPECT_EQ(m_connection.m_nVideoArgument, 1);
        EXPECT_EQ(m_connection.m_bReleaseRequest.load(), c.nOpen == CDATAGRAMSESSION_OK ? 0 : 1);
        m_connection.OnSyncTick();
        m_connection.OnAsyncTick();
        EXPECT_EQ(m_connection.m_bDeferredPending.load(), 0);
        // In "the player refused" the session was open a moment ago, so this line shows that the
        // second stage closes it when no player can be made.
        EXPECT_EQ(network.GetSessionOpen() != FALSE, c.bHosted);
        EXPECT_EQ(App().GetActiveEngine() == &m_multi, c.bHosted);
        if (c.bHosted) {
            EXPECT_EQ(network.GetLocalSessionName(), "Inn of the Keys");
            EXPECT_TRUE(Game().m_cMultiplayerSettings.IsPlayerReady(0x77));
        } else {
            // A failure shows nothing; the connection goes on the next frame.
            EXPECT_NE(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
            // The request is carried out by a frame and not by the tick that made it, so one more
            // OnSyncTick is needed before the connection is gone.
            m_connection.OnSyncTick();
            EXPECT_EQ(m_connection.m_bReleaseRequest.load(), 0);
            EXPECT_FALSE(network.GetConnectionInitialized());
        }
        // The password never reaches the settings file; the names do.
        EXPECT_EQ(IniText().find(JOINTEST_PASSWORD), std::string::npos);
        EXPECT_NE(IniText().find("Inn of the Keys"), std::string::npos);
        // The next row starts again from StartUp and expects no open session, so the hosted one is
        // closed first.
        network.CloseSession(TRUE);
        m_connection.DismissAllPopups();
    }
}

TEST_F(CScreenConnectionNetwork, HostingKeepsOneCopyOfThePassword)
{
    // Long enough to live on the heap. Copies are looked for by the password's end, which a
    // freed block keeps whatever the allocator writes at its start.
    static const char* const pszPassword = "Tx9-the-password-of-the-Inn-of-the-Keys";
    static const char* const pszEnd = "of-the-Inn-of-the-Keys";
    // The real session service is used here, since a scripted one keeps nothing of the password
    // and could not show a copy left behind.
    UseEnet(0);
    ASSERT_TRUE(OpenCreatePopup());
    auto* pEdit = dynamic_cast<CUIControlEdit*>(Panel(CSCREENCONNECTION_CREATE_POPUP)->GetControl(4));
    ASSERT_NE(pEdit, nullptr);
    {
        // Typed as the edit gets it from the keys, without a copy of the test's own left over.
        CString sTyped(pszPassword);
        pEdit->SetText(sTyped);
        // Wiped before it goes out of scope: a buffer merely freed would still hold the end of the
        // password and be counted as one copy too many.
        sTyped.SecureEmpty();
    }
    m_connection.HostSessionForNewGame();
    Serve();
    CNetwork& network = App().cNetwork;
    // Asserted before the count, because a host that never opened would not have passed the
    // password on, and the number below would prove nothing.
    ASSERT_TRUE(network.GetSessionOpen());
    EXPECT_TRUE(network.GetSessionPasswordSet());
    // The connection screen keeps the one that fills the next session's pop-up; the pop-up,
    // the network and the session service keep none, the service only the key.
    EXPECT_EQ(CountCopiesInMemory(pszEnd), 1);
    EXPECT_TRUE(pEdit->GetText().IsEmpty());
    network.CloseSession(TRUE);
    m_connection.DismissAllPopups();
}

TEST_F(CScreenConnectionNetwork, SessionListsKeepTheirSelectionByGuid)
{
    // Two sessions with GUID bytes 1 and 2. The second name holds format characters, which would
    // be expanded or misread if a name were ever used as a format string.
    UseScripted([](CScriptedConnectionService& s) {
        s.aSessions = {JoinTestSession("Tavern", 1), JoinTestSession("Keep %s%n", 2)};
    });
    StartUp();
    ASSERT_TRUE(m_connection.SelectTCPIPForHost());
    CNetwork& network = App().cNetwork;
    ASSERT_TRUE(network.InitializeConnection(FALSE));
    ASSERT_TRUE(network.EnumerateSessions(FALSE, FALSE));
    m_connection.SummonPopup(CSCREENCONNECTION_SESSIONS_POPUP);
    auto* pList = dynamic_cast<CUIControlTextDisplay*>(Panel(CSCREENCONNECTION_SESSIONS_POPUP)->GetControl(1));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Lines(CSCREENCONNECTION_SESSIONS_POPUP, 1), "Tavern|Keep %s%n|"); // names are text only
    EXPECT_EQ(pList->m_rgbHighlightColor, 0xB7FFu);
    EXPECT_FALSE(Button(CSCREENCONNECTION_SESSIONS_POPUP, 4)->m_bEnabled);
    // The colour tells which line is marked: 0x66FF is the chosen session. The variable starts at
    // 0, so a line that sets no colour does not count as chosen.
    const auto colour = [&](LONG nItem) {
        COLORREF rgb = 0;
        pList->GetItemTextColor(nItem, rgb);
        return rgb;
    };
    pList->OnItemSelected(1);
    EXPECT_EQ(m_connection.m_nSessionIndex, 1);
    EXPECT_EQ(colour(1), 0x66FFu);
    EXPECT_NE(colour(0), 0x66FFu);
    EXPECT_TRUE(Button(CSCREENCONNECTION_SESSIONS_POPUP, 4)->m_bEnabled);
    const struct {
        const char* pszName;
        std::vector<CDatagramSessionInfo> aSessions;
        LONG nSelected;
    } aCases[] = {
        {"reordered", {JoinTestSession("Keep", 2), JoinTestSession("Tavern", 1)}, 0},
        {"gone", {JoinTestSession("Tavern", 1)}, -1},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The sessions are changed in the service already in use and show only after a new listing
        // and an update of the pop-up, in that order.
        m_pScripted->aSessions = c.aSessions;
        network.EnumerateSessions(FALSE, FALSE);
        m_connection.UpdatePopup(CSCREENCONNECTION_SESSIONS_POPUP);
        EXPECT_EQ(m_connection.m_nSessionIndex, c.nSelected);
        for (LONG i = 0; i < (LONG)c.aSessions.size(); ++i)
            EXPECT_EQ(colour(i) == 0x66FFu, i == c.nSelected) << i;
        EXPECT_EQ(Button(CSCREENCONNECTION_SESSIONS_POPUP, 4)->m_bEnabled != FALSE, c.nSelected != -1);
    }
    // Past 64 sessions, the first 64 show.
    m_pScripted->aSessions.clear();
    // GUID bytes run from 10 to 79, so the 70 sessions differ from one another and none is dropped
    // as a repeat.
    for (int i = 0; i < 70; ++i)
        m_pScripted->aSessions.push_back(JoinTestSession(std::to_string(i).c_str(), (BYTE)(i + 10)));
    network.EnumerateSessions(FALSE, FALSE);
    m_connection.UpdatePopup(CSCREENCONNECTION_SESSIONS_POPUP);
    EXPECT_EQ(pList->GetLineCount(), 64);
}

TEST_F(CScreenConnectionNetwork, TheReachabilityTestConnectsOnlyWhereSomeoneListens)
{
    StartUp();
    CLoopbackListener listener;
    ASSERT_NE(listener.Port(), 0);
    // The second row has a valid address with nobody behind it, and the third a working port with
    // an address of three parts, so each reason to fail stands alone.
    const struct {
        const char* pszName;
        const char* pszAddress;
        uint16_t nPort;
        bool bReached;
    } aCases[] = {
        {"a listener", "127.0.0.1", listener.Port(), true},
        {"nothing listening", "127.0.0.1", CLoopbackListener::UnusedPort(), false},
        {"not an address", "127.0.0", listener.Port(), false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScreenConnection::s_nProbePort = c.nPort;
        EXPECT_EQ(m_connection.RunReachabilityTest(c.pszAddress) != FALSE, c.bReached);
        // Both flags belong to the network object and describe a test in progress; they must be
        // down again after a success as well as after a failure.
        EXPECT_FALSE(App().cNetwork.m_bReachabilityRunning);
        EXPECT_FALSE(App().cNetwork.m_bReachabilityConnected);
    }
    // With the reporter on, an address no one answers skips the listing, and joining the
    // first session fails with 18986.
    UseScripted([](CScriptedConnectionService& s) { s.aSessions = {JoinTestSession("Tavern", 1)}; });
    // The service made earlier has to go before the scripted factory is used, as the network makes
    // a new one only when it has none.
    App().cNetwork.ReleaseDirectPlay();
    App().cServerListReporter.m_bEnabled = TRUE;
    CScreenConnection::s_nProbePort = CLoopbackListener::UnusedPort();
    ASSERT_TRUE(m_connection.SelectTCPIPForHost());
    m_connection.JoinGame();
    Type(CSCREENCONNECTION_ADDRESS_POPUP, 1, "127.0.0.1");
    m_connection.OnDoneButtonClick();
    Serve();
    // The pointer is checked before the count: no listing means something only if the service was
    // made at all.
    ASSERT_NE(m_pScripted, nullptr);
    EXPECT_EQ(m_pScripted->nListings, 0);
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
    EXPECT_EQ(Text(CSCREENCONNECTION_MESSAGE_POPUP), FetchString(18986));
}

TEST_F(CScreenConnectionNetwork, EnumerationWaitsEndAtTheFirstSessionOrTheirBudget)
{
    // Waiting ends after 30000 ms with an address and 10000 without, or at the first session
    // found. Listings are 500 ms apart, so one that succeeds at the fourth has waited three times,
    // 1500 ms. With neither background listing nor address there is no wait.
    const struct {
        const char* pszName;
        BYTE bBackground;
        BOOL bAddress;
        int nFoundFrom; // 0: never
        DWORD dwWaited;
    } aCases[] = {
        {"an address, nobody", 1, TRUE, 0, 30000},
        {"no address, nobody", 1, FALSE, 0, 10000},
        {"an address, listed after a wait", 0, TRUE, 0, 30000},
        {"found at the fourth listing", 1, TRUE, 4, 1500},
        {"found at once", 1, TRUE, 1, 0},
        {"neither", 0, FALSE, 0, 0},
    };
    StartUp();
    ASSERT_TRUE(m_connection.SelectTCPIPForHost());
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        UseScripted([&](CScriptedConnectionService& s) {
            s.aSessions = {JoinTestSession("Tavern", 1)};
            // Never is written as the 1000th call, which is out of reach: the longest budget,
            // 30000 ms at 500 ms a listing, allows about 60.
            s.nFoundFrom = c.nFoundFrom != 0 ? c.nFoundFrom : 1000;
        });
        App().cNetwork.ReleaseDirectPlay();
        ASSERT_TRUE(App().cNetwork.InitializeConnection(FALSE));
        m_connection.m_bBackgroundEnumeration = c.bBackground;
        // Time is held by hand from 5000 on, and each sleep moves it forward instead of pausing.
        // The 30-second rows therefore finish at once and the elapsed time can be compared
        // exactly.
        CHandClock clock(5000);
        TimingSleepsAdvanceHandClock(TRUE);
        m_connection.RunEnumerationWaits(c.bAddress);
        TimingSleepsAdvanceHandClock(FALSE);
        EXPECT_EQ(GetTickCount() - 5000, c.dwWaited);
        EXPECT_EQ(App().cNetwork.GetNumSessions() != 0, c.nFoundFrom != 0);
    }
}

TEST_F(CScreenConnectionNetwork, JoinsAHostByAddressWithItsPasswordAndAName)
{
    CJoinTestHost host;
    // The host is up first because its port, chosen by the system, has to be known before UseEnet
    // can point the application at it.
    ASSERT_TRUE(host.Host(JOINTEST_PASSWORD));
    UseEnet(host.nPort);
    WritePrivateProfileStringA("Multiplayer", "AsyncEnumeration", "1", Ini().c_str());
    StartUp();
    App().SelectEngine(&m_connection);
    ASSERT_TRUE(m_connection.SelectTCPIPForHost());
    CNetwork& network = App().cNetwork;
    // The background listing has its own connection; the typed address replaces it in the
    // same click, not on the next frame.
    network.SetTCPIPAddress("");
    ASSERT_TRUE(network.InitializeConnection(FALSE));
    m_connection.m_bBackgroundEnumeration = 1;
    m_connection.JoinGame();
    ASSERT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_ADDRESS_POPUP);
    Type(CSCREENCONNECTION_ADDRESS_POPUP, 1, " 127.0.0.1");
    m_connection.OnDoneButtonClick();
    // No release is left over for a frame: the old connection was dropped and the new one made
    // inside the click. A release still pending would tear down the new connection on the next
    // frame.
    EXPECT_EQ(m_connection.m_bReleaseRequest.load(), 0);
    EXPECT_TRUE(network.GetConnectionInitialized());
    EXPECT_EQ(network.GetTCPIPAddress(), "127.0.0.1");
    // Real packets need an uncertain number of rounds, so Serve may be called several times. Once
    // nothing is pending it returns at once, and the loop ends when the host's demand for a
    // password shows.
    for (int i = 0; i < 8 && m_connection.GetTopPopupId() != CSCREENCONNECTION_PASSWORD_POPUP; ++i)
        Serve();
    ASSERT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_PASSWORD_POPUP);
    // A wrong password: 18985 over the password pop-up, which stays for another try.
    Type(CSCREENCONNECTION_PASSWORD_POPUP, 2, "guess");
    m_connection.OnDoneButtonClick();
    EXPECT_EQ(m_connection.m_bJoinPending.load(), 1);
    Serve();
    ASSERT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
    EXPECT_EQ(Text(CSCREENCONNECTION_MESSAGE_POPUP), FetchString(18985));
    m_connection.OnDoneButtonClick();
    ASSERT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_PASSWORD_POPUP);
    Type(CSCREENCONNECTION_PASSWORD_POPUP, 2, JOINTEST_PASSWORD);
    m_connection.OnDoneButtonClick();
    Serve();
    ASSERT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_PLAYER_NAME_POPUP);
    // The list holds the players already in the session, which is how the name entered next can be
    // compared with them.
    EXPECT_EQ(Lines(CSCREENCONNECTION_PLAYER_NAME_POPUP, 3), "Host|");
    // A name in use: 18987; another one joins and the party screen follows.
    Type(CSCREENCONNECTION_PLAYER_NAME_POPUP, 5, "Host");
    m_connection.OnDoneButtonClick();
    // No round is served after the click: a name in use is found in the list already at hand,
    // without asking the host.
    ASSERT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
    EXPECT_EQ(Text(CSCREENCONNECTION_MESSAGE_POPUP), FetchString(18987));
    m_connection.OnDoneButtonClick();
    Type(CSCREENCONNECTION_PLAYER_NAME_POPUP, 5, "Aria");
    m_connection.OnDoneButtonClick();
    EXPECT_EQ(App().GetActiveEngine(), &m_multi);
    EXPECT_TRUE(network.GetPlayerCreated());
    EXPECT_EQ(Game().m_cMultiplayerSettings.m_bJoinedClient, 1);
    // A joined client starts out not ready, unlike the host's own player, who is marked ready on
    // creation.
    EXPECT_FALSE(Game().m_cMultiplayerSettings.IsPlayerReady(network.m_nLocalPlayerId.load()));
    bool bSeen = false;
    // As long as a loaded machine needs for the frames to cross, within a bound.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!bSeen && std::chrono::steady_clock::now() < tEnd) {
        // The host has no screen to drive it, so its network is pumped here; without this call it
        // would never take in the packet that announces the new player.
        host.network.UpdateWindows();
        bSeen = host.network.FindPlayerLocationByName("Aria", TRUE) >= 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(bSeen);
    char szName[32] = {};
    GetPrivateProfileStringA("Multiplayer", "Player Name", "", szName, sizeof(szName), Ini().c_str());
    EXPECT_STREQ(szName, "Aria");
    // The password is in neither the settings file nor any packet either side sent.
    network.CloseSession(TRUE);
    network.ReleaseDirectPlay();
    host.network.CloseSession(TRUE);
    host.network.ReleaseDirectPlay();
    EXPECT_EQ(IniText().find(JOINTEST_PASSWORD), std::string::npos);
    // An empty capture would let the loop below pass without looking at a single packet.
    EXPECT_FALSE(m_aCaptured.empty());
    for (const auto* pCaptured : {&m_aCaptured, &host.aCaptured})
        for (const auto& aPacket : *pCaptured)
            EXPECT_EQ(std::string(aPacket.begin(), aPacket.end()).find(JOINTEST_PASSWORD), std::string::npos);
}

TEST_F(CScreenConnectionNetwork, TheLastProtocolIsRestoredByItsFirstCharacter)
{
    StartUp();
    CNetwork& network = App().cNetwork;
    // Only the first character counts, so "2abc" is protocol 2. What is unknown, missing or not
    // installed ends as none. Serial also ends as none, yet its port and speed are kept: 3 and
    // 115200 are taken as they stand, while 9 and 12345 are refused and become 1 and 38400.
    const struct {
        const char* pszName;
        const char* pszProtocol;
        const char* pszModem;
        const char* pszPort;
        const char* pszBaud;
        LONG nProtocol;
        int nType;
        DWORD nSerialPort, nSerialBaud; // 0: not restored
    } aCases[] = {
        {"2 and more", "2abc", nullptr, nullptr, nullptr, 2, 8, 0, 0},
        {"9", "9", nullptr, nullptr, nullptr, 0, 0, 0, 0},
        {"empty", "", nullptr, nullptr, nullptr, 0, 0, 0, 0},
        {"IPX, which is not here", "1", nullptr, nullptr, nullptr, 0, 0, 0, 0},
        {"a modem not named", "3", "", nullptr, nullptr, 0, 0, 0, 0},
        {"a modem not installed", "3", "Hayes", nullptr, nullptr, 0, 0, 0, 0},
        {"serial with refused values", "4", nullptr, "9", "12345", 0, 0, 1, 38400},
        {"serial with accepted values", "4", nullptr, "3", "115200", 0, 0, 3, 115200},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Back to none before each row, since a row that restores nothing would otherwise still
        // show the provider of the row before it.
        network.SelectServiceProvider(0);
        WritePrivateProfileStringA("Multiplayer", "Last Protocol Used", c.pszProtocol, Ini().c_str());
        // A null value deletes the key, so the rows with nullptr run with the setting absent,
        // which differs from the empty modem name in "a modem not named".
        WritePrivateProfileStringA("Multiplayer", "Modem Selected", c.pszModem, Ini().c_str());
        WritePrivateProfileStringA("Multiplayer", "Serial Port", c.pszPort, Ini().c_str());
        WritePrivateProfileStringA("Multiplayer", "Serial Baud", c.pszBaud, Ini().c_str());
        m_connection.RestoreLastProtocol();
        EXPECT_EQ(m_connection.m_nProtocol, c.nProtocol);
        EXPECT_EQ(m_connection.GetSelectedProviderType(), c.nType);
        if (c.nSerialPort != 0) {
            EXPECT_EQ(network.GetSerialPort(), c.nSerialPort);
            EXPECT_EQ(network.GetSerialBaudRate(), c.nSerialBaud);
            EXPECT_EQ((DWORD)m_connection.m_nSerialPort, c.nSerialPort);
            EXPECT_EQ((DWORD)m_connection.m_nSerialBaud, c.nSerialBaud);
        }
    }
}

TEST_F(CScreenConnectionNetwork, TheProtocolPopupOffersNoneAndTcpIp)
{
    StartUp();
    m_connection.SummonPopup(CSCREENCONNECTION_PROTOCOL_POPUP);
    CUIPanel* pPanel = Panel(CSCREENCONNECTION_PROTOCOL_POPUP);
    // The ids are the toggles' own: 0 for IPX, 1 for TCP/IP and 10 for none. The cast gives null
    // if the control is of another class, which the asserts below catch before any toggle is used.
    const auto toggle = [&](DWORD nId) {
        return dynamic_cast<CUIControlButtonConnectionProtocolChoice*>(pPanel->GetControl(nId));
    };
    ASSERT_NE(toggle(0), nullptr);
    ASSERT_NE(toggle(1), nullptr);
    ASSERT_NE(toggle(10), nullptr);
    EXPECT_FALSE(toggle(0)->m_bEnabled); // IPX is never listed
    EXPECT_TRUE(toggle(1)->m_bEnabled);
    EXPECT_TRUE(toggle(10)->m_bEnabled);
    EXPECT_TRUE(toggle(10)->m_bSelected);
    EXPECT_EQ(toggle(1)->m_sText, FetchString(13968));
    toggle(1)->OnLButtonClick(0, 0);
    // The click changes the screen's protocol and the marks at once, but the provider and the
    // settings file are checked only after Done, which is what makes the choice last.
    EXPECT_EQ(m_connection.m_nProtocol, 2);
    EXPECT_TRUE(toggle(1)->m_bSelected);
    EXPECT_FALSE(toggle(10)->m_bSelected);
    // A modem or serial protocol from the settings file has no toggle: none is shown chosen.
    m_connection.m_nProtocol = 3;
    m_connection.UpdatePopup(CSCREENCONNECTION_PROTOCOL_POPUP);
    for (DWORD nId : {0u, 1u, 10u})
        EXPECT_FALSE(toggle(nId)->m_bSelected) << nId;
    toggle(1)->OnLButtonClick(0, 0);
    m_connection.OnDoneButtonClick();
    EXPECT_EQ(m_connection.GetTopPopup(), nullptr);
    EXPECT_EQ(m_connection.GetSelectedProviderType(), 8);
    char szValue[8] = {};
    GetPrivateProfileStringA("Multiplayer", "Last Protocol Used", "", szValue, sizeof(szValue), Ini().c_str());
    EXPECT_STREQ(szValue, "2");
}

TEST_F(CScreenConnectionNetwork, TheCommandLineChoosesTcpIpAndItsAddress)
{
    // Before the providers are known there is no TCP/IP: "+host" shows 20276 and stays none.
    App().m_bLaunchHost = 1;
    EXPECT_FALSE(m_connection.SelectTCPIPForHost());
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
    EXPECT_EQ(Text(CSCREENCONNECTION_MESSAGE_POPUP), FetchString(20276));
    EXPECT_EQ(m_connection.m_nProtocol, 0);
    m_connection.DismissAllPopups();
    App().m_bLaunchHost = 0;
    // "+connect" fills the address edit instead of the stored address, cleaned.
    WritePrivateProfileStringA("Multiplayer", "TCP/IP Address", "10.1.2.3", Ini().c_str());
    const struct {
        int bConnect;
        const char* pszAddress;
        // In the first row the address from the command line wins over the stored one and loses
        // its control byte. In the second the flag is off, so that address is ignored although it
        // is set, and the stored one shows.
        const char* pszShown;
    } aCases[] = {{1, "127.0.0.1\x01", "127.0.0.1"}, {0, "127.0.0.1", "10.1.2.3"}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszShown);
        App().m_bLaunchJoin = c.bConnect;
        App().m_sLaunchAddress = c.pszAddress;
        // The edit is filled while a screen initialises, so each row needs its own screen, made
        // after the flag and address are set.
        CScreenConnection connection;
        connection.pVidMode = nullptr;
        App().m_pScreenConnection = &connection;
        connection.OnInitialize();
        auto* pEdit = dynamic_cast<CUIControlEditConnectionSetting*>(
            connection.m_cUIManager.GetPanel(CSCREENCONNECTION_ADDRESS_POPUP)->GetControl(1));
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(pEdit->GetKind(), 3);
        EXPECT_EQ(pEdit->GetText(), c.pszShown);
        App().m_pScreenConnection = &m_connection;
    }
    App().m_bLaunchJoin = 0;
}

TEST_F(CScreenConnectionNetwork, SettingEditsWriteTheirKeysButNeverThePassword)
{
    StartUp();
    const struct {
        DWORD nPanel, nEdit;
        const char* pszKey;
        const char* pszTyped;
        const char* pszStored;
    } aCases[] = {
        {6, 0, "Session Name", "  Inn of the Keys\t ", "Inn of the Keys"},
        {6, 1, "Player Name", "Aria\x1b[1m", "Aria[1m"},
        {5, 1, "TCP/IP Address", "10.0.0.7", "10.0.0.7"},
        {12, 1, "Phone Number", "555-0100", "555-0100"},
        {6, 4, "Session Password", JOINTEST_PASSWORD, ""},
        {7, 2, "Session Password", JOINTEST_PASSWORD, ""},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszKey);
        auto* pEdit = dynamic_cast<CUIControlEditConnectionSetting*>(Panel(c.nPanel)->GetControl(c.nEdit));
        ASSERT_NE(pEdit, nullptr);
        // The edit's own return handler does the writing, so no pop-up has to be opened or
        // confirmed for the key to be stored.
        pEdit->OnEditReturn(c.pszTyped);
        char szValue[80] = {};
        GetPrivateProfileStringA("Multiplayer", c.pszKey, "", szValue, sizeof(szValue), Ini().c_str());
        EXPECT_STREQ(szValue, c.pszStored);
    }
    // Typing in the address edit drops the session chosen in the list beside it.
    m_connection.m_nSessionIndex = 3;
    m_connection.SummonPopup(CSCREENCONNECTION_ADDRESS_POPUP);
    // One key press is enough, even a letter that no address can contain: the typed address and a
    // chosen session are alternatives, and typing shows which one is meant.
    Panel(CSCREENCONNECTION_ADDRESS_POPUP)->GetControl(1)->OnKeyDown('A');
    EXPECT_EQ(m_connection.m_nSessionIndex, -1);
}

// Each refusal of a join says why: a wrong password (18985), too many wrong passwords from this
// machine (46103, with how long to wait), anything else (18986); the sample holds each text.
TEST_F(CScreenConnectionNetwork, ARefusedJoinSaysWhy)
{
    std::vector<fixtures::TlkEntry> aTexts;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseTlkTable(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt"), aTexts,
                                        &sError))
        << sError;
    // Two results have a text of their own, and a general failure falls to 18986. A new result
    // code for Open needs a row here and its text in the sample.
    const struct {
        int nOpen;
        DWORD nText;
    } aCases[] = {{CDATAGRAMSESSION_WRONG_PASSWORD, 18985},
                  {CDATAGRAMSESSION_TOO_MANY_TRIES, 46103},
                  {CDATAGRAMSESSION_FAILED, 18986}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nOpen);
        UseScripted([&](CScriptedConnectionService& s) {
            s.aSessions = {JoinTestSession("Tavern", 1)};
            s.nOpen = c.nOpen;
        });
        StartUp();
        ASSERT_TRUE(m_connection.SelectTCPIPForHost());
        CNetwork& network = App().cNetwork;
        ASSERT_TRUE(network.InitializeConnection(FALSE));
        ASSERT_TRUE(network.EnumerateSessions(FALSE, FALSE));
        // The index is set by hand in place of a click in the list; 0 is valid because the listing
        // just made found exactly one session.
        m_connection.m_nSessionIndex = 0;
        m_connection.JoinSelectedSession();
        Serve();
        ASSERT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
        EXPECT_EQ(m_connection.m_nMessageText, c.nText);
        EXPECT_EQ(Text(CSCREENCONNECTION_MESSAGE_POPUP), FetchString(c.nText));
        // The size is tested first, so a number beyond the table fails the check instead of
        // reading past its end.
        EXPECT_TRUE(c.nText < aTexts.size() && !aTexts[c.nText].sText.empty());
        m_connection.DismissAllPopups();
        // The service goes with its scripted result, and the next row's factory then makes one
        // that answers with its own code.
        network.ReleaseDirectPlay();
    }
}
