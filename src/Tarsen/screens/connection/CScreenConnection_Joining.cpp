// Joining from the connection screen: the join question's answer by provider, the session
// lists and their selection, the typed address with its reachability test and enumeration
// waits, the password and player-name pop-ups, and the frame's join with the tick's answer.
// The waits sleep on the update thread without the interface lock and with the game's area
// lock yielded; the join itself runs in the frame.
#include "Tarsen/screens/connection/CScreenConnection.h"

#include <algorithm>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/Sockets.h"
#include "platform/Timing.h"
#include "sarnic/core/CWipeOnExit.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Leads a player from the join button into somebody else's session. JoinGame opens the pop-up that
// suits the provider, or for a serial line lists and joins at once; the pop-ups' Done methods set
// up the connection and lead to JoinSelectedSession, which asks for a password if the session
// needs one. StartDeferredJoin then queues the join, ServeDeferredJoin runs it and leaves the
// result in members, and FinishJoin shows the name pop-up or an error. DonePlayerNamePopup creates
// the player and moves on to the party screen. The chosen session is shared state, kept as an
// index together with its GUID.
constexpr BYTE JOINING_CODE_PLAIN = 8;
constexpr BYTE JOINING_CODE_PASSWORD = 9;
// Must equal the address kind tested in RunDeferredStep, which is a separate constant in the
// hosting code; otherwise a typed address would be taken for another kind of work.
constexpr BYTE JOINING_KIND_ADDRESS = 2;
// Compared with the error from JoinSession. The two password errors keep their value for
// FinishJoin, and every other failure is folded into JOINING_ERROR_OTHER.
constexpr LONG JOINING_ERROR_PASSWORD = 4;
constexpr LONG JOINING_ERROR_OTHER = 3;
constexpr LONG JOINING_ERROR_TOO_MANY_TRIES = 5;
constexpr DWORD JOINING_STRREF_WRONG_PASSWORD = 18985;
// Too many wrong passwords: the host takes no join from this machine for a while.
constexpr DWORD JOINING_STRREF_TOO_MANY_TRIES = 46103;
constexpr DWORD JOINING_STRREF_NAME_IN_USE = 18987;
constexpr DWORD JOINING_STRREF_PLAYER_FAILED = 17193;
constexpr DWORD JOINING_STRREF_CONNECTING = 20274;
constexpr DWORD JOINING_STRREF_DIALLING = 20273;
constexpr DWORD JOINING_STRREF_BAD_ADDRESS = 20681;
constexpr COLORREF JOINING_HOVER_COLOR = 0xB7FF;
constexpr COLORREF JOINING_SELECTED_COLOR = 0x66FF;
constexpr DWORD JOINING_ADDRESS_EDIT = 1;
constexpr DWORD JOINING_PHONE_EDIT = 1;
constexpr DWORD JOINING_PASSWORD_EDIT = 2;
constexpr DWORD JOINING_PLAYERS_LIST = 3;
constexpr DWORD JOINING_PLAYER_NAME_EDIT = 5;
// A budget is counted in seconds, and each further wait of about 5 s costs a step of 10. See
// RunEnumerationWaits for the sum.
constexpr int JOINING_BUDGET_ADDRESS = 60;
constexpr int JOINING_BUDGET_NONE = 10;
constexpr int JOINING_BUDGET_STEP = 10;
constexpr int JOINING_WAIT_STEPS = 10; // of 500 ms: 5 s between enumerations
constexpr DWORD JOINING_WAIT_STEP_MS = 500;
// 51 steps of 100 ms let the probe wait about 5.1 s before it gives up.
constexpr int JOINING_PROBE_STEPS = 51;
constexpr DWORD JOINING_PROBE_STEP_MS = 100;

LPCSTR JoiningIniFile()
{
    return g_pSarnic != nullptr ? g_pSarnic->GetIniFileName() : ".\\Velkara2.ini";
}

// Null stands for a missing panel, a missing control and a control of another class alike, so
// callers need a single test.
CUIControlEdit* JoiningEdit(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(nId)) : nullptr;
}

CString JoiningEditText(CUIPanel* pPanel, DWORD nId)
{
    CUIControlEdit* pEdit = JoiningEdit(pPanel, nId);
    return pEdit != nullptr ? pEdit->GetText() : CString();
}

