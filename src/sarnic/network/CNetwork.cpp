// The network object's slots, windows and the network thread's step. Slots change only
// through the operations here, under the slot lock; every read of a slot is a copy under it.
// The windows' lists are guarded by the window lock, every datagram-service call by the
// datagram lock, which is taken inside the window lock and never the other way round.
#include "sarnic/network/CNetwork.h"

#include <algorithm>

#include "platform/CCriticalSectionGuard.h"
#include "platform/CDatagramSession.h"
#include "platform/Log.h"
#include "platform/Sync.h"
#include "platform/Timing.h"

// Builds a closed session: nothing is sent or received until StartSession opens it. The CRC table
// is filled here because FrameCrc looks up every byte of a frame in it.
CNetwork::CNetwork()
{
    // Auto-reset and initially unset, so one signal releases one wait and nobody has to reset it.
    m_hWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    for (DWORD n = 0; n < 256; ++n) {
        // Eight shift steps per table entry, with the polynomial folded in whenever a 1 bit drops
        // out. Entry 128 shifts down to 1 in seven steps, and the eighth turns it into 0xEDB88320;
        // entry 0 stays 0.
        DWORD dwCrc = n;
        for (int i = 0; i < 8; ++i)
            dwCrc = (dwCrc & 1) != 0 ? (dwCrc >> 1) ^ 0xEDB88320u : dwCrc >> 1;
        m_adwCrcTable[n] = dwCrc;
    }
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        m_aWindows[nSlot].SetNetwork(this);
        m_aWindows[nSlot].Initialize(nSlot);
    }
    // The system window belongs to no player, so it gets slot -1, the number FetchMessage reports
    // as the sender of the network's own notices.
    m_systemWindow.SetNetwork(this);
    m_systemWindow.Initialize(-1);
}

// The event is closed last: SetDatagramSession hands it to the datagram service as its arrival
// signal, so it must outlive the session and the service.
CNetwork::~CNetwork()
{
    CloseSessionImmediate();
    ReleaseDirectPlay();
    CloseHandle(m_hWake);
}

// Shifts fix the byte order whatever the machine's own is: 0x1234 is written as 0x12, 0x34. The
// caller provides two writable bytes.
void CNetwork::WriteBigEndian16(BYTE* p, WORD n)
{
    p[0] = (BYTE)(n >> 8);
    p[1] = (BYTE)n;
}

void CNetwork::WriteBigEndian32(BYTE* p, DWORD n)
{
    p[0] = (BYTE)(n >> 24);
    p[1] = (BYTE)(n >> 16);
    p[2] = (BYTE)(n >> 8);
    p[3] = (BYTE)n;
}

WORD CNetwork::ReadBigEndian16(const BYTE* p)
{
    return (WORD)((p[0] << 8) | p[1]);
}

DWORD CNetwork::ReadBigEndian32(const BYTE* p)
{
    // The top byte is widened to DWORD before the shift; as a plain int, a value from 0x80 up
    // would run into the sign bit.
    return ((DWORD)p[0] << 24) | ((DWORD)p[1] << 16) | ((DWORD)p[2] << 8) | p[3];
}

// The sum is stored inside the frame it covers, at bytes 6 to 9. Counting those as 0 gives the
// same result before the sum is written and after it has arrived.
DWORD CNetwork::FrameCrc(const BYTE* pFrame, DWORD nSize) const
{
    DWORD dwCrc = 0;
    for (DWORD i = 0; i < nSize; ++i) {
        const BYTE b = i >= 6 && i <= 9 ? 0 : pFrame[i];
        dwCrc = (dwCrc >> 8) ^ m_adwCrcTable[(dwCrc ^ b) & 0xFF];
    }
    return dwCrc;
}

// Switches services under the datagram lock, so no send or receive is halfway through the old one.
// The replaced service loses the wake event first and can no longer wake the network thread;
// setting the same service again skips that step.
void CNetwork::SetDatagramSession(CDatagramSession* pSession)
{
    CCriticalSectionGuard guard(m_csDatagram);
    if (m_pDatagramSession != nullptr && m_pDatagramSession != pSession)
        m_pDatagramSession->SetArrivalEvent(nullptr);
    m_pDatagramSession = pSession;
    if (pSession != nullptr)
        pSession->SetArrivalEvent(m_hWake);
}

