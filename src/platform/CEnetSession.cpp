// The session service on ENet. The host keeps one CPeerState per connection and the player
// table of the session; a client keeps its one connection to the host and the table the host
// sends it. A connection counts as a player only from the welcome on: before that, every
// packet but the join and the answer is dropped. Relayed frames are stamped with the id of
// the connection they came in on. Every packet is read with bounds; what does not decode, or
// comes faster than a peer's share, is dropped without an answer.
//
// Locks: the service lock guards ENet and every table here; the queue lock guards only the
// receive queue and is taken inside the service lock, never around it.
#include "platform/CEnetSession.h"

#include <enet/enet.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace {

constexpr enet_uint8 ENETSESSION_CHANNEL_CONTROL = 0;
constexpr enet_uint8 ENETSESSION_CHANNEL_FRAMES = 1;
constexpr size_t ENETSESSION_PEERS = 8; // six players and room to refuse the seventh
constexpr DWORD ENETSESSION_JOIN_WAIT_MS = 5000;
constexpr BYTE ENETSESSION_QUERY_MAGIC[4] = {'V', 'K', 'R', 'Q'};
constexpr BYTE ENETSESSION_REPLY_MAGIC[4] = {'V', 'K', 'R', 'S'};

// The one session servicing ENet on this thread, for the listing intercept, which ENet calls
// without a pointer of ours.
thread_local CEnetSession* s_pServicingSession = nullptr;

std::once_flag s_onceEnet;
bool s_bEnetReady = false;

bool EnetSessionLibrariesReady()
{
    std::call_once(s_onceEnet, [] { s_bEnetReady = enet_initialize() == 0 && sodium_init() >= 0; });
    return s_bEnetReady;
}

DWORD EnetSessionNowMs()
{
    return (DWORD)std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A bounded little-endian reader whose failure sticks.
class CEnetSessionReader {
public:
    CEnetSessionReader(const BYTE* pData, DWORD nSize) : m_pData(pData), m_nSize(nSize) {}
    BYTE U8()
    {
        if (!Have(1))
            return 0;
        return m_pData[m_nPos++];
    }
    DWORD U32()
    {
        if (!Have(4))
            return 0;
        const BYTE* p = m_pData + m_nPos;
        m_nPos += 4;
        return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
    }
    void Bytes(BYTE* pDest, DWORD nCount)
    {
        if (!Have(nCount)) {
            std::memset(pDest, 0, nCount);
            return;
        }
        std::memcpy(pDest, m_pData + m_nPos, nCount);
        m_nPos += nCount;
    }
    CString Text(DWORD nLength)
    {
        if (!Have(nLength))
            return CString();
        CString s((LPCSTR)(m_pData + m_nPos), (int)nLength);
        m_nPos += nLength;
        return s;
    }
    const BYTE* Rest(DWORD& nCount)
    {
        nCount = m_bFailed ? 0 : m_nSize - m_nPos;
        const BYTE* p = m_pData + m_nPos;
        m_nPos = m_nSize;
        return p;
    }
    bool Failed() const { return m_bFailed; }
    bool AtEnd() const { return m_nPos == m_nSize; }

private:
    bool Have(DWORD n)
    {
        if (m_bFailed || n > m_nSize - m_nPos) {
            m_bFailed = true;
            return false;
        }
        return true;
    }
    const BYTE* m_pData;
    DWORD m_nSize;
    DWORD m_nPos = 0;
    bool m_bFailed = false;
};

void EnetSessionPutU32(std::vector<BYTE>& a, DWORD n)
{
    for (int i = 0; i < 4; ++i)
        a.push_back((BYTE)(n >> (8 * i)));
}

void EnetSessionPutName(std::vector<BYTE>& a, const CString& s, int nMax)
{
    const int nLength = std::min(s.GetLength(), nMax);
    a.push_back((BYTE)nLength);
    a.insert(a.end(), s.GetString(), s.GetString() + nLength);
}

// A name fits when it is not empty, within its limit and free of control characters.
bool EnetSessionNameValid(const CString& s, int nMax)
{
    if (s.IsEmpty() || s.GetLength() > nMax)
        return false;
    for (int i = 0; i < s.GetLength(); ++i)
        if ((BYTE)s[i] < 0x20)
            return false;
    return true;
}

} // namespace

CEnetSession::CEnetSession() = default;

CEnetSession::~CEnetSession()
{
    Close();
    std::lock_guard<std::mutex> lock(m_csService);
    if (m_nListSocket >= 0)
        enet_socket_destroy(m_nListSocket);
    m_nListSocket = -1;
    sodium_memzero(m_aPasswordKey, sizeof(m_aPasswordKey));
}

BOOL CEnetSession::InitializeConnection(const CString& sAddress, WORD nPort, BOOL bHosting)
{
    if (!EnetSessionLibrariesReady())
        return FALSE;
    std::lock_guard<std::mutex> lock(m_csService);
    m_sAddress = sAddress.IsEmpty() && bHosting ? CString("127.0.0.1") : sAddress;
    m_nPort = nPort != 0 || m_bEphemeralPort ? nPort : CENETSESSION_DEFAULT_PORT;
    if (!m_sAddress.IsEmpty()) {
        ENetAddress address;
        if (enet_address_set_host(&address, m_sAddress) != 0) {
            LogPrintf("Network: the address %s does not resolve\n", m_sAddress.GetString());
            return FALSE;
        }
    }
    m_bInitialized = TRUE;
    return TRUE;
}

void CEnetSession::Captured(const BYTE* pData, DWORD nSize)
{
    if (m_pCapture != nullptr)
        m_pCapture->emplace_back(pData, pData + nSize);
}