// Hidden while the wait pop-up is up and shown again by JoinSelectedSession, so a path that hides
// the pointer has to end there.
void JoiningShowPointer(BOOL bShow)
{
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.GetCurrentVidMode() != nullptr)
        g_pSarnic->cVideo.GetCurrentVidMode()->m_bPointerEnabled = bShow ? TRUE : FALSE;
}

// The game's area lock goes before a join or a dial, so the frame can draw meanwhile.
void JoiningYieldAreaLock()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pObjectGame != nullptr)
        g_pTarsenSarnic->m_pObjectGame->YieldAreaLock(FALSE);
}

// A number as a formatted "%d" read takes it: blanks, a sign, at least one digit.
bool JoiningReadNumber(const char*& p, long& nValue)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return false;
    long n = 0;
    while (*p >= '0' && *p <= '9') {
        // More digits than an address needs: the value is out of range either way.
        if (n < 1000)
            n = n * 10 + (*p - '0');
        ++p;
    }
    nValue = bNegative ? -n : n;
    return true;
}

} // namespace

WORD CScreenConnection::s_nProbePort = 47624;

BOOL CScreenConnection::CheckTypedAddress(const CString& sText)
{
    const char* p = sText.GetString();
    for (int i = 0; i < 4; ++i) {
        long nPart = -1;
        if (i > 0 && *p++ != '.')
            return FALSE;
        if (!JoiningReadNumber(p, nPart) || nPart < 0 || nPart > 255)
            return FALSE;
    }
    return *p == '\0';
}

// Three providers only open a pop-up here, and the join follows from its Done method. The serial
// one has nothing to ask, so it connects if needed, lists the sessions and takes the first.
void CScreenConnection::JoinGame()
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    // The join button is off without a provider: a join without one does nothing.
    if (network.GetServiceProvider() == -1) {
        LogPrintf("Connection: a join without a provider\n");
        return;
    }
    switch (GetSelectedProviderType()) {
    case CNetwork::PROVIDER_IPX:
        SummonPopup(CSCREENCONNECTION_SESSIONS_POPUP);
        return;
    case CNetwork::PROVIDER_TCPIP:
        SummonPopup(CSCREENCONNECTION_ADDRESS_POPUP);
        return;
    case CNetwork::PROVIDER_MODEM:
        SummonPopup(CSCREENCONNECTION_PHONE_POPUP);
        return;
    case CNetwork::PROVIDER_SERIAL:
        if (!network.GetConnectionInitialized())
            network.InitializeConnection(TRUE);
        if (!network.GetConnectionInitialized())
            return;
        network.EnumerateSessions(FALSE, FALSE);
        m_nSessionIndex = 0;
        JoinSelectedSession();
        return;
    default:
        LogPrintf("Connection: a join on the provider none\n");
        return;
    }
}

// Every way of choosing a session meets here. It shows the pointer again and closes the top
// pop-up, which may be the wait pop-up, before it asks for a password or queues the join. The lock
// is taken again in StartDeferredJoin, so it must allow the same thread to enter twice.
void CScreenConnection::JoinSelectedSession()
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (m_nSessionIndex == -1) {
        LogPrintf("Connection: a join without a chosen session\n");
        return;
    }
    // A session that is not listed (none found) leaves nothing selected; the join then fails.
    if (!network.SelectSession(m_nSessionIndex))
        network.UnselectSession();
    JoiningShowPointer(TRUE);
    if (GetTopPopup() != nullptr)
        DismissPopup();
    if (network.GetSessionPasswordRequired()) {
        SummonPopup(CSCREENCONNECTION_PASSWORD_POPUP);
        return;
    }
    // Clears a password set for an earlier session, which this one does not ask for.
    network.m_bSessionPasswordSet = FALSE;
    StartDeferredJoin(JOINING_CODE_PLAIN);
}

// The old result is cleared before m_bJoinPending is raised, all under one lock, so that an
// earlier join's outcome cannot be taken for the new one's.
void CScreenConnection::StartDeferredJoin(BYTE nCode)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_bJoinDone = 0;
    m_nJoinCode = nCode;
    m_nJoinError = 0;
    m_bJoinSuccess = 0;
    m_bJoinPending = 1;
}