// Id 0 marks an empty slot, so a window whose player has just gone gets FALSE here instead of
// sending to nobody.
BOOL CNetwork::SendDatagram(DWORD nTo, const BYTE* pData, DWORD nSize)
{
    CCriticalSectionGuard guard(m_csDatagram);
    if (m_pDatagramSession == nullptr || nTo == 0)
        return FALSE;
    return m_pDatagramSession->Send(m_nLocalPlayerId.load(), nTo, pData, nSize);
}

// Resets the per-player counters and flags with the ids, so a new session inherits no refusals.
// The list of removed players is not touched here.
void CNetwork::EmptySlots()
{
    CCriticalSectionGuard guard(m_csSlots);
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        m_aPlayerId[nSlot] = 0;
        m_aPlayerName[nSlot].Empty();
        m_abPlayerVisible[nSlot] = FALSE;
        m_abPlayerPresent[nSlot] = FALSE;
        m_anViolations[nSlot] = 0;
        m_abPastRefusals[nSlot] = FALSE;
        m_abLinkLost[nSlot] = FALSE;
    }
    m_refusedFrames.Reset();
}

// The order matters: slots and windows are reset while the session still counts as closed, since
// UpdateWindows and CheckTimers do nothing until m_bSessionOpen is set. The host id stays 0 until
// AddPlayer is called with bHost.
void CNetwork::StartSession(BOOL bHosting)
{
    EmptySlots();
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        m_aWindows[nSlot].Initialize(nSlot);
    m_systemWindow.Initialize(-1);
    m_nHostPlayerId = 0;
    m_bSessionHosting = bHosting;
    m_bSessionOpen = TRUE;
    // The three texts are passed by reference, so the application can fill them in for this
    // session.
    if (m_fnSessionOpened)
        m_fnSessionOpened(m_sJoinedText, m_sRemovedText, m_sLeftText);
}

BOOL CNetwork::AddPlayer(DWORD nPlayerId, const CString& sName, BOOL bHost, BOOL bVisible)
{
    if (nPlayerId == 0)
        return FALSE;
    // The scan goes on past the first empty slot, because the id may sit further along. With ids
    // 7, 0, 9 and a call for 9, slot 1 is noted as empty, but slot 2 matches and nothing is added
    // twice.
    int nEmpty = -1;
    {
        CCriticalSectionGuard guard(m_csSlots);
        for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
            if (m_aPlayerId[nSlot] == nPlayerId) {
                // A known player is only marked present again; its name, visibility and window
                // stay as they are.
                m_abPlayerPresent[nSlot] = TRUE;
                if (bHost)
                    m_nHostPlayerId = nPlayerId;
                return FALSE;
            }
            if (m_aPlayerId[nSlot] == 0 && nEmpty < 0)
                nEmpty = nSlot;
        }
        // A kicked player stays out for the rest of the session, whatever announces it.
        if (nEmpty < 0 ||
            std::find(m_aRemovedPlayers.begin(), m_aRemovedPlayers.end(), nPlayerId) != m_aRemovedPlayers.end())
            return FALSE;
        m_aPlayerId[nEmpty] = nPlayerId;
        // A longer name is cut by bytes: of 40 bytes the first 32 are kept.
        m_aPlayerName[nEmpty] = sName.GetLength() > MAX_PLAYER_NAME ? CString(sName.GetString(), MAX_PLAYER_NAME) : sName;
        m_abPlayerVisible[nEmpty] = bVisible;
        m_abPlayerPresent[nEmpty] = TRUE;
        m_anViolations[nEmpty] = 0;
        m_abPastRefusals[nEmpty] = FALSE;
        m_abLinkLost[nEmpty] = FALSE;
        if (bHost)
            m_nHostPlayerId = nPlayerId;
    }
    // The window is readied after the slot lock is released and before the join hook runs, so the
    // application can already send to the new player from the hook.
    m_aWindows[nEmpty].Initialize(nEmpty);
    if (m_fnPlayerJoin)
        m_fnPlayerJoin(nPlayerId);
    return TRUE;
}

