// The matchmaking reporter. Start resolves the master host on a worker and waits for it
// without the general lock, so the resource loader and the main thread run on meanwhile;
// the sockets, the heartbeats and the query answers are handled under the lock, as the
// loader shares the application's state they read. Answers are built in one packet buffer
// that lives for one query: pieces go in whole, a section is flushed with its validation,
// and each packet ends with the query id and its number. The limiter counts by source
// address before any work is done for a query, so a flood costs one read per datagram.
#include "sarnic/network/CServerListReporter.h"

#include <algorithm>
#include <cstring>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Sockets.h"
#include "platform/Timing.h"

namespace {

constexpr WORD SOCKET_VERSION = 0x0202;

// Holds the general lock when the application gave one; a tried lock may come away without it.
class CReporterLock {
public:
    explicit CReporterLock(CCriticalSection* pLock, BOOL bTry = FALSE) : m_pLock(pLock)
    {
        if (m_pLock == nullptr)
            return;
        m_bHeld = bTry ? m_pLock->TryLock() : m_pLock->Lock();
    }
    ~CReporterLock()
    {
        if (m_pLock != nullptr && m_bHeld)
            m_pLock->Unlock();
    }
    CReporterLock(const CReporterLock&) = delete;
    CReporterLock& operator=(const CReporterLock&) = delete;
    BOOL Held() const { return m_pLock == nullptr || m_bHeld; }

private:
    CCriticalSection* m_pLock;
    BOOL m_bHeld = FALSE;
};

// "host" or "host:port"; a port that is not 1 to 65535 keeps the master's own.
void SplitMasterHost(const CString& sSetting, CString& sHost, WORD& nPort)
{
    nPort = CSERVERLISTREPORTER_MASTER_PORT;
    sHost = sSetting;
    const int nColon = sSetting.Find(':');
    if (nColon < 0)
        return;
    sHost = sSetting.Left(nColon);
    const long nValue = strtol(sSetting.Mid(nColon + 1).GetString(), nullptr, 10);
    if (nValue > 0 && nValue <= 65535)
        nPort = (WORD)nValue;
}

} // namespace

CServerListReporter::~CServerListReporter()
{
    CleanupSockets();
    delete[] m_pPacket;
}

void CServerListReporter::Reset()
{
    CloseSockets();
    m_bWinsockStarted = FALSE;
    m_bActive = FALSE;
    m_bLookupAnswered = 0;
    m_nQuickHeartbeats = 0;
    m_dwLastHeartbeat = 0;
    m_dwMasterAddress = 0;
    m_nMasterPort = CSERVERLISTREPORTER_MASTER_PORT;
    m_nQueryPort = 0;
    m_nPacketLength = 0;
    m_nQueryId = 0;
    m_nPacketNumber = 0;
    delete[] m_pPacket;
    m_pPacket = nullptr;
    m_limiter.Reset();
}

void CServerListReporter::CloseSockets()
{
    SocketClose(m_nHeartbeatSocket);
    SocketClose(m_nQuerySocket);
    m_nHeartbeatSocket = -1;
    m_nQuerySocket = -1;
}

void CServerListReporter::CleanupSockets()
{
    CloseSockets();
    if (m_bWinsockStarted)
        WSACleanup();
    m_bWinsockStarted = FALSE;
    m_bActive = FALSE;
}

BOOL CServerListReporter::ResolveMasterHost()
{
    CString sSetting;
    SOCKETLOOKUP* pLookup = nullptr;
    {
        CReporterLock lock(m_pGeneralLock);
        if (!m_bWinsockStarted) {
            WORD wVersion = 0;
            if (WSAStartup(SOCKET_VERSION, &wVersion) != 0)
                return FALSE;
            if (wVersion != SOCKET_VERSION) {
                WSACleanup();
                return FALSE;
            }
            m_bWinsockStarted = TRUE;
        }
        if (m_fnMasterHost)
            m_fnMasterHost(sSetting);
        CString sHost;
        SplitMasterHost(sSetting, sHost, m_nMasterPort);
        m_bLookupAnswered = 0;
        // No master is built in: without one configured nothing is reported.
        if (!sHost.IsEmpty())
            pLookup = SocketLookupStart(sHost);
        if (pLookup == nullptr) {
            CleanupSockets();
            return FALSE;
        }
    }
    // Asked before each of the ten waits and after the last: a quick answer costs no wait.
    DWORD dwAddress = 0;
    int nState = SocketLookupPoll(pLookup, &dwAddress);
    for (int i = 0; i < CSERVERLISTREPORTER_LOOKUP_POLLS && nState == SOCKETS_CONNECT_PENDING; ++i) {
        SleepEx(CSERVERLISTREPORTER_LOOKUP_POLL_MS, FALSE);
        nState = SocketLookupPoll(pLookup, &dwAddress);
    }
    SocketLookupRelease(pLookup);
    CReporterLock lock(m_pGeneralLock);
    m_bLookupAnswered = nState != SOCKETS_CONNECT_PENDING ? 1 : 0;
    if (nState != SOCKETS_CONNECT_DONE || dwAddress == 0) {
        LogPrintf("Matchmaking: the master server \"%s\" %s\n", sSetting.GetString(),
                  nState == SOCKETS_CONNECT_PENDING ? "did not resolve in time" : "has no address");
        CleanupSockets();
        return FALSE;
    }
    m_dwMasterAddress = dwAddress;
    return TRUE;
}