// Runs the queued join without taking the interface lock in this method. The success flag and the
// error are stored first and m_bJoinDone last, because the done flag announces that the other two
// can be read.
void CScreenConnection::ServeDeferredJoin()
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    // The player is named in pop-up 8, after the join.
    network.UnsetPlayerName();
    int nError = 0;
    m_bJoinSuccess = network.JoinSession(nError) ? 1 : 0;
    m_nJoinError = m_bJoinSuccess                                                   ? 0
                   : nError == JOINING_ERROR_PASSWORD || nError == JOINING_ERROR_TOO_MANY_TRIES ? nError
                                                                                    : JOINING_ERROR_OTHER;
    m_bJoinDone = 1;
}

// Codes other than the two join codes are ignored. The index is dropped in any case; a second
// password try does not need it, since DonePasswordPopup goes straight to StartDeferredJoin.
void CScreenConnection::FinishJoin(BYTE nCode)
{
    if (nCode != JOINING_CODE_PLAIN && nCode != JOINING_CODE_PASSWORD)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nSessionIndex = -1;
    if (m_bJoinSuccess) {
        if (nCode == JOINING_CODE_PASSWORD)
            DismissPopup();
        SummonPopup(CSCREENCONNECTION_PLAYER_NAME_POPUP);
        return;
    }
    // After a password the pop-up stays under the message, for another try.
    if (nCode == JOINING_CODE_PLAIN)
        m_bReleaseRequest = 1;
    if (m_nJoinError == JOINING_ERROR_PASSWORD)
        SetMessage(CSCREENCONNECTION_MESSAGE_SESSION_ENDED, JOINING_STRREF_WRONG_PASSWORD, CSCREENCONNECTION_STRREF_DONE);
    else if (m_nJoinError == JOINING_ERROR_TOO_MANY_TRIES)
        SetMessage(CSCREENCONNECTION_MESSAGE_SESSION_ENDED, JOINING_STRREF_TOO_MANY_TRIES, CSCREENCONNECTION_STRREF_DONE);
    else
        SetMessage(CSCREENCONNECTION_MESSAGE_CONNECTION_FAILED, CSCREENCONNECTION_STRREF_CONNECTION_FAILED,
                   CSCREENCONNECTION_STRREF_DONE);
    SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
}

// Rebuilds the list from nothing while keeping the selection and the scroll position, because
// sessions may come, go or change places between two calls.
void CScreenConnection::UpdateSessionList(CUIPanel* pPanel, CUIControlTextDisplay* pText)
{
    if (pPanel == nullptr || pText == nullptr || g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    const LONG nTop = pText->GetTopLine();
    pText->RemoveAll();
    pText->m_rgbHighlightColor = JOINING_HOVER_COLOR;
    const int nSessions = std::min(network.GetNumSessions(), CNetwork::MAX_SESSIONS);
    // The session is found again by its GUID, not by its row. If the chosen one was in row 2 and
    // the session in row 0 has gone, it is found in row 1; if it has itself gone, the index stays
    // -1 and nothing is selected.
    if (m_nSessionIndex >= 0) {
        m_nSessionIndex = -1;
        CDatagramSessionGuid wanted;
        std::memcpy(wanted.aBytes, m_aSessionGuid, sizeof(m_aSessionGuid));
        for (int i = 0; i < nSessions && m_nSessionIndex == -1; ++i) {
            CDatagramSessionGuid guid;
            if (network.GetSessionGUID(i, guid) && guid == wanted)
                m_nSessionIndex = i;
        }
    }
    for (int i = 0; i < nSessions; ++i) {
        CString sName;
        network.GetSessionName(i, sName);
        // A name from the network is shown as text only, cleaned and bounded.
        pText->DisplayString(CString(), CleanSetting(sName), pText->m_rgbLabelColor,
                             i == m_nSessionIndex ? JOINING_SELECTED_COLOR : pText->m_rgbTextColor, i, FALSE, FALSE);
    }
    // The old top line is held within the new list: with 12 lines and 8 visible the last page
    // starts at 4, so a top of 6 becomes 4. A list shorter than the page gives a negative number,
    // which is raised to 0.
    const LONG nLastPage = std::max<LONG>(0, pText->GetLineCount() - pText->m_nVisibleLines);
    const LONG nWanted = std::max<LONG>(0, std::min(nTop, nLastPage));
    if (POSITION pos = pText->GetItemPosAt(nWanted))
        pText->SetTopString(pos);
}

// The GUID is stored beside the index because UpdateSessionList uses it to find the session again.
// UpdatePopup comes last, so the redrawn list shows the new choice.
void CScreenConnection::OnSessionItemSelected(DWORD nPanelId, LONG nItem)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nSessionIndex = nItem;
    CDatagramSessionGuid guid;
    if (g_pSarnic != nullptr && g_pSarnic->cNetwork.GetSessionGUID(nItem, guid))
        std::memcpy(m_aSessionGuid, guid.aBytes, sizeof(m_aSessionGuid));
    UpdatePopup(nPanelId);
}