// An ordinary player's slot is emptied in steps whose order counts: hook, redirect, clear, window
// reset. The violation counters are left alone, because AddPlayer zeroes them when the slot is
// used again.
BOOL CNetwork::RemovePlayer(DWORD nPlayerId, BOOL bSilent)
{
    const int nSlot = FindPlayerLocationByID(nPlayerId, TRUE);
    if (nSlot < 0)
        return FALSE;
    if (nPlayerId == m_nHostPlayerId.load()) {
        if (!bSilent) {
            if (m_fnSessionLost)
                m_fnSessionLost();
            if (m_dwLostWaitMs != 0)
                Sleep(m_dwLostWaitMs);
            // The session may have been closed by the hook or another thread during the wait; then
            // there is nothing left to tear down.
            if (!m_bSessionOpen)
                return TRUE;
        }
        CloseSessionImmediate();
        return TRUE;
    }
    // The hook runs while the slot still holds the id and name, so the application can look up who
    // is leaving.
    if (m_fnPlayerLeave)
        m_fnPlayerLeave(nPlayerId);
    // Must come before the window is initialised again below, while its queued messages are still
    // there to hand over.
    m_aWindows[nSlot].RedirectToHost();
    {
        CCriticalSectionGuard guard(m_csSlots);
        m_aPlayerId[nSlot] = 0;
        m_aPlayerName[nSlot].Empty();
        m_abPlayerVisible[nSlot] = FALSE;
        m_abPlayerPresent[nSlot] = FALSE;
    }
    m_aWindows[nSlot].Initialize(nSlot);
    return TRUE;
}

BOOL CNetwork::MakePlayersVisible()
{
    // Only players that were hidden are collected, so a second call tells the application nothing
    // and returns FALSE.
    std::vector<DWORD> aShown;
    {
        CCriticalSectionGuard guard(m_csSlots);
        for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
            if (m_aPlayerId[nSlot] != 0 && !m_abPlayerVisible[nSlot]) {
                m_abPlayerVisible[nSlot] = TRUE;
                aShown.push_back(m_aPlayerId[nSlot]);
            }
    }
    // The application hears of them outside the slot lock: it reads the slots back.
    if (m_fnPlayerVisible)
        for (DWORD nId : aShown)
            m_fnPlayerVisible(nId);
    return !aShown.empty();
}

DWORD CNetwork::GetPlayerID(int nSlot) const
{
    CCriticalSectionGuard guard(m_csSlots);
    return IsSlot(nSlot) && m_abPlayerVisible[nSlot] ? m_aPlayerId[nSlot] : 0;
}

DWORD CNetwork::GetRawPlayerID(int nSlot) const
{
    CCriticalSectionGuard guard(m_csSlots);
    return IsSlot(nSlot) ? m_aPlayerId[nSlot] : 0;
}

// A hidden player or a slot number out of range empties sName, so no earlier text is left in it.
void CNetwork::GetPlayerName(int nSlot, CString& sName) const
{
    CCriticalSectionGuard guard(m_csSlots);
    sName = IsSlot(nSlot) && m_abPlayerVisible[nSlot] ? m_aPlayerName[nSlot] : CString();
}

void CNetwork::GetRawPlayerName(int nSlot, CString& sName) const
{
    CCriticalSectionGuard guard(m_csSlots);
    sName = IsSlot(nSlot) ? m_aPlayerName[nSlot] : CString();
}

BOOL CNetwork::GetPlayerVisible(int nSlot) const
{
    CCriticalSectionGuard guard(m_csSlots);
    return IsSlot(nSlot) && m_abPlayerVisible[nSlot];
}

int CNetwork::FindPlayerLocationByID(DWORD nPlayerId, BOOL bInvisible) const
{
    // Id 0 marks an empty slot, so it is nobody's.
    if (nPlayerId == 0)
        return -1;
    CCriticalSectionGuard guard(m_csSlots);
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (m_aPlayerId[nSlot] == nPlayerId && (bInvisible || m_abPlayerVisible[nSlot]))
            return nSlot;
    return -1;
}

// Compares whole names exactly. An empty name finds nobody, since empty slots hold empty names.
int CNetwork::FindPlayerLocationByName(const CString& sName, BOOL bInvisible) const
{
    if (sName.IsEmpty())
        return -1;
    CCriticalSectionGuard guard(m_csSlots);
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (m_aPlayerId[nSlot] != 0 && m_aPlayerName[nSlot] == sName && (bInvisible || m_abPlayerVisible[nSlot]))
            return nSlot;
    return -1;
}

DWORD CNetwork::FindPlayerIDByName(const CString& sName, BOOL bInvisible) const
{
    const int nSlot = FindPlayerLocationByName(sName, bInvisible);
    return nSlot >= 0 ? GetRawPlayerID(nSlot) : 0;
}

