// Finding, hosting and joining sessions, the local player, the slots kept in step with the
// session service, kicks, notices and the teardown. Opening and tearing down a session run
// under the session lock, so a teardown from the network thread (a lost host) never meets one
// from the update thread half-way. The removed-player list belongs to one session: it grows as
// needed and empties when the session ends.
#include "sarnic/network/CNetwork.h"

#include <algorithm>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"

namespace {

// A session name or password as a description holds it: at most 199 characters.
CString NetworkSessionText(const CString& s)
{
    return s.GetLength() > CDATAGRAMSESSION_MAX_NAME ? CString(s.GetString(), CDATAGRAMSESSION_MAX_NAME) : s;
}

} // namespace

BOOL CNetwork::EnumerateSessions(BOOL bAsynchronous, BOOL bStop)
{
    const DWORD dwTimeout = !bAsynchronous && !bStop ? ENUM_TIMEOUT_MS : 0;
    if (m_bSessionsListed)
        m_aSessions.clear();
    std::vector<CDatagramSessionInfo> aFound;
    BOOL bListed = FALSE;
    {
        CCriticalSectionGuard guard(m_csDatagram);
        bListed = m_pDatagramSession != nullptr &&
                  m_pDatagramSession->EnumSessions(dwTimeout, bAsynchronous, bStop, aFound);
    }
    if (!bListed) {
        m_bSessionsListed = FALSE;
        m_aSessions.clear();
        return FALSE;
    }
    m_aSessions.clear();
    for (const CDatagramSessionInfo& info : aFound) {
        if ((int)m_aSessions.size() >= MAX_SESSIONS)
            break;
        CFoundSession found;
        found.sName = info.sName;
        found.guidInstance = info.guidInstance;
        found.bPasswordRequired = info.bPasswordRequired;
        m_aSessions.push_back(found);
    }
    m_bSessionsListed = TRUE;
    if (m_bSessionSelected) {
        // A selection outlives a new listing only where its session is still listed.
        auto it = std::find_if(m_aSessions.begin(), m_aSessions.end(),
                               [&](const CFoundSession& s) { return s.guidInstance == m_guidSelected; });
        if (it != m_aSessions.end()) {
            m_nSessionSelected = (int)(it - m_aSessions.begin());
        } else {
            m_bSessionSelected = FALSE;
            m_nSessionSelected = -1;
            m_guidSelected = CDatagramSessionGuid();
        }
    }
    return TRUE;
}

BOOL CNetwork::SelectSession(int nIndex)
{
    if (!m_bSessionsListed || nIndex < 0 || nIndex >= (int)m_aSessions.size())
        return FALSE;
    m_bSessionSelected = TRUE;
    m_nSessionSelected = nIndex;
    m_guidSelected = m_aSessions[nIndex].guidInstance;
    return TRUE;
}

void CNetwork::UnselectSession()
{
    m_bSessionSelected = FALSE;
    m_nSessionSelected = -1;
    m_guidSelected = CDatagramSessionGuid();
}

BOOL CNetwork::GetSessionName(int nIndex, CString& sName) const
{
    if (nIndex < 0 || nIndex >= (int)m_aSessions.size())
        return FALSE;
    sName = m_aSessions[nIndex].sName;
    return TRUE;
}

BOOL CNetwork::GetSessionGUID(int nIndex, CDatagramSessionGuid& guid) const
{
    if (nIndex < 0 || nIndex >= (int)m_aSessions.size())
        return FALSE;
    guid = m_aSessions[nIndex].guidInstance;
    return TRUE;
}

BOOL CNetwork::GetSessionPasswordRequired() const
{
    if (!m_bSessionSelected || m_nSessionSelected < 0 || m_nSessionSelected >= (int)m_aSessions.size())
        return FALSE;
    return m_aSessions[m_nSessionSelected].bPasswordRequired;
}

void CNetwork::SetSessionName(const CString& sName)
{
    m_sSessionName = NetworkSessionText(sName);
    m_bSessionNameSet = TRUE;
}

void CNetwork::SetSessionPassword(const CString& sPassword)
{
    // Wiped first: assigned over, the old text's block would go back to the allocator as it is.
    m_sSessionPassword.SecureEmpty();
    m_sSessionPassword = NetworkSessionText(sPassword);
    m_bSessionPasswordSet = TRUE;
}