BOOL CServerListReporter::Start()
{
    if (!ResolveMasterHost()) {
        CReporterLock lock(m_pGeneralLock);
        m_bActive = FALSE;
        return FALSE;
    }
    CReporterLock lock(m_pGeneralLock);
    m_dwLastHeartbeat = GetTickCount() - CSERVERLISTREPORTER_INTERVAL_MS;
    m_nQueryPort = m_fnQueryPort ? m_fnQueryPort() : 0;
    if (m_nQueryPort == 0)
        m_nQueryPort = CSERVERLISTREPORTER_DEFAULT_QUERY_PORT;
    CloseSockets();
    m_bActive = m_bWinsockStarted && m_fnHosting && m_fnHosting();
    if (m_bActive) {
        CString sBind;
        if (m_fnBindAddress)
            m_fnBindAddress(sBind);
        DWORD dwBind = 0;
        if (!sBind.IsEmpty() && !SocketParseAddress(sBind, &dwBind)) {
            LogPrintf("Matchmaking: the bind address \"%s\" is not an IPv4 address\n", sBind.GetString());
            m_bActive = FALSE;
        }
        if (m_bActive && (!OpenSocket(m_nHeartbeatSocket, TRUE) || !OpenSocket(m_nQuerySocket, TRUE) ||
                          !SocketBind(m_nQuerySocket, dwBind, m_nQueryPort))) {
            LogPrintf("Matchmaking: the query port %u cannot be opened\n", (unsigned)m_nQueryPort);
            CloseSockets();
            m_bActive = FALSE;
        }
    }
    m_nQuickHeartbeats = 0;
    if (!m_bActive)
        CleanupSockets();
    else
        LogPrintf("Matchmaking: reporting on query port %u\n", (unsigned)m_nQueryPort);
    return m_bActive;
}

BOOL CServerListReporter::Service()
{
    // The close may come from the network thread: the state is read and changed under the lock.
    // The update thread never waits for it here (the movie player holds it for a whole movie):
    // while another thread has it, this update sends and reads nothing and the query waits.
    if (!m_bActive || !m_fnHosting || !m_fnHosting())
        return FALSE;
    CReporterLock lock(m_pGeneralLock, TRUE);
    if (!lock.Held())
        return TRUE;
    if (!m_bActive)
        return FALSE;
    const DWORD dwNow = GetTickCount();
    while (m_nQuickHeartbeats < CSERVERLISTREPORTER_QUICK_HEARTBEATS &&
           dwNow - m_dwLastHeartbeat > CSERVERLISTREPORTER_QUICK_INTERVAL_MS) {
        ++m_nQuickHeartbeats;
        m_dwLastHeartbeat = dwNow;
        SendHeartbeat(FALSE);
    }
    if (dwNow - m_dwLastHeartbeat > CSERVERLISTREPORTER_INTERVAL_MS) {
        m_dwLastHeartbeat = dwNow;
        SendHeartbeat(FALSE);
    }
    DWORD dwAddress = 0;
    WORD nPort = 0;
    std::vector<BYTE> aData;
    DWORD nLength = 0;
    if (ReceiveQuery(m_nQuerySocket, dwAddress, nPort, aData, nLength))
        AnswerQuery(dwAddress, nPort, aData.data(), nLength);
    return TRUE;
}