BOOL CEnetSession::DecodePacket(const BYTE* pData, DWORD nSize, CEnetSessionPacket& packet)
{
    packet = CEnetSessionPacket();
    if (pData == nullptr || nSize == 0 || nSize > CENETSESSION_MAX_PACKET)
        return FALSE;
    CEnetSessionReader rd(pData, nSize);
    packet.nKind = rd.U8();
    switch (packet.nKind) {
    case 'J':
        packet.nVersion = rd.U8();
        rd.Bytes(packet.guid.aBytes, CDATAGRAMSESSION_GUID_BYTES);
        packet.sName = rd.Text(rd.U8());
        // No name: the player is named once joined.
        if (!packet.sName.IsEmpty() && !EnetSessionNameValid(packet.sName, CENETSESSION_MAX_PLAYER_NAME))
            return FALSE;
        break;
    case 'N':
        packet.sName = rd.Text(rd.U8());
        if (!EnetSessionNameValid(packet.sName, CENETSESSION_MAX_PLAYER_NAME))
            return FALSE;
        break;
    case 'Y':
        packet.nCode = rd.U8();
        break;
    case 'C':
    case 'A':
        rd.Bytes(packet.aBlock, CENETSESSION_NONCE_BYTES);
        break;
    case 'W':
    case 'D':
        packet.nId = rd.U32();
        if (packet.nId == 0)
            return FALSE;
        break;
    case 'R':
        packet.nCode = rd.U8();
        break;
    case 'P':
        packet.nId = rd.U32();
        packet.dwFlags = rd.U32();
        packet.sName = rd.Text(rd.U8());
        if (packet.nId == 0 || !EnetSessionNameValid(packet.sName, CENETSESSION_MAX_PLAYER_NAME))
            return FALSE;
        break;
    case 'F':
    case 'G':
        packet.nId = rd.U32();
        packet.pPayload = rd.Rest(packet.nPayload);
        if (packet.nId == 0 || packet.nPayload == 0)
            return FALSE;
        break;
    case 'V': {
        // The listing's packets travel outside ENet and open with four letters of their own.
        BYTE aMagic[3];
        rd.Bytes(aMagic, 3);
        if (std::memcmp(aMagic, ENETSESSION_QUERY_MAGIC + 1, 3) == 0) {
            packet.nKind = 'Q';
            packet.nVersion = rd.U8();
        } else if (std::memcmp(aMagic, ENETSESSION_REPLY_MAGIC + 1, 3) == 0) {
            packet.nKind = 'S';
            packet.nVersion = rd.U8();
            rd.Bytes(packet.guid.aBytes, CDATAGRAMSESSION_GUID_BYTES);
            packet.dwFlags = rd.U8() != 0 ? CDATAGRAMSESSION_PASSWORDREQUIRED : 0;
            packet.nCurrent = rd.U8();
            packet.nMax = rd.U8();
            packet.sName = rd.Text(rd.U8());
            if (packet.sName.GetLength() > CDATAGRAMSESSION_MAX_NAME)
                return FALSE;
        } else {
            return FALSE;
        }
        break;
    }
    default:
        return FALSE;
    }
    return !rd.Failed() && rd.AtEnd() ? TRUE : FALSE;
}

std::vector<BYTE> CEnetSession::EncodePacket(const CEnetSessionPacket& packet)
{
    std::vector<BYTE> a;
    switch (packet.nKind) {
    case 'J':
        a.push_back('J');
        a.push_back(packet.nVersion);
        a.insert(a.end(), packet.guid.aBytes, packet.guid.aBytes + CDATAGRAMSESSION_GUID_BYTES);
        EnetSessionPutName(a, packet.sName, CENETSESSION_MAX_PLAYER_NAME);
        break;
    case 'C':
    case 'A':
        a.push_back(packet.nKind);
        a.insert(a.end(), packet.aBlock, packet.aBlock + CENETSESSION_NONCE_BYTES);
        break;
    case 'W':
    case 'D':
        a.push_back(packet.nKind);
        EnetSessionPutU32(a, packet.nId);
        break;
    case 'R':
    case 'Y':
        a.push_back(packet.nKind);
        a.push_back(packet.nCode);
        break;
    case 'N':
        a.push_back('N');
        EnetSessionPutName(a, packet.sName, CENETSESSION_MAX_PLAYER_NAME);
        break;
    case 'P':
        a.push_back('P');
        EnetSessionPutU32(a, packet.nId);
        EnetSessionPutU32(a, packet.dwFlags);
        EnetSessionPutName(a, packet.sName, CENETSESSION_MAX_PLAYER_NAME);
        break;
    case 'F':
    case 'G':
        a.push_back(packet.nKind);
        EnetSessionPutU32(a, packet.nId);
        if (packet.nPayload != 0)
            a.insert(a.end(), packet.pPayload, packet.pPayload + packet.nPayload);
        break;
    case 'Q':
        a.assign(ENETSESSION_QUERY_MAGIC, ENETSESSION_QUERY_MAGIC + 4);
        a.push_back(packet.nVersion);
        break;
    case 'S':
        a.assign(ENETSESSION_REPLY_MAGIC, ENETSESSION_REPLY_MAGIC + 4);
        a.push_back(packet.nVersion);
        a.insert(a.end(), packet.guid.aBytes, packet.guid.aBytes + CDATAGRAMSESSION_GUID_BYTES);
        a.push_back((packet.dwFlags & CDATAGRAMSESSION_PASSWORDREQUIRED) != 0 ? 1 : 0);
        a.push_back(packet.nCurrent);
        a.push_back(packet.nMax);
        EnetSessionPutName(a, packet.sName, CDATAGRAMSESSION_MAX_NAME);
        break;
    default:
        break;
    }
    return a;
}