// When it returns FALSE, sName keeps what the caller had in it.
BOOL CNetwork::GetHostPlayerName(CString& sName) const
{
    const int nSlot = GetHostSlot();
    if (nSlot < 0)
        return FALSE;
    GetPlayerName(nSlot, sName);
    return TRUE;
}

// Also finds a host that is not yet visible, unlike GetHostSlot, so messages can be redirected to
// it early in a session.
CNetworkWindow* CNetwork::GetHostWindow()
{
    const int nSlot = FindPlayerLocationByID(m_nHostPlayerId.load(), TRUE);
    return nSlot >= 0 ? &m_aWindows[nSlot] : nullptr;
}

// Only counts and flags; the peer is not removed here. CheckTimers picks up m_abPastRefusals on
// the network thread. A slot number out of range is still logged, with an empty name, but not
// counted.
void CNetwork::ReportViolation(int nSlot, LPCSTR pszReason, const CString& sDetail)
{
    CString sName;
    GetRawPlayerName(nSlot, sName);
    CString sLine;
    sLine.Format("%sNetwork: dropped a frame from player slot %d (%s): %s", sDetail.GetString(), nSlot,
                 sName.GetString(), pszReason);
    // A flood of bad frames writes a bounded share of lines, and one past the limit is dropped
    // by the network thread, outside the window lock that may be held here.
    const BOOL bPastLimit = m_refusedFrames.Count(nSlot, GetRawPlayerID(nSlot), sLine, GetTickCount());
    if (IsSlot(nSlot)) {
        m_anViolations[nSlot] += 1;
        if (bPastLimit)
            m_abPastRefusals[nSlot] = TRUE;
    }
}

DWORD CNetwork::GetViolations(int nSlot) const
{
    return IsSlot(nSlot) ? m_anViolations[nSlot].load() : 0;
}

BOOL CNetwork::GetLinkLost(int nSlot) const
{
    return IsSlot(nSlot) && m_abLinkLost[nSlot].load();
}

// The lock covers only the receive, not the copy. Null means that nothing waits; an empty datagram
// comes back as a buffer with nSize 0, so it does not end the caller's loop.
BYTE* CNetwork::ReceiveRaw(DWORD& nSender, DWORD& nSize)
{
    std::vector<BYTE> aData;
    {
        CCriticalSectionGuard guard(m_csDatagram);
        if (m_pDatagramSession == nullptr || !m_pDatagramSession->Receive(nSender, aData))
            return nullptr;
    }
    nSize = (DWORD)aData.size();
    BYTE* pData = new BYTE[aData.empty() ? 1 : aData.size()];
    std::copy(aData.begin(), aData.end(), pData);
    return pData;
}

void CNetwork::SlidingWindowReceive()
{
    DWORD nSender = 0;
    DWORD nSize = 0;
    while (BYTE* pData = ReceiveRaw(nSender, nSize)) {
        std::vector<BYTE> aFrame(pData, pData + nSize);
        delete[] pData;
        if (nSender == 0) {
            HandleSystemMessage(aFrame.data(), nSize);
            // A system message can end the session, and then the slots and windows no longer stand
            // for anyone. Datagrams still waiting are left unread.
            if (!m_bSessionOpen)
                return;
            continue;
        }
        // Hidden players count too, since their frames have to be handled before they are shown. A
        // sender without a slot is ignored.
        const int nSlot = FindPlayerLocationByID(nSender, TRUE);
        if (nSlot < 0 || !m_aWindows[nSlot].IsInitialized())
            continue;
        // A corrupt frame is the line's fault, not the peer's: dropped without a report.
        if (nSize < CNETWORKWINDOW_HEAD_BYTES ||
            ReadBigEndian32(aFrame.data() + 6) != FrameCrc(aFrame.data(), nSize))
            continue;
        // The frame is moved into the window, so aFrame must not be used after this.
        m_aWindows[nSlot].FrameReceive(std::move(aFrame));
    }
}

void CNetwork::CheckTimers()
{
    CheckTimers(GetTickCount());
}