// Lists the players already in the session, skipping slots whose id is 0. The rows carry -1 where
// the session list passes an index, as there is nothing to choose here. The keyboard then goes to
// the name field.
void CScreenConnection::ResetPlayerNamePopup()
{
    CUIPanel* pPanel = GetPanel(CSCREENCONNECTION_PLAYER_NAME_POPUP);
    auto* pText = pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(JOINING_PLAYERS_LIST))
                                    : nullptr;
    if (pText == nullptr || g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    pText->RemoveAll();
    network.CheckSessionStatus(FALSE);
    for (int nSlot = 0; nSlot < network.GetMaxPlayers() && nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        if (network.GetRawPlayerID(nSlot) == 0)
            continue;
        CString sName;
        network.GetRawPlayerName(nSlot, sName);
        pText->DisplayString(CString(), CleanSetting(sName), pText->m_rgbLabelColor, pText->m_rgbTextColor, -1, FALSE,
                             FALSE);
    }
    if (POSITION pos = pText->GetItemPosAt(0))
        pText->SetTopString(pos);
    if (CUIControlEdit* pEdit = JoiningEdit(pPanel, JOINING_PLAYER_NAME_EDIT))
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}

// Opens a connection to the probe port just to see whether the host answers, and closes it again.
// Once opened, the socket is closed on every path, and both network flags are back to FALSE at the
// end, so the result is copied out before they are cleared.
BOOL CScreenConnection::RunReachabilityTest(const CString& sAddress)
{
    if (g_pSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pSarnic->cNetwork;
    int nSocket = -1;
    if (!g_pSarnic->cServerListReporter.OpenSocket(nSocket, FALSE))
        return FALSE;
    const int nStart = SocketConnectStart(nSocket, sAddress, s_nProbePort);
    if (nStart == SOCKETS_CONNECT_FAILED) {
        SocketClose(nSocket);
        return FALSE;
    }
    network.m_bReachabilityRunning = TRUE;
    // A loopback or LAN peer may accept at once: that is a connection too.
    network.m_bReachabilityConnected = nStart == SOCKETS_CONNECT_DONE;
    // An attempt that connected at once skips the loop. A refused one leaves it early, and one
    // still under way is polled again after each sleep until the steps run out.
    for (int nStep = 0; nStep < JOINING_PROBE_STEPS && !network.m_bReachabilityConnected; ++nStep) {
        const int nState = SocketConnectPoll(nSocket, 0);
        if (nState == SOCKETS_CONNECT_DONE)
            network.m_bReachabilityConnected = TRUE;
        else if (nState == SOCKETS_CONNECT_FAILED)
            break;
        else
            Sleep(JOINING_PROBE_STEP_MS);
    }
    SocketClose(nSocket);
    const BOOL bConnected = network.m_bReachabilityConnected;
    network.m_bReachabilityRunning = FALSE;
    network.m_bReachabilityConnected = FALSE;
    if (!bConnected)
        LogPrintf("Connection: %s does not answer on port %u\n", sAddress.GetString(), (unsigned)s_nProbePort);
    return bConnected;
}

// Lists the sessions again and again until one turns up or the time is spent. With an address the
// budget is 60: one wait, a second that leaves 50, then four more down to 10, so six waits or
// about 30 s. Without one it is 10, which gives two waits, about 10 s. The time taken by the
// listing itself comes on top.
void CScreenConnection::RunEnumerationWaits(BOOL bHasAddress)
{
    CNetwork& network = g_pSarnic->cNetwork;
    const auto enumerate = [&] {
        if (network.GetConnectionInitialized())
            network.EnumerateSessions(m_bBackgroundEnumeration ? TRUE : FALSE, FALSE);
    };
    // 5 s in 500 ms steps; a background listing is read at each step, so the first session
    // ends the wait.
    const auto wait = [&] {
        for (int nStep = 0; nStep < JOINING_WAIT_STEPS && network.GetNumSessions() == 0; ++nStep) {
            Sleep(JOINING_WAIT_STEP_MS);
            if (m_bBackgroundEnumeration)
                enumerate();
        }
    };
    enumerate();
    // With neither a background listing nor an address, the one listing just made is enough.
    if (!m_bBackgroundEnumeration && !bHasAddress)
        return;
    int nBudget = bHasAddress ? JOINING_BUDGET_ADDRESS : JOINING_BUDGET_NONE;
    wait();
    enumerate();
    if (network.GetNumSessions() == 0) {
        nBudget -= JOINING_BUDGET_STEP;
        wait();
        enumerate();
    }
    while (nBudget > JOINING_BUDGET_STEP && network.GetNumSessions() == 0) {
        nBudget -= JOINING_BUDGET_STEP;
        wait();
        enumerate();
    }
}

// Without a selection the pop-up simply stays open. Otherwise it gives way to the wait pop-up,
// which JoinSelectedSession closes. The inner block ends the interface lock before the area lock
// is yielded.
void CScreenConnection::DoneSessionsPopup()
{
    if (g_pSarnic == nullptr)
        return;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        if (m_nSessionIndex == -1)
            return;
        g_pSarnic->cNetwork.SelectSession(m_nSessionIndex);
        DismissPopup();
        SetMessage(CSCREENCONNECTION_MESSAGE_CONNECTING, JOINING_STRREF_CONNECTING);
        SummonPopup(CSCREENCONNECTION_WAIT_POPUP);
        JoiningShowPointer(FALSE);
    }
    JoiningYieldAreaLock();
    JoinSelectedSession();
}