void CNetwork::SetPlayerName(const CString& sName)
{
    // Names travel with a length byte and are shown in slots: 32 bytes at most.
    m_sLocalPlayerName = sName.GetLength() > MAX_PLAYER_NAME ? CString(sName.GetString(), MAX_PLAYER_NAME) : sName;
    m_bLocalPlayerNameSet = TRUE;
}

void CNetwork::SetSessionKeepAlive(BOOL bKeepAlive)
{
    m_dwSessionFlags = bKeepAlive == 1 ? CDATAGRAMSESSION_KEEPALIVE : 0;
    m_bSessionOptionsSet = TRUE;
}

void CNetwork::SetMaxPlayers(int nMaxPlayers)
{
    if (nMaxPlayers <= CNETWORK_MAX_PLAYERS)
        m_nMaxPlayers = nMaxPlayers;
}

void CNetwork::SetJoinEnabled(BOOL bJoinEnabled)
{
    const BOOL bChanged = (m_bJoinEnabled != FALSE) != (bJoinEnabled != FALSE);
    m_bJoinEnabled = bJoinEnabled;
    // The matchmaking service learns at once that the game opened or closed to newcomers.
    if (bChanged && m_fnJoinEnabledChanged)
        m_fnJoinEnabledChanged();
}

BOOL CNetwork::CreateSession()
{
    CCriticalSectionGuard session(m_csSession);
    if (!m_bConnectionInitialized || m_bSessionOpen || !m_bSessionNameSet)
        return FALSE;
    CDatagramSessionDesc desc;
    desc.dwFlags = m_dwSessionFlags;
    desc.nMaxPlayers = (DWORD)m_nMaxPlayers;
    desc.sSessionName = m_sSessionName;
    if (m_bSessionPasswordSet)
        desc.sPassword = m_sSessionPassword;
    const BOOL bProtected = !desc.sPassword.IsEmpty();
    if (!NullProvider()) {
        CCriticalSectionGuard guard(m_csDatagram);
        const BOOL bOpened = m_pDatagramSession != nullptr &&
                             m_pDatagramSession->Open(desc, TRUE, m_sLocalPlayerName) == CDATAGRAMSESSION_OK;
        desc.sPassword.SecureEmpty();
        if (!bOpened)
            return FALSE;
    }
    // The service keeps the password's key alone; the clear text goes from here too.
    desc.sPassword.SecureEmpty();
    m_sSessionPassword.SecureEmpty();
    m_bSessionPasswordProtected = bProtected;
    m_sessionDesc = desc;
    m_bJoinEnabled = TRUE;
    StartSession(TRUE);
    return TRUE;
}

BOOL CNetwork::JoinSession(int& nError)
{
    CCriticalSectionGuard session(m_csSession);
    if (!m_bSessionSelected || m_nSessionSelected < 0 || m_nSessionSelected >= (int)m_aSessions.size() ||
        m_bSessionOpen) {
        nError = 3;
        return FALSE;
    }
    CDatagramSessionDesc desc;
    desc.guidInstance = m_guidSelected;
    if (m_bSessionPasswordSet)
        desc.sPassword = m_sSessionPassword;
    int nResult = CDATAGRAMSESSION_FAILED;
    {
        CCriticalSectionGuard guard(m_csDatagram);
        if (m_pDatagramSession != nullptr)
            nResult = m_pDatagramSession->Open(desc, FALSE, m_bLocalPlayerNameSet ? m_sLocalPlayerName : CString());
    }
    // Used or refused, the clear password goes: another try is typed again.
    desc.sPassword.SecureEmpty();
    m_sSessionPassword.SecureEmpty();
    if (nResult != CDATAGRAMSESSION_OK) {
        nError = nResult == CDATAGRAMSESSION_WRONG_PASSWORD   ? 4
                 : nResult == CDATAGRAMSESSION_TOO_MANY_TRIES ? 5
                 : nResult == CDATAGRAMSESSION_NAME_IN_USE    ? 1
                                                              : 3;
        LogPrintf("Network: joining \"%s\" failed (%d)\n", m_aSessions[m_nSessionSelected].sName.GetString(), nResult);
        return FALSE;
    }
    desc.sPassword.Empty();
    m_sessionDesc = desc;
    StartSession(FALSE);
    return TRUE;
}