BOOL CServerListReporter::SendHeartbeat(BOOL bStateChanged)
{
    CReporterLock lock(m_pGeneralLock);
    if (!m_bActive || !m_fnHosting || !m_fnHosting())
        return FALSE;
    CString sGame;
    if (m_fnGameName)
        m_fnGameName(sGame);
    CString sText;
    sText.Format("\\heartbeat\\%d\\gamename\\%s\\%s\n", (int)m_nQueryPort, sGame.GetString(),
                 bStateChanged ? "statechanged\\" : "");
    return SocketSendTo(m_nHeartbeatSocket, (const BYTE*)sText.GetString(), (DWORD)sText.GetLength(),
                        m_dwMasterAddress, m_nMasterPort) == sText.GetLength();
}

BOOL CServerListReporter::Stop()
{
    CReporterLock lock(m_pGeneralLock);
    if (!m_bActive)
        return FALSE;
    CloseSockets();
    if (m_bWinsockStarted)
        WSACleanup();
    m_bWinsockStarted = FALSE;
    m_bActive = FALSE;
    LogPrintf("Matchmaking: reporting stopped\n");
    return TRUE;
}

BOOL CServerListReporter::ReceiveQuery(int nSocket, DWORD& dwAddress, WORD& nPort, std::vector<BYTE>& aData,
                                       DWORD& nLength)
{
    aData.assign(CSERVERLISTREPORTER_QUERY_BYTES, 0);
    const int nRead = SocketReceiveFrom(nSocket, aData.data(), CSERVERLISTREPORTER_QUERY_BYTES, &dwAddress, &nPort);
    if (nRead < 0) {
        aData.clear();
        nLength = 0;
        return FALSE;
    }
    nLength = (DWORD)nRead;
    return TRUE;
}

BOOL CServerListReporter::FindQueryValue(const BYTE* pData, DWORD nLength, LPCSTR pszKey, std::vector<BYTE>& aValue)
{
    aValue.clear();
    if (pData == nullptr || pszKey == nullptr)
        return FALSE;
    const DWORD nKey = (DWORD)strlen(pszKey);
    // "\key\" needs nKey + 2 bytes; every comparison stays inside the datagram.
    for (DWORD i = 0; nKey + 2 <= nLength && i <= nLength - (nKey + 2); ++i) {
        if (pData[i] != '\\' || memcmp(pData + i + 1, pszKey, nKey) != 0 || pData[i + 1 + nKey] != '\\')
            continue;
        DWORD nStart = i + nKey + 2;
        DWORD nEnd = nStart;
        while (nEnd < nLength && pData[nEnd] != '\\')
            ++nEnd;
        aValue.assign(pData + nStart, pData + nEnd);
        return TRUE;
    }
    return FALSE;
}

BOOL CServerListReporter::AdmitQuery(DWORD dwAddress)
{
    return m_limiter.Admit(dwAddress, m_nSourceRate, m_nTotalRate, GetTickCount());
}