void CNetwork::CheckTimers(DWORD dwNow)
{
    if (!m_bSessionOpen)
        return;
    // Both slots are looked up once per pass to decide who is watched. On a host in slot 0 with
    // clients in 1 and 2, slots 1 and 2 are watched; on the client in slot 1, only slot 0 is.
    const int nHostSlot = FindPlayerLocationByID(m_nHostPlayerId.load(), TRUE);
    const int nLocalSlot = FindPlayerLocationByID(m_nLocalPlayerId.load(), TRUE);
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        if (GetRawPlayerID(nSlot) == 0 || !m_aWindows[nSlot].IsInitialized())
            continue;
        // Runs for the local player's window as well; only the checks for a lost or refused peer
        // skip it.
        m_aWindows[nSlot].CheckTimeouts(dwNow);
        if (nSlot == nLocalSlot)
            continue;
        // On the host every client counts; on a client only the host does.
        const BOOL bWatched = nHostSlot == nLocalSlot ? nSlot != nHostSlot : nSlot == nHostSlot;
        // The exchange clears the flag as it reads it, so one run past the limit is logged and
        // acted on once.
        if (bWatched && m_abPastRefusals[nSlot].exchange(FALSE)) {
            CString sName;
            GetRawPlayerName(nSlot, sName);
            LogPrintf("Network: player slot %d (%s) dropped: %u frames refused within %u ms\n", nSlot, sName.GetString(),
                      (unsigned)CREFUSEDFRAMES_KICK_LIMIT, (unsigned)CREFUSEDFRAMES_WINDOW_MS);
            if (m_pService == nullptr)
                continue;
            // The host loses one client and carries on with the other slots. A client has lost its
            // host, so the session is closed and the loop must stop.
            if (nHostSlot == nLocalSlot) {
                KickPlayer(GetRawPlayerID(nSlot), FALSE);
                continue;
            }
            SessionLostThenClose();
            return;
        }
        // The exchange leaves the flag set, so a silent peer is reported once. It is cleared when
        // the slot is filled again or all slots are emptied.
        if (bWatched && dwNow > m_aWindows[nSlot].GetLinkDeadline() && !m_abLinkLost[nSlot].exchange(TRUE)) {
            CString sName;
            GetRawPlayerName(nSlot, sName);
            LogPrintf("Network: player slot %d (%s) has been silent too long\n", nSlot, sName.GetString());
            // Only a session on a real service loses peers: a hand-made one has nobody to lose.
            if (m_pService == nullptr)
                continue;
            if (nHostSlot == nLocalSlot) {
                KickPlayer(GetRawPlayerID(nSlot), FALSE);
            } else {
                SessionLostThenClose();
                return;
            }
        }
    }
}

// Sends first, then receives, then checks timers, so frames already waiting reach their windows
// before any link deadline is judged. With the null provider only the sleep time is worked out.
LONG CNetwork::UpdateWindows()
{
    if (!m_bSessionOpen)
        return -1;
    // One clock reading serves every window's timers, and the windows' lock is taken once
    // around each round over the windows: the windows' own calls then take it again as its
    // owner, which costs no atomic operation.
    if (m_nServiceProvider > 0) {
        {
            CCriticalSectionGuard guard(GetWindowLock());
            for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
                if (GetRawPlayerID(nSlot) != 0)
                    m_aWindows[nSlot].SendCall();
        }
        SlidingWindowReceive();
        CheckTimers(GetTickCount());
        // The host keeps admitting exactly one more player, and the slots follow who left.
        CheckSessionStatus(TRUE);
    }
    // The clock is read again, because the work above took time. Ten milliseconds ahead is the
    // latest wake-up, and windows can only bring it forward.
    const DWORD dwNow = GetTickCount();
    DWORD dwWake = dwNow + 10;
    {
        CCriticalSectionGuard guard(GetWindowLock());
        // The signed difference survives the tick counter's wrap: at 0xFFFFFFFA the limit is 4,
        // and a wake-up at 0xFFFFFFFE differs by -6, so it counts as earlier and gives a sleep of
        // 4. The value 0xFFFFFFFF is excluded, as it would otherwise pass for a time already over
        // and keep the thread from sleeping.
        for (CNetworkWindow& window : m_aWindows)
            if (window.IsInitialized() && (LONG)(window.GetNextWakeUp() - dwWake) < 0 &&
                window.GetNextWakeUp() != 0xFFFFFFFF)
                dwWake = window.GetNextWakeUp();
    }
    const LONG nSleep = (LONG)(dwWake - dwNow);
    // An overdue wake-up gives a negative difference and becomes 0, which keeps it apart from the
    // -1 that stands for a closed session.
    return nSleep < 0 ? 0 : nSleep > 10 ? 10 : nSleep;
}