BOOL CNetwork::CreatePlayer(int& nError)
{
    if (!m_bSessionOpen || !m_bLocalPlayerNameSet)
        return FALSE;
    if (!m_sLocalPlayerName.IsEmpty() && FindPlayerLocationByName(m_sLocalPlayerName, TRUE) >= 0) {
        nError = 1;
        return FALSE;
    }
    DWORD nId = 0;
    if (!NullProvider()) {
        int nResult = CDATAGRAMSESSION_NO_CONNECTION;
        {
            CCriticalSectionGuard guard(m_csDatagram);
            if (m_pDatagramSession != nullptr)
                nResult = m_pDatagramSession->CreatePlayer(m_sLocalPlayerName, m_bSessionHosting, nId);
        }
        if (nResult != CDATAGRAMSESSION_OK || nId == 0) {
            nError = nResult == CDATAGRAMSESSION_NAME_IN_USE ? 1 : nResult == CDATAGRAMSESSION_NO_CONNECTION ? 3 : 2;
            return FALSE;
        }
    } else {
        int nMadeUp = -1;
        for (int i = 0; i < CNETWORK_MAX_PLAYERS && nMadeUp < 0; ++i)
            if (!m_abMadeUpUsed[i])
                nMadeUp = i;
        if (nMadeUp < 0)
            return FALSE;
        m_abMadeUpUsed[nMadeUp] = TRUE;
        nId = (DWORD)nMadeUp + 1;
    }
    m_nLocalPlayerId = nId;
    m_bPlayerCreated = TRUE;
    AddPlayer(nId, m_sLocalPlayerName, m_bSessionHosting, TRUE);
    nError = 0;
    return TRUE;
}

BOOL CNetwork::UpdateSessionDesc()
{
    if (!m_bSessionHosting || !m_bSessionOpen)
        return FALSE;
    m_sessionDesc.nMaxPlayers = (DWORD)m_nMaxPlayers;
    m_sessionDesc.sSessionName = m_sSessionName;
    m_sessionDesc.dwFlags = m_dwSessionFlags | (m_bJoinEnabled ? 0 : CDATAGRAMSESSION_JOINDISABLED);
    if (NullProvider())
        return TRUE;
    CDatagramSessionDesc desc = m_sessionDesc;
    if (m_bSessionPasswordSet)
        desc.sPassword = m_sSessionPassword;
    if (!desc.sPassword.IsEmpty())
        m_bSessionPasswordProtected = TRUE;
    CCriticalSectionGuard guard(m_csDatagram);
    const BOOL bSet = m_pDatagramSession != nullptr && m_pDatagramSession->SetSessionDesc(desc);
    // A new password is kept as its key alone, as at the opening.
    desc.sPassword.SecureEmpty();
    m_sSessionPassword.SecureEmpty();
    return bSet;
}

BOOL CNetwork::CheckSessionStatus(BOOL bPeriodic)
{
    if (!m_bSessionOpen)
        return TRUE;
    CDatagramSessionDesc desc;
    BOOL bRead = FALSE;
    {
        CCriticalSectionGuard guard(m_csDatagram);
        bRead = !NullProvider() && m_pDatagramSession != nullptr && m_pDatagramSession->GetSessionDesc(desc);
    }
    DWORD nCurrent = 0;
    DWORD nMax = 0;
    if (bRead) {
        nCurrent = desc.nCurrentPlayers;
        nMax = desc.nMaxPlayers;
    } else {
        nCurrent = nMax = NullProvider() ? 1 : (bPeriodic ? 1 : 0);
    }
    if (!bRead && !NullProvider() && m_pService != nullptr) {
        // Our own service answers while its session lives: a refusal means the session is gone.
        if (bPeriodic)
            SessionLostThenClose();
        else
            CloseSessionImmediate();
        return FALSE;
    }
    if (bRead && bPeriodic && m_bSessionHosting) {
        const DWORD nWanted = std::min<DWORD>(nCurrent + 1, CNETWORK_MAX_PLAYERS);
        if ((nCurrent >= CNETWORK_MAX_PLAYERS && nMax != CNETWORK_MAX_PLAYERS) ||
            (nCurrent < CNETWORK_MAX_PLAYERS && nMax != nCurrent + 1)) {
            m_nMaxPlayers = (int)nWanted;
            UpdateSessionDesc();
        }
    }
    if (bRead && !bPeriodic) {
        m_sessionDesc = desc;
        if (desc.nMaxPlayers <= CNETWORK_MAX_PLAYERS)
            m_nMaxPlayers = (int)desc.nMaxPlayers;
    }
    int nOccupied = 0;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (GetRawPlayerID(nSlot) != 0)
            ++nOccupied;
    if (nCurrent != (DWORD)nOccupied)
        RefreshPlayers(bPeriodic);
    return TRUE;
}