void CServerListReporter::AnswerQuery(DWORD dwAddress, WORD nPort, const BYTE* pData, DWORD nLength)
{
    // Nobody is answered while reporting is off, so the port cannot be used to reflect traffic.
    if (!m_bActive || pData == nullptr || nLength == 0 || !AdmitQuery(dwAddress))
        return;
    nLength = std::min(nLength, CSERVERLISTREPORTER_QUERY_BYTES);
    if (++m_nQueryId > CSERVERLISTREPORTER_MAX_QUERY_ID)
        m_nQueryId = 0;
    m_nPacketNumber = 0;
    delete[] m_pPacket;
    m_pPacket = new BYTE[CSERVERLISTREPORTER_PACKET_BYTES]();
    m_nPacketLength = 0;

    std::vector<BYTE> aValue;
    BYTE aChallenge[CSERVERLISTREPORTER_CHALLENGE_BYTES] = {};
    const BYTE* pChallenge = nullptr;
    // A short challenge is taken as its bytes followed by zeros: nothing is read past it.
    if (FindQueryValue(pData, nLength, "secure", aValue) && !aValue.empty()) {
        memcpy(aChallenge, aValue.data(), std::min<size_t>(aValue.size(), sizeof(aChallenge)));
        pChallenge = aChallenge;
    }
    if (FindQueryValue(pData, nLength, "basic", aValue))
        AppendReply(dwAddress, nPort, CSERVERLISTREPORTER_REPLY_BASIC);
    const struct {
        LPCSTR pszKey;
        int nKind;
    } aKinds[] = {
        {"info", CSERVERLISTREPORTER_REPLY_INFO},
        {"rules", CSERVERLISTREPORTER_REPLY_RULES},
        {"players", CSERVERLISTREPORTER_REPLY_PLAYERS},
    };
    for (const auto& kind : aKinds) {
        if (FindQueryValue(pData, nLength, kind.pszKey, aValue)) {
            SendPending(dwAddress, nPort, pChallenge);
            AppendReply(dwAddress, nPort, kind.nKind);
        }
    }
    if (FindQueryValue(pData, nLength, "status", aValue)) {
        SendPending(dwAddress, nPort, pChallenge);
        for (int nKind = CSERVERLISTREPORTER_REPLY_BASIC; nKind <= CSERVERLISTREPORTER_REPLY_RULES; ++nKind) {
            AppendReply(dwAddress, nPort, nKind);
            SendPending(dwAddress, nPort, pChallenge);
        }
        AppendReply(dwAddress, nPort, CSERVERLISTREPORTER_REPLY_PLAYERS);
    }
    // A short echo only: a long one would make the host an amplifier of a forged sender's bytes.
    if (FindQueryValue(pData, nLength, "echo", aValue)) {
        SendPending(dwAddress, nPort, pChallenge);
        if (aValue.size() <= CSERVERLISTREPORTER_ECHO_LIMIT) {
            std::vector<BYTE> aPiece = {'\\', 'e', 'c', 'h', 'o', '\\'};
            aPiece.insert(aPiece.end(), aValue.begin(), aValue.end());
            AppendPiece(dwAddress, nPort, aPiece.data(), (DWORD)aPiece.size());
        }
    }
    if (m_nPacketLength != 0)
        SendFinal(dwAddress, nPort, pChallenge);
    delete[] m_pPacket;
    m_pPacket = nullptr;
    m_nPacketLength = 0;
}

void CServerListReporter::SendPending(DWORD dwAddress, WORD nPort, const BYTE* pChallenge)
{
    if (m_nPacketLength != 0)
        SendValidate(dwAddress, nPort, pChallenge);
}

void CServerListReporter::AppendReply(DWORD dwAddress, WORD nPort, int nKind)
{
    BYTE* pText = nullptr;
    DWORD nSize = 0;
    if (!m_fnReply || !m_fnReply(nKind, &pText, &nSize)) {
        delete[] pText;
        return;
    }
    if (pText != nullptr && nSize != 0)
        AppendPiece(dwAddress, nPort, pText, nSize);
    delete[] pText;
}

void CServerListReporter::AppendPiece(DWORD dwAddress, WORD nPort, const BYTE* pPiece, DWORD nLength)
{
    if (m_pPacket == nullptr)
        return;
    while (nLength != 0) {
        if (m_nPacketLength + nLength > CSERVERLISTREPORTER_PIECE_LIMIT && m_nPacketLength != 0)
            FlushPacket(dwAddress, nPort);
        // A piece longer than a whole packet goes in parts rather than past the buffer.
        const DWORD nPart = std::min(nLength, CSERVERLISTREPORTER_PIECE_LIMIT - m_nPacketLength);
        memcpy(m_pPacket + m_nPacketLength, pPiece, nPart);
        m_nPacketLength += nPart;
        pPiece += nPart;
        nLength -= nPart;
    }
}

void CServerListReporter::AppendTail(const char* pszText)
{
    const DWORD nLength = (DWORD)strlen(pszText);
    if (m_pPacket == nullptr || m_nPacketLength + nLength > CSERVERLISTREPORTER_PACKET_BYTES)
        return;
    memcpy(m_pPacket + m_nPacketLength, pszText, nLength);
    m_nPacketLength += nLength;
}

void CServerListReporter::AppendValidation(const BYTE* pChallenge)
{
    if (pChallenge == nullptr)
        return;
    CString sKey;
    if (m_fnKey)
        m_fnKey(sKey);
    const CString sValidation = Validation(pChallenge, sKey);
    if (sValidation.IsEmpty()) {
        if (!m_bKeyWarned)
            LogPrintf("Matchmaking: no key is set; secure queries are answered without validation\n");
        m_bKeyWarned = TRUE;
        return;
    }
    AppendTail("\\validate\\");
    AppendTail(sValidation.GetString());
}