void CEnetSession::ComputeAnswer(const CString& sPassword, const BYTE* pNonce, const CDatagramSessionGuid& guid,
                                 BYTE* pMac)
{
    BYTE aKey[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(aKey, (const unsigned char*)sPassword.GetString(), (unsigned long long)sPassword.GetLength());
    BYTE aMessage[CENETSESSION_NONCE_BYTES + CDATAGRAMSESSION_GUID_BYTES];
    std::memcpy(aMessage, pNonce, CENETSESSION_NONCE_BYTES);
    std::memcpy(aMessage + CENETSESSION_NONCE_BYTES, guid.aBytes, CDATAGRAMSESSION_GUID_BYTES);
    crypto_auth_hmacsha256(pMac, aMessage, sizeof(aMessage), aKey);
    sodium_memzero(aKey, sizeof(aKey));
}

BOOL CEnetSession::SendPacket(_ENetPeer* pPeer, const CEnetSessionPacket& packet, BOOL bReliable)
{
    const std::vector<BYTE> a = EncodePacket(packet);
    if (pPeer == nullptr || a.empty() || a.size() > CENETSESSION_MAX_PACKET)
        return FALSE;
    Captured(a.data(), (DWORD)a.size());
    ENetPacket* pPacket = enet_packet_create(a.data(), a.size(), bReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (pPacket == nullptr)
        return FALSE;
    if (enet_peer_send(pPeer, bReliable ? ENETSESSION_CHANNEL_CONTROL : ENETSESSION_CHANNEL_FRAMES, pPacket) != 0) {
        if (pPacket->referenceCount == 0)
            enet_packet_destroy(pPacket);
        return FALSE;
    }
    return TRUE;
}

void CEnetSession::QueueSystem(const std::vector<BYTE>& aMessage)
{
    std::lock_guard<std::mutex> lock(m_csQueue);
    m_aQueue.emplace_back(0, aMessage);
}

void CEnetSession::QueueFrame(DWORD nFrom, const BYTE* pData, DWORD nSize)
{
    std::lock_guard<std::mutex> lock(m_csQueue);
    m_aQueue.emplace_back(nFrom, std::vector<BYTE>(pData, pData + nSize));
}

void CEnetSession::QueueCreatePlayer(const CDatagramPlayer& player)
{
    std::vector<BYTE> a;
    EnetSessionPutU32(a, CDATAGRAMSESSION_SYS_CREATEPLAYER);
    EnetSessionPutU32(a, player.nId);
    EnetSessionPutU32(a, player.dwFlags);
    EnetSessionPutName(a, player.sName, CENETSESSION_MAX_PLAYER_NAME);
    QueueSystem(a);
}

void CEnetSession::QueueDestroyPlayer(DWORD nId)
{
    std::vector<BYTE> a;
    EnetSessionPutU32(a, CDATAGRAMSESSION_SYS_DESTROYPLAYER);
    EnetSessionPutU32(a, nId);
    QueueSystem(a);
}

DWORD CEnetSession::NewPlayerId() const
{
    for (;;) {
        const DWORD nId = randombytes_random();
        if (nId == 0)
            continue;
        if (std::none_of(m_aPlayers.begin(), m_aPlayers.end(), [nId](const CDatagramPlayer& p) { return p.nId == nId; }) &&
            std::none_of(m_mapPeers.begin(), m_mapPeers.end(), [nId](const auto& e) { return e.second.nId == nId; }))
            return nId;
    }
}

BOOL CEnetSession::NameInUse(const CString& sName) const
{
    for (const CDatagramPlayer& player : m_aPlayers)
        if (player.sName == sName)
            return TRUE;
    // A name taken by a join still in its challenge counts too, or two could race for it.
    for (const auto& entry : m_mapPeers)
        if (entry.second.nStage == 1 && entry.second.sName == sName)
            return TRUE;
    return FALSE;
}

BOOL CEnetSession::CanJoin() const
{
    return (m_desc.dwFlags & CDATAGRAMSESSION_JOINDISABLED) == 0;
}

void CEnetSession::StartThread()
{
    m_bStopThread = false;
    m_thread = std::thread([this] { ServiceLoop(); });
}

void CEnetSession::StopThread()
{
    m_bStopThread = true;
    if (m_thread.joinable())
        m_thread.join();
}

void CEnetSession::ServiceLoop()
{
    while (!m_bStopThread) {
        // The wait is outside the lock, so senders are not held up while nothing arrives.
        enet_uint32 nCondition = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(m_pHost->socket, &nCondition, 5);
        std::lock_guard<std::mutex> lock(m_csService);
        s_pServicingSession = this;
        ENetEvent event;
        while (m_pHost != nullptr && enet_host_service(m_pHost, &event, 0) > 0)
            HandleEvent(event);
        s_pServicingSession = nullptr;
    }
}

void CEnetSession::HandleEvent(_ENetEvent& event)
{
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        if (m_bHosting) {
            m_mapPeers[event.peer] = CPeerState();
            if (m_dwLinkTimeoutMs != 0)
                enet_peer_timeout(event.peer, 0, m_dwLinkTimeoutMs, m_dwLinkTimeoutMs);
        } else if (event.peer == m_pHostPeer) {
            CEnetSessionPacket join;
            join.nKind = 'J';
            join.nVersion = CENETSESSION_VERSION;
            join.guid = m_desc.guidInstance;
            join.sName = m_sJoinName;
            SendPacket(m_pHostPeer, join, TRUE);
        }
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (m_bHosting) {
            HostPeerLeft(event.peer);
        } else if (event.peer == m_pHostPeer) {
            m_pHostPeer = nullptr;
            if (m_nJoinResult < 0) {
                m_nJoinResult = CDATAGRAMSESSION_NO_CONNECTION;
                m_cvJoin.notify_all();
            } else if (m_bOpen) {
                m_cvJoin.notify_all(); // a naming that waits ends with the connection
                // No host migration: the host gone is the session gone.
                std::vector<BYTE> a;
                EnetSessionPutU32(a, CDATAGRAMSESSION_SYS_SESSIONLOST);
                QueueSystem(a);
                m_bOpen = FALSE;
                m_aPlayers.clear();
            }
        }
        break;
    case ENET_EVENT_TYPE_RECEIVE: {
        CEnetSessionPacket packet;
        const BOOL bDecoded = DecodePacket(event.packet->data, (DWORD)event.packet->dataLength, packet);
        if (m_bHosting) {
            auto it = m_mapPeers.find(event.peer);
            if (it != m_mapPeers.end()) {
                CPeerState& state = it->second;
                const DWORD dwSecond = EnetSessionNowMs() / 1000;
                if (dwSecond != state.dwSecond) {
                    state.dwSecond = dwSecond;
                    state.nPacketsThisSecond = 0;
                }
                if (bDecoded && ++state.nPacketsThisSecond <= CENETSESSION_PEER_PACKETS_PER_SECOND)
                    HandleHostPacket(event.peer, state, packet);
            }
        } else if (bDecoded && event.peer == m_pHostPeer) {
            HandleClientPacket(packet);
        }
        enet_packet_destroy(event.packet);
        break;
    }
    default:
        break;
    }
}

void CEnetSession::Refuse(_ENetPeer* pPeer, CPeerState& state, int nCode)
{
    CEnetSessionPacket refusal;
    refusal.nKind = 'R';
    refusal.nCode = (BYTE)nCode;
    SendPacket(pPeer, refusal, TRUE);
    state.nStage = 3;
    enet_peer_disconnect_later(pPeer, 0);
}

void CEnetSession::BroadcastJoined(const CEnetSessionPacket& packet, _ENetPeer* pExcept)
{
    for (auto& entry : m_mapPeers)
        if (entry.first != pExcept && entry.second.nStage == 2)
            SendPacket(entry.first, packet, TRUE);
}

void CEnetSession::Welcome(_ENetPeer* pPeer, CPeerState& state)
{
    state.nStage = state.sName.IsEmpty() ? 4 : 2;
    state.nId = NewPlayerId();
    // The joiner learns the players there are before the welcome, so its join returns with
    // them known; the others learn of the joiner once it has a name.
    for (const CDatagramPlayer& player : m_aPlayers) {
        CEnetSessionPacket known;
        known.nKind = 'P';
        known.nId = player.nId;
        known.dwFlags = player.dwFlags;
        known.sName = player.sName;
        SendPacket(pPeer, known, TRUE);
    }
    CEnetSessionPacket welcome;
    welcome.nKind = 'W';
    welcome.nId = state.nId;
    SendPacket(pPeer, welcome, TRUE);
    if (state.nStage == 2)
        AdmitPlayer(pPeer, state);
    enet_host_flush(m_pHost);
}

void CEnetSession::AdmitPlayer(_ENetPeer* pPeer, CPeerState& state)
{
    state.nStage = 2;
    CDatagramPlayer joined;
    joined.nId = state.nId;
    joined.sName = state.sName;
    m_aPlayers.push_back(joined);
    CEnetSessionPacket announce;
    announce.nKind = 'P';
    announce.nId = joined.nId;
    announce.sName = joined.sName;
    BroadcastJoined(announce, pPeer);
    QueueCreatePlayer(joined);
}

void CEnetSession::HandleHostPacket(_ENetPeer* pPeer, CPeerState& state, const CEnetSessionPacket& packet)
{
    switch (packet.nKind) {
    case 'J': {
        if (state.nStage != 0)
            return;
        state.sName = packet.sName;
        const size_t nPlayers = m_aPlayers.size();
        if (packet.nVersion != CENETSESSION_VERSION || packet.guid != m_desc.guidInstance)
            Refuse(pPeer, state, CDATAGRAMSESSION_FAILED);
        else if (nPlayers >= m_desc.nMaxPlayers || nPlayers >= 6)
            Refuse(pPeer, state, CDATAGRAMSESSION_FULL);
        else if (!CanJoin())
            Refuse(pPeer, state, CDATAGRAMSESSION_JOIN_DISABLED);
        else if (!packet.sName.IsEmpty() && NameInUse(packet.sName))
            Refuse(pPeer, state, CDATAGRAMSESSION_NAME_IN_USE);
        else if (!m_bPassword)
            Welcome(pPeer, state);
        else {
            state.nStage = 1;
            randombytes_buf(state.aNonce, sizeof(state.aNonce));
            CEnetSessionPacket challenge;
            challenge.nKind = 'C';
            std::memcpy(challenge.aBlock, state.aNonce, sizeof(state.aNonce));
            SendPacket(pPeer, challenge, TRUE);
        }
        return;
    }
    case 'A': {
        if (state.nStage != 1)
            return;
        BYTE aMessage[CENETSESSION_NONCE_BYTES + CDATAGRAMSESSION_GUID_BYTES];
        std::memcpy(aMessage, state.aNonce, CENETSESSION_NONCE_BYTES);
        std::memcpy(aMessage + CENETSESSION_NONCE_BYTES, m_desc.guidInstance.aBytes, CDATAGRAMSESSION_GUID_BYTES);
        // One answer per nonce: a second try needs a new connection.
        randombytes_buf(state.aNonce, sizeof(state.aNonce));
        if (crypto_auth_hmacsha256_verify(packet.aBlock, aMessage, sizeof(aMessage), m_aPasswordKey) != 0)
            Refuse(pPeer, state, CDATAGRAMSESSION_WRONG_PASSWORD);
        else if (m_aPlayers.size() >= std::min<DWORD>(m_desc.nMaxPlayers, 6))
            Refuse(pPeer, state, CDATAGRAMSESSION_FULL);
        else
            Welcome(pPeer, state);
        return;
    }
    case 'N': {
        // A name refused leaves the connection: the joiner may try another.
        if (state.nStage != 4)
            return;
        CEnetSessionPacket answer;
        answer.nKind = 'Y';
        if (NameInUse(packet.sName))
            answer.nCode = CDATAGRAMSESSION_NAME_IN_USE;
        else if (m_aPlayers.size() >= std::min<DWORD>(m_desc.nMaxPlayers, 6))
            answer.nCode = CDATAGRAMSESSION_FULL;
        else
            answer.nCode = CDATAGRAMSESSION_OK;
        if (answer.nCode == CDATAGRAMSESSION_OK) {
            state.sName = packet.sName;
            SendPacket(pPeer, answer, TRUE);
            AdmitPlayer(pPeer, state);
        } else {
            SendPacket(pPeer, answer, TRUE);
        }
        enet_host_flush(m_pHost);
        return;
    }
    case 'F': {
        if (state.nStage != 2 || packet.nId == state.nId)
            return;
        if (packet.nId == m_nLocalId) {
            QueueFrame(state.nId, packet.pPayload, packet.nPayload);
            return;
        }
        for (auto& entry : m_mapPeers)
            if (entry.second.nStage == 2 && entry.second.nId == packet.nId) {
                CEnetSessionPacket relayed;
                relayed.nKind = 'G';
                relayed.nId = state.nId; // the true sender, from the connection
                relayed.pPayload = packet.pPayload;
                relayed.nPayload = packet.nPayload;
                SendPacket(entry.first, relayed, FALSE);
                return;
            }
        return;
    }
    default:
        // Kinds only the host sends are dropped.
        return;
    }
}

void CEnetSession::HandleClientPacket(const CEnetSessionPacket& packet)
{
    switch (packet.nKind) {
    case 'C': {
        if (m_nJoinResult >= 0)
            return;
        CEnetSessionPacket answer;
        answer.nKind = 'A';
        ComputeAnswer(m_sJoinPassword, packet.aBlock, m_desc.guidInstance, answer.aBlock);
        SendPacket(m_pHostPeer, answer, TRUE);
        return;
    }
    case 'W':
        if (m_nJoinResult >= 0)
            return;
        m_nLocalId = packet.nId;
        m_bOpen = TRUE;
        m_nJoinResult = CDATAGRAMSESSION_OK;
        m_cvJoin.notify_all();
        return;
    case 'Y':
        if (m_nNameResult >= 0 || m_nJoinResult != CDATAGRAMSESSION_OK)
            return;
        m_nNameResult = packet.nCode <= CDATAGRAMSESSION_JOIN_DISABLED ? (int)packet.nCode : (int)CDATAGRAMSESSION_FAILED;
        m_cvJoin.notify_all();
        return;
    case 'R':
        if (m_nJoinResult >= 0)
            return;
        m_nJoinResult = packet.nCode >= CDATAGRAMSESSION_NAME_IN_USE && packet.nCode <= CDATAGRAMSESSION_JOIN_DISABLED
                            ? (int)packet.nCode
                            : (int)CDATAGRAMSESSION_FAILED;
        m_cvJoin.notify_all();
        return;
    case 'P': {
        // Players come while the join waits for its welcome, and after.
        if ((!m_bOpen && m_nJoinResult >= 0) || packet.nId == m_nLocalId)
            return;
        for (const CDatagramPlayer& player : m_aPlayers)
            if (player.nId == packet.nId)
                return;
        CDatagramPlayer player;
        player.nId = packet.nId;
        player.sName = packet.sName;
        player.dwFlags = packet.dwFlags & CDATAGRAMSESSION_PLAYER_SERVER;
        if (player.dwFlags != 0) {
            // Only one server player, the one whose connection this is.
            if (m_nHostId != 0)
                return;
            m_nHostId = player.nId;
        }
        m_aPlayers.push_back(player);
        QueueCreatePlayer(player);
        return;
    }
    case 'D': {
        auto it = std::find_if(m_aPlayers.begin(), m_aPlayers.end(),
                               [&](const CDatagramPlayer& p) { return p.nId == packet.nId; });
        if (it == m_aPlayers.end() || it->nId == m_nLocalId)
            return;
        m_aPlayers.erase(it);
        QueueDestroyPlayer(packet.nId);
        return;
    }
    case 'G':
        if (m_bOpen)
            QueueFrame(packet.nId, packet.pPayload, packet.nPayload);
        return;
    default:
        return;
    }
}

void CEnetSession::HostPeerLeft(_ENetPeer* pPeer)
{
    auto it = m_mapPeers.find(pPeer);
    if (it == m_mapPeers.end())
        return;
    const CPeerState state = it->second;
    m_mapPeers.erase(it);
    if (state.nStage != 2)
        return;
    m_aPlayers.erase(std::remove_if(m_aPlayers.begin(), m_aPlayers.end(),
                                    [&](const CDatagramPlayer& p) { return p.nId == state.nId; }),
                     m_aPlayers.end());
    CEnetSessionPacket gone;
    gone.nKind = 'D';
    gone.nId = state.nId;
    BroadcastJoined(gone, nullptr);
    QueueDestroyPlayer(state.nId);
}

int CEnetSession::InterceptListing(_ENetHost* pHost, _ENetEvent* /*pEvent*/)
{
    CEnetSession* pSession = s_pServicingSession;
    if (pSession == nullptr || pSession->m_pHost != pHost)
        return 0;
    return pSession->AnswerListing(pHost->receivedData, (DWORD)pHost->receivedDataLength, &pHost->receivedAddress);
}

int CEnetSession::AnswerListing(const BYTE* pData, DWORD nSize, const void* pFrom)
{
    if (nSize < 4 || std::memcmp(pData, ENETSESSION_QUERY_MAGIC, 4) != 0)
        return 0;
    // Ours either way: a query ENet must not see, answered only while a player may join.
    CEnetSessionPacket query;
    if (!DecodePacket(pData, nSize, query) || !m_bOpen || !CanJoin() ||
        m_aPlayers.size() >= std::min<DWORD>(m_desc.nMaxPlayers, 6))
        return 1;
    CEnetSessionPacket reply;
    reply.nKind = 'S';
    reply.nVersion = CENETSESSION_VERSION;
    reply.guid = m_desc.guidInstance;
    reply.dwFlags = m_bPassword ? CDATAGRAMSESSION_PASSWORDREQUIRED : 0;
    reply.nCurrent = (BYTE)m_aPlayers.size();
    reply.nMax = (BYTE)std::min<DWORD>(m_desc.nMaxPlayers, 6);
    reply.sName = m_desc.sSessionName;
    const std::vector<BYTE> a = EncodePacket(reply);
    Captured(a.data(), (DWORD)a.size());
    ENetBuffer buffer;
    buffer.data = (void*)a.data();
    buffer.dataLength = a.size();
    enet_socket_send(m_pHost->socket, (const ENetAddress*)pFrom, &buffer, 1);
    return 1;
}

BOOL CEnetSession::EnumSessions(DWORD dwTimeoutMs, BOOL bAsync, BOOL bStop, std::vector<CDatagramSessionInfo>& aFound)
{
    if (!EnetSessionLibrariesReady())
        return FALSE;
    std::unique_lock<std::mutex> lock(m_csService);
    aFound.clear();
    if (bStop) {
        if (m_nListSocket >= 0)
            enet_socket_destroy(m_nListSocket);
        m_nListSocket = -1;
        for (const CFound& found : m_aFound)
            aFound.push_back(found.info);
        return TRUE;
    }
    if (!m_bInitialized)
        return FALSE;
    if (m_nListSocket < 0) {
        m_nListSocket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        if (m_nListSocket < 0)
            return FALSE;
        enet_socket_set_option(m_nListSocket, ENET_SOCKOPT_NONBLOCK, 1);
        enet_socket_set_option(m_nListSocket, ENET_SOCKOPT_BROADCAST, 1);
    }
    if (!bAsync)
        m_aFound.clear();
    CEnetSessionPacket query;
    query.nKind = 'Q';
    query.nVersion = CENETSESSION_VERSION;
    const std::vector<BYTE> aQuery = EncodePacket(query);
    ENetBuffer buffer;
    buffer.data = (void*)aQuery.data();
    buffer.dataLength = aQuery.size();
    std::vector<ENetAddress> aTargets;
    ENetAddress target;
    target.port = m_nPort;
    if (m_sAddress.IsEmpty()) {
        target.host = ENET_HOST_BROADCAST;
        aTargets.push_back(target);
        enet_address_set_host_ip(&target, "127.255.255.255");
        aTargets.push_back(target);
    } else if (enet_address_set_host(&target, m_sAddress) == 0) {
        aTargets.push_back(target);
    }
    for (const ENetAddress& address : aTargets)
        enet_socket_send(m_nListSocket, &address, &buffer, 1);
    const DWORD dwStart = EnetSessionNowMs();
    for (;;) {
        BYTE aReply[CENETSESSION_MAX_PACKET];
        ENetBuffer in;
        in.data = aReply;
        in.dataLength = sizeof(aReply);
        ENetAddress from;
        const int nGot = enet_socket_receive(m_nListSocket, &from, &in, 1);
        CEnetSessionPacket reply;
        if (nGot > 0 && DecodePacket(aReply, (DWORD)nGot, reply) && reply.nKind == 'S') {
            auto it = std::find_if(m_aFound.begin(), m_aFound.end(),
                                   [&](const CFound& f) { return f.info.guidInstance == reply.guid; });
            if (it == m_aFound.end())
                it = m_aFound.insert(m_aFound.end(), CFound());
            it->info.sName = reply.sName;
            it->info.guidInstance = reply.guid;
            it->info.bPasswordRequired = (reply.dwFlags & CDATAGRAMSESSION_PASSWORDREQUIRED) != 0;
            it->info.nCurrentPlayers = reply.nCurrent;
            it->info.nMaxPlayers = reply.nMax;
            it->nHostAddress = from.host;
            it->nHostPort = from.port;
            continue;
        }
        if (nGot > 0)
            continue;
        const DWORD dwWaited = EnetSessionNowMs() - dwStart;
        if (bAsync || dwWaited >= dwTimeoutMs)
            break;
        lock.unlock();
        enet_uint32 nCondition = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(m_nListSocket, &nCondition, std::min<DWORD>(dwTimeoutMs - dwWaited, 50));
        lock.lock();
        if (m_nListSocket < 0)
            break;
    }
    for (const CFound& found : m_aFound)
        aFound.push_back(found.info);
    return TRUE;
}

int CEnetSession::Open(CDatagramSessionDesc& desc, BOOL bCreate, const CString& sPlayerName)
{
    if (!EnetSessionLibrariesReady())
        return CDATAGRAMSESSION_FAILED;
    std::unique_lock<std::mutex> lock(m_csService);
    if (!m_bInitialized || m_pHost != nullptr)
        return CDATAGRAMSESSION_FAILED;
    ENetAddress address;
    if (bCreate) {
        if (enet_address_set_host(&address, m_sAddress) != 0)
            return CDATAGRAMSESSION_FAILED;
        address.port = m_nPort;
        m_pHost = enet_host_create(&address, ENETSESSION_PEERS, 2, 0, 0);
        if (m_pHost == nullptr) {
            // The bind's reason ("Address already in use") tells a port taken by another
            // program from a fault of ours.
            const int nError = errno;
            LogPrintf("Network: cannot host on %s port %u: %s\n", m_sAddress.GetString(), (unsigned)m_nPort,
                      strerror(nError));
            return CDATAGRAMSESSION_FAILED;
        }
        m_pHost->intercept = &CEnetSession::InterceptListing;
        m_pHost->maximumPacketSize = CENETSESSION_MAX_PACKET;
        m_nBoundPort = m_pHost->address.port;
        m_desc = desc;
        m_desc.sPassword.Empty();
        randombytes_buf(m_desc.guidInstance.aBytes, CDATAGRAMSESSION_GUID_BYTES);
        desc.guidInstance = m_desc.guidInstance;
        m_bPassword = !desc.sPassword.IsEmpty();
        crypto_hash_sha256(m_aPasswordKey, (const unsigned char*)desc.sPassword.GetString(),
                           (unsigned long long)desc.sPassword.GetLength());
        m_bHosting = TRUE;
        m_bOpen = TRUE;
        m_aPlayers.clear();
        m_nLocalId = m_nHostId = 0;
        StartThread();
        return CDATAGRAMSESSION_OK;
    }
    auto it = std::find_if(m_aFound.begin(), m_aFound.end(),
                           [&](const CFound& f) { return f.info.guidInstance == desc.guidInstance; });
    if (it == m_aFound.end())
        return CDATAGRAMSESSION_NO_CONNECTION;
    address.host = it->nHostAddress;
    address.port = it->nHostPort;
    m_pHost = enet_host_create(nullptr, 1, 2, 0, 0);
    if (m_pHost == nullptr)
        return CDATAGRAMSESSION_FAILED;
    m_pHost->maximumPacketSize = CENETSESSION_MAX_PACKET;
    m_desc = CDatagramSessionDesc();
    m_desc.guidInstance = desc.guidInstance;
    m_desc.sSessionName = it->info.sName;
    m_desc.nMaxPlayers = it->info.nMaxPlayers;
    m_sJoinName = sPlayerName.GetLength() > CENETSESSION_MAX_PLAYER_NAME ? CString(sPlayerName.GetString(), CENETSESSION_MAX_PLAYER_NAME) : sPlayerName;
    m_sJoinPassword = desc.sPassword;
    m_bHosting = FALSE;
    m_bOpen = FALSE;
    m_aPlayers.clear();
    m_nLocalId = m_nHostId = 0;
    m_nJoinResult = -1;
    m_pHostPeer = enet_host_connect(m_pHost, &address, 2, 0);
    if (m_pHostPeer == nullptr) {
        DestroyHost();
        return CDATAGRAMSESSION_FAILED;
    }
    if (m_dwLinkTimeoutMs != 0)
        enet_peer_timeout(m_pHostPeer, 0, m_dwLinkTimeoutMs, m_dwLinkTimeoutMs);
    StartThread();
    m_cvJoin.wait_for(lock, std::chrono::milliseconds(ENETSESSION_JOIN_WAIT_MS), [this] { return m_nJoinResult >= 0; });
    m_sJoinPassword.Empty();
    const int nResult = m_nJoinResult < 0 ? CDATAGRAMSESSION_NO_CONNECTION : m_nJoinResult;
    if (nResult != CDATAGRAMSESSION_OK) {
        lock.unlock();
        StopThread();
        lock.lock();
        DestroyHost();
        return nResult;
    }
    return CDATAGRAMSESSION_OK;
}

int CEnetSession::CreatePlayer(const CString& sName, BOOL bServer, DWORD& nId)
{
    std::unique_lock<std::mutex> lock(m_csService);
    if (m_pHost == nullptr || !m_bOpen)
        return CDATAGRAMSESSION_NO_CONNECTION;
    if (!m_bHosting) {
        // Joined under a name: the host made our player when it welcomed us.
        if (!m_sJoinName.IsEmpty()) {
            nId = m_nLocalId;
            return sName == m_sJoinName ? CDATAGRAMSESSION_OK : CDATAGRAMSESSION_FAILED;
        }
        if (!EnetSessionNameValid(sName, CENETSESSION_MAX_PLAYER_NAME))
            return CDATAGRAMSESSION_FAILED;
        CEnetSessionPacket naming;
        naming.nKind = 'N';
        naming.sName = sName;
        m_nNameResult = -1;
        if (!SendPacket(m_pHostPeer, naming, TRUE))
            return CDATAGRAMSESSION_NO_CONNECTION;
        enet_host_flush(m_pHost);
        m_cvJoin.wait_for(lock, std::chrono::milliseconds(ENETSESSION_JOIN_WAIT_MS),
                          [this] { return m_nNameResult >= 0 || m_pHostPeer == nullptr; });
        const int nResult = m_nNameResult < 0 ? CDATAGRAMSESSION_NO_CONNECTION : m_nNameResult;
        m_nNameResult = -1;
        if (nResult != CDATAGRAMSESSION_OK)
            return nResult;
        m_sJoinName = sName;
        nId = m_nLocalId;
        return CDATAGRAMSESSION_OK;
    }
    if (m_nLocalId != 0 || !bServer)
        return CDATAGRAMSESSION_FAILED;
    if (!EnetSessionNameValid(sName, CENETSESSION_MAX_PLAYER_NAME))
        return CDATAGRAMSESSION_FAILED;
    if (NameInUse(sName))
        return CDATAGRAMSESSION_NAME_IN_USE;
    CDatagramPlayer player;
    player.nId = m_nLocalId = m_nHostId = NewPlayerId();
    player.sName = sName;
    player.dwFlags = CDATAGRAMSESSION_PLAYER_SERVER;
    m_aPlayers.insert(m_aPlayers.begin(), player);
    CEnetSessionPacket announce;
    announce.nKind = 'P';
    announce.nId = player.nId;
    announce.dwFlags = player.dwFlags;
    announce.sName = sName;
    BroadcastJoined(announce, nullptr);
    nId = player.nId;
    return CDATAGRAMSESSION_OK;
}

BOOL CEnetSession::DestroyPlayer(DWORD nId)
{
    std::lock_guard<std::mutex> lock(m_csService);
    if (m_pHost == nullptr || nId == 0)
        return FALSE;
    if (nId == m_nLocalId) {
        // Our own player goes with the connection; Close ends it.
        return TRUE;
    }
    if (!m_bHosting)
        return FALSE;
    for (auto& entry : m_mapPeers)
        if (entry.second.nId == nId && entry.second.nStage == 2) {
            // What was queued for it (the kick notice) leaves before the connection closes.
            enet_peer_disconnect_later(entry.first, 0);
            enet_host_flush(m_pHost);
            return TRUE;
        }
    return FALSE;
}

BOOL CEnetSession::EnumPlayers(std::vector<CDatagramPlayer>& aPlayers)
{
    std::lock_guard<std::mutex> lock(m_csService);
    if (!m_bOpen)
        return FALSE;
    aPlayers = m_aPlayers;
    if (!m_bHosting && m_nLocalId != 0 && !m_sJoinName.IsEmpty()) {
        CDatagramPlayer self;
        self.nId = m_nLocalId;
        self.sName = m_sJoinName;
        aPlayers.push_back(self);
    }
    return TRUE;
}

BOOL CEnetSession::GetSessionDesc(CDatagramSessionDesc& desc)
{
    std::lock_guard<std::mutex> lock(m_csService);
    if (!m_bOpen)
        return FALSE;
    desc = m_desc;
    desc.nCurrentPlayers = (DWORD)m_aPlayers.size() + (!m_bHosting && m_nLocalId != 0 ? 1 : 0);
    if (m_bPassword)
        desc.dwFlags |= CDATAGRAMSESSION_PASSWORDREQUIRED;
    return TRUE;
}

BOOL CEnetSession::SetSessionDesc(const CDatagramSessionDesc& desc)
{
    std::lock_guard<std::mutex> lock(m_csService);
    if (!m_bOpen || !m_bHosting)
        return FALSE;
    const CDatagramSessionGuid guid = m_desc.guidInstance;
    m_desc = desc;
    m_desc.guidInstance = guid;
    m_desc.dwFlags &= ~CDATAGRAMSESSION_PASSWORDREQUIRED;
    if (!desc.sPassword.IsEmpty()) {
        m_bPassword = TRUE;
        crypto_hash_sha256(m_aPasswordKey, (const unsigned char*)desc.sPassword.GetString(),
                           (unsigned long long)desc.sPassword.GetLength());
    }
    m_desc.sPassword.Empty();
    return TRUE;
}

void CEnetSession::DestroyHost()
{
    if (m_pHost != nullptr) {
        enet_host_destroy(m_pHost);
        m_pHost = nullptr;
    }
    m_pHostPeer = nullptr;
    m_mapPeers.clear();
    m_aPlayers.clear();
    m_bOpen = FALSE;
    m_bHosting = FALSE;
    m_nLocalId = m_nHostId = 0;
}

void CEnetSession::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_csService);
        if (m_pHost == nullptr)
            return;
        // Tell the others now: each connection is closed with a last flush, not left to time out.
        for (auto& entry : m_mapPeers)
            enet_peer_disconnect_now(entry.first, 0);
        if (m_pHostPeer != nullptr)
            enet_peer_disconnect_now(m_pHostPeer, 0);
        enet_host_flush(m_pHost);
    }
    StopThread();
    std::lock_guard<std::mutex> lock(m_csService);
    DestroyHost();
    std::lock_guard<std::mutex> queueLock(m_csQueue);
    m_aQueue.clear();
}