void CNetwork::RefreshPlayers(BOOL bRemoveMissing)
{
    if (!m_bSessionOpen)
        return;
    if (!bRemoveMissing)
        EmptySlots();
    {
        CCriticalSectionGuard guard(m_csSlots);
        for (BOOL& bPresent : m_abPlayerPresent)
            bPresent = FALSE;
    }
    std::vector<CDatagramPlayer> aPlayers;
    BOOL bListed = FALSE;
    {
        CCriticalSectionGuard guard(m_csDatagram);
        bListed = m_pDatagramSession != nullptr && m_pDatagramSession->EnumPlayers(aPlayers);
    }
    if (!bListed)
        return;
    for (const CDatagramPlayer& player : aPlayers)
        AddPlayer(player.nId, player.sName, (player.dwFlags & CDATAGRAMSESSION_PLAYER_SERVER) != 0, FALSE);
    if (!bRemoveMissing)
        return;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        DWORD nId = 0;
        CString sName;
        {
            CCriticalSectionGuard guard(m_csSlots);
            if (m_aPlayerId[nSlot] == 0 || m_abPlayerPresent[nSlot])
                continue;
            nId = m_aPlayerId[nSlot];
            sName = m_aPlayerName[nSlot];
        }
        if (RemovePlayer(nId, FALSE))
            PostNotice(sName, m_sLeftText);
        else
            ForgetRemoved(nId);
    }
}

void CNetwork::HandleSystemMessage(const BYTE* pData, DWORD nSize)
{
    CByteReader rd(pData, nSize);
    const DWORD dwKind = rd.ReadU32();
    if (rd.Failed())
        return;
    switch (dwKind) {
    case CDATAGRAMSESSION_SYS_CREATEPLAYER: {
        const DWORD nId = rd.ReadU32();
        const DWORD dwFlags = rd.ReadU32();
        const BYTE nLength = rd.ReadU8();
        if (rd.Failed() || nId == 0 || nLength > MAX_PLAYER_NAME || !rd.Holds(rd.GetPosition(), nLength))
            return;
        const CString sName((LPCSTR)(pData + rd.GetPosition()), nLength);
        if (AddPlayer(nId, sName, (dwFlags & CDATAGRAMSESSION_PLAYER_SERVER) != 0, FALSE))
            PostNotice(sName, m_sJoinedText);
        return;
    }
    case CDATAGRAMSESSION_SYS_DESTROYPLAYER: {
        const DWORD nId = rd.ReadU32();
        if (rd.Failed() || nId == 0)
            return;
        CString sName;
        const int nSlot = FindPlayerLocationByID(nId, TRUE);
        if (nSlot >= 0)
            GetRawPlayerName(nSlot, sName);
        if (RemovePlayer(nId, FALSE))
            PostNotice(sName, m_sLeftText);
        else
            ForgetRemoved(nId);
        return;
    }
    case CDATAGRAMSESSION_SYS_SESSIONLOST:
        SessionLostThenClose();
        return;
    default:
        // The host, name and description changes need nothing here; other kinds are not ours.
        return;
    }
}

void CNetwork::SessionLostThenClose()
{
    if (!m_bSessionOpen)
        return;
    LogPrintf("Network: the session is lost\n");
    if (m_fnSessionLost)
        m_fnSessionLost();
    if (m_dwLostWaitMs != 0)
        Sleep(m_dwLostWaitMs);
    if (m_bSessionOpen)
        CloseSessionImmediate();
}

void CNetwork::ForgetRemoved(DWORD nPlayerId)
{
    CCriticalSectionGuard guard(m_csSlots);
    m_aRemovedPlayers.erase(std::remove(m_aRemovedPlayers.begin(), m_aRemovedPlayers.end(), nPlayerId),
                            m_aRemovedPlayers.end());
}

BOOL CNetwork::IsPlayerRemoved(DWORD nPlayerId) const
{
    CCriticalSectionGuard guard(m_csSlots);
    return nPlayerId != 0 &&
           std::find(m_aRemovedPlayers.begin(), m_aRemovedPlayers.end(), nPlayerId) != m_aRemovedPlayers.end();
}

std::vector<DWORD> CNetwork::GetRemovedPlayers() const
{
    CCriticalSectionGuard guard(m_csSlots);
    return m_aRemovedPlayers;
}