BOOL CServerListReporter::FlushPacket(DWORD dwAddress, WORD nPort)
{
    if (m_pPacket == nullptr)
        return FALSE;
    ++m_nPacketNumber;
    char szTail[32];
    snprintf(szTail, sizeof(szTail), "\\queryid\\%d.%d\n", m_nQueryId, m_nPacketNumber);
    AppendTail(szTail);
    // One query never makes more than a few packets, whatever it asks for.
    if (m_nPacketNumber <= CSERVERLISTREPORTER_MAX_PACKETS) {
        if (m_fnSend)
            m_fnSend(m_pPacket, m_nPacketLength, dwAddress, nPort);
        else
            SocketSendTo(m_nQuerySocket, m_pPacket, m_nPacketLength, dwAddress, nPort);
    }
    memset(m_pPacket, 0, CSERVERLISTREPORTER_PACKET_BYTES);
    m_nPacketLength = 0;
    return TRUE;
}

BOOL CServerListReporter::SendValidate(DWORD dwAddress, WORD nPort, const BYTE* pChallenge)
{
    AppendValidation(pChallenge);
    return FlushPacket(dwAddress, nPort);
}

BOOL CServerListReporter::SendFinal(DWORD dwAddress, WORD nPort, const BYTE* pChallenge)
{
    AppendValidation(pChallenge);
    AppendTail("\\final\\");
    return FlushPacket(dwAddress, nPort);
}

BOOL CServerListReporter::OpenSocket(int& nSocket, BOOL bUdp)
{
    if (!m_bWinsockStarted) {
        WORD wVersion = 0;
        m_bWinsockStarted = WSAStartup(SOCKET_VERSION, &wVersion) == 0 && wVersion == SOCKET_VERSION;
    }
    nSocket = m_bWinsockStarted ? SocketOpen(bUdp) : -1;
    if (nSocket < 0) {
        LogPrintf("Matchmaking: no socket can be opened\n");
        return FALSE;
    }
    return TRUE;
}

void CServerListReporter::PrepareKeyState(const BYTE* pKey, int nKeyLength, BYTE* pState)
{
    for (int i = 0; i < 256; ++i)
        pState[i] = (BYTE)i;
    pState[256] = 0;
    pState[257] = 0;
    if (pKey == nullptr || nKeyLength <= 0)
        return;
    BYTE j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (BYTE)(j + pKey[i % nKeyLength] + pState[i]);
        std::swap(pState[i], pState[j]);
    }
}

void CServerListReporter::CipherBytes(BYTE* pData, int nCount, BYTE* pState)
{
    BYTE x = pState[256];
    BYTE y = pState[257];
    for (int i = 0; i < nCount; ++i) {
        x = (BYTE)(x + pData[i] + 1);
        y = (BYTE)(y + pState[x]);
        std::swap(pState[x], pState[y]);
        pData[i] ^= pState[(BYTE)(pState[x] + pState[y])];
    }
    pState[256] = x;
    pState[257] = y;
}

void CServerListReporter::SplitSixBits(const BYTE* pIn, BYTE* pOut)
{
    pOut[0] = (BYTE)(pIn[0] >> 2);
    pOut[1] = (BYTE)(((pIn[0] << 4) & 0x3F) | (pIn[1] >> 4));
    pOut[2] = (BYTE)(((pIn[1] << 2) & 0x3F) | (pIn[2] >> 6));
    pOut[3] = (BYTE)(pIn[2] & 0x3F);
}

char CServerListReporter::EncodeSixBits(int nValue)
{
    static const char s_szAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return nValue >= 0 && nValue < 64 ? s_szAlphabet[nValue] : ' ';
}

CString CServerListReporter::Validation(const BYTE* pChallenge, const CString& sKey)
{
    // Only the key's characters up to a NUL and at most six count.
    const int nKey = (int)strnlen(sKey.GetString(), CSERVERLISTREPORTER_KEY_BYTES);
    if (pChallenge == nullptr || nKey == 0)
        return CString();
    BYTE aState[CSERVERLISTREPORTER_STATE_BYTES];
    PrepareKeyState((const BYTE*)sKey.GetString(), nKey, aState);
    BYTE aBytes[CSERVERLISTREPORTER_CHALLENGE_BYTES];
    memcpy(aBytes, pChallenge, sizeof(aBytes));
    CipherBytes(aBytes, (int)sizeof(aBytes), aState);
    char szText[9] = {};
    for (int nGroup = 0; nGroup < 2; ++nGroup) {
        BYTE aSix[4];
        SplitSixBits(aBytes + nGroup * 3, aSix);
        for (int i = 0; i < 4; ++i)
            szText[nGroup * 4 + i] = EncodeSixBits(aSix[i]);
    }
    return CString(szText);
}