// An empty field falls back on the session chosen in the list, and does nothing if there is none.
// A typed address is checked, connected to, saved and handed to the deferred steps, which list its
// sessions and join the first.
void CScreenConnection::DoneAddressPopup()
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    CString sAddress;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        CUIPanel* pPanel = GetPanel(CSCREENCONNECTION_ADDRESS_POPUP);
        const CString sTyped = JoiningEditText(pPanel, JOINING_ADDRESS_EDIT);
        sAddress = CleanSetting(sTyped);
        if (sAddress.IsEmpty()) {
            if (m_nSessionIndex == -1)
                return;
            network.SelectSession(m_nSessionIndex);
            DismissPopup();
            JoinSelectedSession();
            return;
        }
        // The text as typed is checked; the trimmed one is used.
        if (!CheckTypedAddress(sTyped)) {
            SetMessage(CSCREENCONNECTION_MESSAGE_BAD_ADDRESS, JOINING_STRREF_BAD_ADDRESS, CSCREENCONNECTION_STRREF_DONE);
            SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
            return;
        }
        DismissPopup();
        SetMessage(CSCREENCONNECTION_MESSAGE_CONNECTING, JOINING_STRREF_CONNECTING);
        SummonPopup(CSCREENCONNECTION_WAIT_POPUP);
        JoiningShowPointer(FALSE);
    }
    // The background listing's connection goes now, before the address's is made, so the
    // new one is the one that stays.
    if (m_bBackgroundEnumeration)
        network.ReleaseDirectPlay();
    JoiningYieldAreaLock();
    network.SetTCPIPAddress(sAddress);
    network.InitializeConnection(TRUE);
    WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_TCPIP_ADDRESS, sAddress, JoiningIniFile());
    StartDeferredOperation(0, JOINING_KIND_ADDRESS, 1);
}