BOOL CNetwork::KickPlayer(DWORD nPlayerId, BOOL bSilent)
{
    const int nSlot = FindPlayerLocationByID(nPlayerId, TRUE);
    CString sName;
    if (nSlot >= 0)
        GetRawPlayerName(nSlot, sName);
    const BOOL bListed = IsPlayerRemoved(nPlayerId);
    const BOOL bHostKicks = m_bSessionHosting && nPlayerId != m_nLocalPlayerId.load();
    if (bHostKicks && nSlot >= 0) {
        // The notice to leave goes out before the connection closes, not after a sleep.
        m_aWindows[nSlot].SendCall();
        CCriticalSectionGuard guard(m_csDatagram);
        if (m_pDatagramSession != nullptr)
            m_pDatagramSession->DestroyPlayer(nPlayerId);
    }
    if (!RemovePlayer(nPlayerId, bSilent))
        return FALSE;
    if (!bListed) {
        CCriticalSectionGuard guard(m_csSlots);
        m_aRemovedPlayers.push_back(nPlayerId);
    }
    PostNotice(sName, m_sRemovedText);
    return TRUE;
}

void CNetwork::PostNotice(const CString& sName, const CString& sText)
{
    if (!m_bSessionOpen)
        return;
    CString sNotice = CString(" ") + sName + ": " + sText;
    // The length byte must tell the truth: at most 255 characters follow it.
    if (sNotice.GetLength() > MAX_NOTICE_TEXT + 1)
        sNotice = CString(sNotice.GetString(), MAX_NOTICE_TEXT + 1);
    std::vector<BYTE> aText(sNotice.GetString(), sNotice.GetString() + sNotice.GetLength());
    aText[0] = (BYTE)(aText.size() - 1);
    m_systemWindow.AddToReceiveList(0, m_nLocalPlayerId.load(),
                                    CreateCopyMessage(aText.data(), (DWORD)aText.size(), FALSE, FALSE, 0));
}

void CNetwork::CloseSession(BOOL bImmediate)
{
    if (!bImmediate) {
        if (m_fnSessionLost)
            m_fnSessionLost();
        if (m_dwLostWaitMs != 0)
            Sleep(m_dwLostWaitMs);
        if (!m_bSessionOpen)
            return;
    }
    CloseSessionImmediate();
}

void CNetwork::CloseSessionImmediate()
{
    CCriticalSectionGuard session(m_csSession);
    if (!m_bSessionOpen)
        return;
    if (m_fnSessionClosed)
        m_fnSessionClosed();
    {
        CCriticalSectionGuard guard(m_csDatagram);
        if (m_bPlayerCreated && m_pDatagramSession != nullptr && !NullProvider() &&
            m_pDatagramSession->DestroyPlayer(m_nLocalPlayerId.load()))
            m_bPlayerCreated = FALSE;
    }
    EmptySlots();
    {
        CCriticalSectionGuard guard(m_csDatagram);
        if (m_pDatagramSession != nullptr && !NullProvider())
            m_pDatagramSession->Close();
    }
    ResetSessionState();
}

void CNetwork::ResetSessionState()
{
    m_bConnectionInitialized = FALSE;
    m_aSessions.clear();
    m_bSessionsListed = FALSE;
    UnselectSession();
    m_sSessionName.Empty();
    m_bSessionNameSet = FALSE;
    m_sSessionPassword.SecureEmpty();
    m_bSessionPasswordSet = FALSE;
    m_bSessionPasswordProtected = FALSE;
    m_bJoinEnabled = FALSE;
    m_sessionDesc = CDatagramSessionDesc();
    m_bSessionOpen = FALSE;
    m_bSessionHosting = FALSE;
    m_nMaxPlayers = CNETWORK_MAX_PLAYERS;
    m_dwSessionFlags = 0;
    m_bSessionOptionsSet = FALSE;
    m_sLocalPlayerName.Empty();
    m_bLocalPlayerNameSet = FALSE;
    m_bPlayerCreated = FALSE;
    m_nLocalPlayerId = 0;
    m_nHostPlayerId = 0;
    m_sHostAddress.Empty();
    {
        CCriticalSectionGuard guard(m_csSlots);
        m_aRemovedPlayers.clear();
    }
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        m_aWindows[nSlot].Initialize(nSlot);
        m_abMadeUpUsed[nSlot] = FALSE;
    }
    m_systemWindow.Clear();
}