BOOL CEnetSession::GetPlayerAddress(DWORD nId, CString& sAddress)
{
    std::lock_guard<std::mutex> lock(m_csService);
    const ENetAddress* pAddress = nullptr;
    if (m_pHost == nullptr || nId == 0)
        return FALSE;
    if (nId == m_nLocalId)
        pAddress = &m_pHost->address;
    else if (!m_bHosting && nId == m_nHostId && m_pHostPeer != nullptr)
        pAddress = &m_pHostPeer->address;
    else
        for (auto& entry : m_mapPeers)
            if (entry.second.nId == nId && entry.second.nStage == 2)
                pAddress = &entry.first->address;
    if (pAddress == nullptr)
        return FALSE;
    char szHost[64] = {};
    if (enet_address_get_host_ip(pAddress, szHost, sizeof(szHost)) != 0)
        return FALSE;
    sAddress = szHost;
    return TRUE;
}

BOOL CEnetSession::Send(DWORD nFrom, DWORD nTo, const BYTE* pData, DWORD nSize)
{
    std::lock_guard<std::mutex> lock(m_csService);
    if (m_pHost == nullptr || !m_bOpen || nFrom != m_nLocalId || nFrom == 0 || nTo == 0 || nTo == nFrom ||
        pData == nullptr || nSize == 0 || nSize > CENETSESSION_MAX_PACKET - 5)
        return FALSE;
    CEnetSessionPacket frame;
    frame.pPayload = pData;
    frame.nPayload = nSize;
    BOOL bSent = FALSE;
    if (!m_bHosting) {
        frame.nKind = 'F';
        frame.nId = nTo;
        bSent = SendPacket(m_pHostPeer, frame, FALSE);
    } else {
        frame.nKind = 'G';
        frame.nId = m_nLocalId;
        for (auto& entry : m_mapPeers)
            if (entry.second.nStage == 2 && entry.second.nId == nTo)
                bSent = SendPacket(entry.first, frame, FALSE);
    }
    if (bSent)
        enet_host_flush(m_pHost);
    return bSent;
}

BOOL CEnetSession::SendServicePacket(const std::vector<BYTE>& aPacket, BOOL bReliable)
{
    std::lock_guard<std::mutex> lock(m_csService);
    if (m_pHost == nullptr || m_pHostPeer == nullptr || aPacket.empty())
        return FALSE;
    ENetPacket* pPacket = enet_packet_create(aPacket.data(), aPacket.size(), bReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (pPacket == nullptr)
        return FALSE;
    if (enet_peer_send(m_pHostPeer, bReliable ? ENETSESSION_CHANNEL_CONTROL : ENETSESSION_CHANNEL_FRAMES, pPacket) != 0) {
        if (pPacket->referenceCount == 0)
            enet_packet_destroy(pPacket);
        return FALSE;
    }
    enet_host_flush(m_pHost);
    return TRUE;
}

BOOL CEnetSession::Receive(DWORD& nFrom, std::vector<BYTE>& aData)
{
    std::lock_guard<std::mutex> lock(m_csQueue);
    if (m_aQueue.empty())
        return FALSE;
    nFrom = m_aQueue.front().first;
    aData = std::move(m_aQueue.front().second);
    m_aQueue.pop_front();
    return TRUE;
}