// Shares the deferred kind of the typed address: stage 1 makes one listing if the line was
// connected, and stage 2 tries session 0, which is also where a failed dial ends in an error
// message.
void CScreenConnection::DonePhonePopup()
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    CString sNumber;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        sNumber = CleanSetting(JoiningEditText(GetPanel(CSCREENCONNECTION_PHONE_POPUP), JOINING_PHONE_EDIT));
        DismissPopup();
        SetMessage(CSCREENCONNECTION_MESSAGE_DIALLING, JOINING_STRREF_DIALLING);
        SummonPopup(CSCREENCONNECTION_WAIT_POPUP);
        JoiningShowPointer(FALSE);
    }
    JoiningYieldAreaLock();
    network.SetPhoneNumber(sNumber);
    network.InitializeConnection(FALSE);
    WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_PHONE_NUMBER, sNumber, JoiningIniFile());
    StartDeferredOperation(0, JOINING_KIND_ADDRESS, 1);
}

// An empty password is still sent on as a join, with the network's password flag cleared. The
// pop-up stays open here; FinishJoin closes it when the join succeeds.
void CScreenConnection::DonePasswordPopup()
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        CString sTyped = JoiningEditText(GetPanel(CSCREENCONNECTION_PASSWORD_POPUP), JOINING_PASSWORD_EDIT);
        CString sPassword = CleanSetting(sTyped);
        // Both strings hold the plain text, the one as typed and the one cleaned, so both are
        // wiped when the block ends.
        CWipeOnExit wipe{&sTyped, &sPassword};
        // Kept in memory to pre-fill the fields; never written to the settings file.
        m_sSessionPassword.SecureEmpty();
        m_sSessionPassword = sPassword;
        if (!sPassword.IsEmpty())
            network.SetSessionPassword(sPassword);
        else
            network.m_bSessionPasswordSet = FALSE;
    }
    StartDeferredJoin(JOINING_CODE_PASSWORD);
}

// The join itself is already done; this step adds the player under the typed name. If CreatePlayer
// fails, the method returns with the name pop-up still open under the message, so another name can
// be tried.
void CScreenConnection::DonePlayerNamePopup()
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        const CString sName =
            CleanSetting(JoiningEditText(GetPanel(CSCREENCONNECTION_PLAYER_NAME_POPUP), JOINING_PLAYER_NAME_EDIT));
        WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_PLAYER_NAME, sName, JoiningIniFile());
        network.RefreshPlayers(FALSE);
        network.SetPlayerName(sName);
        int nError = 0;
        if (!network.CreatePlayer(nError)) {
            if (nError == CDATAGRAMSESSION_NO_CONNECTION)
                SetMessage(CSCREENCONNECTION_MESSAGE_CONNECTION_FAILED, CSCREENCONNECTION_STRREF_CONNECTION_FAILED,
                           CSCREENCONNECTION_STRREF_DONE);
            else if (nError == CDATAGRAMSESSION_NAME_IN_USE)
                SetMessage(CSCREENCONNECTION_MESSAGE_PLAYER_FAILED, JOINING_STRREF_NAME_IN_USE,
                           CSCREENCONNECTION_STRREF_DONE);
            else
                SetMessage(CSCREENCONNECTION_MESSAGE_PLAYER_FAILED, JOINING_STRREF_PLAYER_FAILED,
                           CSCREENCONNECTION_STRREF_DONE);
            SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
            return;
        }
        CString sSession;
        network.GetSessionName(network.GetSelectedSession(), sSession);
        LogPrintf("Connection: joined \"%s\" as \"%s\"\n", CleanSetting(sSession).GetString(), sName.GetString());
        if (COrvGame* pGame = Game()) {
            CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
            settings.InitializeSettings();
            // Set after InitializeSettings and before the player is marked ready; the hosting code
            // does not set this mark.
            settings.m_bJoinedClient = 1;
            settings.SetPlayerReady(network.m_nLocalPlayerId.load(), FALSE, TRUE);
        }
        DismissPopup();
    }
    FinishJoinedPlayer();
}

// Called when the block that holds the interface lock has ended. The new game is created first, so
// that it exists when the party screen is entered.
void CScreenConnection::FinishJoinedPlayer()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr)
        return;
    pGame->NewGame(1, 0);
    // Not under the interface lock: the switch takes the engine lock, which the main thread
    // holds while it activates a screen and takes that screen's interface lock.
    EnterPartyScreen();
}
