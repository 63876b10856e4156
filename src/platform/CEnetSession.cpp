// The session service on ENet. The host keeps one CPeerState per connection and the player
// table of the session; a client keeps its one connection to the host and the table the host
// sends it. A connection counts as a player only from the welcome on: before that, every
// packet but the join and the answer is dropped, and from the welcome on only sealed packets
// are read. Relayed frames are stamped with the id of the connection they came in on. Every
// packet is read with bounds; what does not decode, fails its tag, or comes faster than a
// peer's share, is dropped without an answer.
//
// Locks: the service lock guards ENet and every table here; the queue lock guards only the
// receive queue and is taken inside the service lock, never around it.
#include "platform/CEnetSession.h"

#include <enet/enet.h>
#include <sodium.h>

#include <algorithm>
#include <tuple>
#include <chrono>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace {

// SendBytes puts reliable packets on the control channel and unreliable ones on the frames
// channel. ENet keeps order within a channel, so a control packet that has to be sent again does
// not hold up the frames.
constexpr enet_uint8 ENETSESSION_CHANNEL_CONTROL = 0;
constexpr enet_uint8 ENETSESSION_CHANNEL_FRAMES = 1;
// Six players and room for joins in progress; a connection request that finds them all taken
// has one made for it (MakeRoom), so a newcomer can connect however many idle connections come.
constexpr size_t ENETSESSION_PEERS = 16;
// Used for two waits: Open waiting for the welcome, and CreatePlayer waiting for the answer to a
// name.
constexpr DWORD ENETSESSION_JOIN_WAIT_MS = 5000;
// Both tags open with 'V', which DecodePacket reads as the packet kind before it compares the
// other three letters; the last letter alone tells a query from a reply.
constexpr BYTE ENETSESSION_QUERY_MAGIC[4] = {'V', 'K', 'R', 'Q'};
constexpr BYTE ENETSESSION_REPLY_MAGIC[4] = {'V', 'K', 'R', 'S'};

// The one session servicing ENet on this thread, for the listing intercept, which ENet calls
// without a pointer of ours.
thread_local CEnetSession* s_pServicingSession = nullptr;

// A datagram that opens a connection: ENet's header names no peer yet (the peer id's every
// bit set) and the first command is the request. Compressed or checksummed headers never
// reach a host of ours, which uses neither.
bool EnetSessionIsConnectRequest(const BYTE* pData, size_t nSize)
{
    if (nSize < 2)
        return false;
    // The field is in network byte order. Bytes 8F FF give 0x8FFF: the twelve id bits are all set,
    // the compressed bit is clear and the sent-time bit is set, so the header takes 4 bytes and
    // the first command stands at offset 4. A command byte of 0x82 there masks to 2, the connect
    // command.
    const WORD nPeerField = (WORD)((pData[0] << 8) | pData[1]);
    if ((nPeerField & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID ||
        (nPeerField & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0)
        return false;
    const size_t nHeader = (nPeerField & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? 4 : 2;
    return nSize > nHeader && (pData[nHeader] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

// A place held by a connection that ENet has not yet reported connected: answered and
// waiting for the acknowledgement.
bool EnetSessionIsHalfOpen(const ENetPeer& peer)
{
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
           peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

// Process-wide, as the libraries are: every session object shares the one start-up and its result.
std::once_flag s_onceEnet;
bool s_bEnetReady = false;

// Milliseconds of a clock that does not jump with the time of day, cut to 32 bits, so the value
// wraps after about 49 days. Ages are therefore taken by unsigned subtraction, which survives the
// wrap: a start of 0xFFFFFFF0 and a now of 0x10 give 0x20, that is 32 ms. Comparing two stamps for
// order directly would not.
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
    // After a failed read this and the later reads give zeros or empty text, so a decoder can read
    // a whole packet straight through and ask Failed() once at the end.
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
    // A failed read still fills the destination with zeros, so the caller never compares or copies
    // uninitialised bytes.
    void Bytes(BYTE* pDest, DWORD nCount)
    {
        if (!Have(nCount)) {
            std::memset(pDest, 0, nCount);
            return;
        }
        std::memcpy(pDest, m_pData + m_nPos, nCount);
        m_nPos += nCount;
    }
    // Used as Text(U8()): the length byte is read first, then that many characters. If the length
    // byte itself was not there, U8 gives 0 and the sticky failure makes this return an empty
    // string.
    CString Text(DWORD nLength)
    {
        if (!Have(nLength))
            return CString();
        CString s((LPCSTR)(m_pData + m_nPos), (int)nLength);
        m_nPos += nLength;
        return s;
    }
    // Takes all that is left and moves to the end, so AtEnd() holds afterwards. The pointer leads
    // into the caller's buffer; nothing is copied.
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
        // The position never passes the size, so the subtraction cannot wrap, whereas m_nPos + n
        // could for a huge n. With size 10 and position 8, a request for 4 fails as 4 > 2, and the
        // position stays at 8.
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
    // Low byte first, the order U32 reads: 0x0103 becomes 03 01 00 00.
    for (int i = 0; i < 4; ++i)
        a.push_back((BYTE)(n >> (8 * i)));
}

// One length byte, then the characters without a terminator. A longer text is cut to nMax, which
// has to stay within 255 for the length byte to hold it; the largest limit passed, the session
// name's, is 199.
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
    // The cast matters where char is signed: a character from 0x80 up would otherwise be negative,
    // count as below 0x20 and make the name invalid.
    for (int i = 0; i < s.GetLength(); ++i)
        if ((BYTE)s[i] < 0x20)
            return false;
    return true;
}

} // namespace

CEnetSession::CEnetSession() = default;

// Runs the start-up once however many threads ask, and a failure is remembered, not tried again.
// sodium_init gives 1 when the library was already started, so any result from 0 up counts as
// success.
BOOL CEnetSession::LibrariesReady()
{
    std::call_once(s_onceEnet, [] { s_bEnetReady = enet_initialize() == 0 && sodium_init() >= 0; });
    return s_bEnetReady ? TRUE : FALSE;
}

// Close takes the service lock itself and joins the thread, so the lock may be taken here only
// after it. The listing socket is apart from the host and outlives Close. The key is wiped here
// too, because Close returns early without a host, and an Open that failed to create one leaves
// its key behind.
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
    if (!LibrariesReady())
        return FALSE;
    std::lock_guard<std::mutex> lock(m_csService);
    // An empty address means two things: a host falls back to this machine's loopback, while a
    // joiner keeps it empty and EnumSessions then broadcasts.
    m_sAddress = sAddress.IsEmpty() && bHosting ? CString("127.0.0.1") : sAddress;
    // Port 0 becomes the default port unless m_bEphemeralPort is set. Then it stays 0, the system
    // picks a port at the bind, and Open reads it back into m_nBoundPort.
    m_nPort = nPort != 0 || m_bEphemeralPort ? nPort : CENETSESSION_DEFAULT_PORT;
    if (!m_sAddress.IsEmpty()) {
        ENetAddress address;
        // Only a test that the name resolves, so a bad address fails here and not later; the
        // result is dropped, and EnumSessions and Open resolve the address again.
        if (enet_address_set_host(&address, m_sAddress) != 0) {
            LogPrintf("Network: the address %s does not resolve\n", m_sAddress.GetString());
            return FALSE;
        }
    }
    m_bInitialized = TRUE;
    return TRUE;
}

// Keeps a copy of an outgoing packet while m_pCapture is set. SendPacket calls it before sealing,
// so the copies hold the plain form.
void CEnetSession::Captured(const BYTE* pData, DWORD nSize)
{
    if (m_pCapture != nullptr)
        m_pCapture->emplace_back(pData, pData + nSize);
}

// Reads one plain packet into a freshly reset structure. On FALSE the structure may be partly
// filled, so callers look at the result before any field. pPayload points into pData, so the
// packet may be used only while those bytes live.
BOOL CEnetSession::DecodePacket(const BYTE* pData, DWORD nSize, CEnetSessionPacket& packet)
{
    packet = CEnetSessionPacket();
    if (pData == nullptr || nSize == 0 || nSize > CENETSESSION_MAX_PACKET)
        return FALSE;
    CEnetSessionReader rd(pData, nSize);
    packet.nKind = rd.U8();
    switch (packet.nKind) {
    // The version is carried along, not judged: HandleHostJoin compares it, so a joiner of another
    // version with this layout gets a refusal and not silence.
    case 'J':
        packet.nVersion = rd.U8();
        rd.Bytes(packet.guid.aBytes, CDATAGRAMSESSION_GUID_BYTES);
        packet.sName = rd.Text(rd.U8());
        rd.Bytes(packet.aPublic, CENETSESSIONKEYS_PUBLIC_BYTES);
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
        rd.Bytes(packet.aBlock, CENETSESSION_NONCE_BYTES);
        rd.Bytes(packet.aPublic, CENETSESSIONKEYS_PUBLIC_BYTES);
        break;
    case 'A':
        rd.Bytes(packet.aBlock, CENETSESSION_MAC_BYTES);
        break;
    // Id 0 belongs to the service's own messages and to "no player yet", so a packet that names it
    // is refused here and no handler has to check.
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
    // The payload is whatever follows the id, so the shortest valid frame is 6 bytes: kind, four
    // of id, one of payload. In 'F' the id names the receiver, in 'G' the sender.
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
        // The first letter is already consumed as the kind. The kind is then rewritten to 'Q' or
        // 'S', which exist only inside the program: a packet whose first byte is really 'Q' falls
        // to the default and is refused.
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
            // The length byte can say up to 255, so the limit is checked again here. Unlike a
            // player's name in 'P' or 'N', a session's name may be empty.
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
    // Both conditions are needed: a packet cut short fails the reader, and one with extra bytes
    // after its last field leaves it short of the end.
    return !rd.Failed() && rd.AtEnd() ? TRUE : FALSE;
}

// Writes the layouts DecodePacket reads, so a change to a kind has to be made in both. An unknown
// kind gives an empty vector, which SendPacket turns into FALSE.
std::vector<BYTE> CEnetSession::EncodePacket(const CEnetSessionPacket& packet)
{
    std::vector<BYTE> a;
    switch (packet.nKind) {
    case 'J':
        a.push_back('J');
        a.push_back(packet.nVersion);
        a.insert(a.end(), packet.guid.aBytes, packet.guid.aBytes + CDATAGRAMSESSION_GUID_BYTES);
        EnetSessionPutName(a, packet.sName, CENETSESSION_MAX_PLAYER_NAME);
        a.insert(a.end(), packet.aPublic, packet.aPublic + CENETSESSIONKEYS_PUBLIC_BYTES);
        break;
    case 'C':
        a.push_back('C');
        a.insert(a.end(), packet.aBlock, packet.aBlock + CENETSESSION_NONCE_BYTES);
        a.insert(a.end(), packet.aPublic, packet.aPublic + CENETSESSIONKEYS_PUBLIC_BYTES);
        break;
    case 'A':
        a.push_back('A');
        a.insert(a.end(), packet.aBlock, packet.aBlock + CENETSESSION_MAC_BYTES);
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
        // Of the flags only this one travels in a reply, squeezed into one byte; the decoder
        // widens it to the flag again.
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

// The way out for every packet that belongs to a connection: encode, check the size, capture, seal
// when keys exist, hand to ENet. The size limit applies to the plain form; the seal's overhead
// comes on top, and the hosts' maximumPacketSize allows for it. Call it with the service lock
// held, since it reads the peer table and the keys.
BOOL CEnetSession::SendPacket(_ENetPeer* pPeer, const CEnetSessionPacket& packet, BOOL bReliable)
{
    std::vector<BYTE> a = EncodePacket(packet);
    if (pPeer == nullptr || a.empty() || a.size() > CENETSESSION_MAX_PACKET)
        return FALSE;
    Captured(a.data(), (DWORD)a.size());
    // Once a connection's keys are agreed, nothing leaves on it unsealed.
    CEnetSessionKeys* pKeys = nullptr;
    if (m_bHosting) {
        auto it = m_mapPeers.find(pPeer);
        if (it != m_mapPeers.end())
            pKeys = &it->second.keys;
    } else if (pPeer == m_pHostPeer) {
        pKeys = &m_clientKeys;
    }
    // The moment of agreement decides what goes out plain. The host agrees just before Welcome, so
    // its challenge and refusals are plain and everything from the player list on is sealed.
    if (pKeys != nullptr && pKeys->IsAgreed())
        a = pKeys->Seal(a.data(), (DWORD)a.size());
    return SendBytes(pPeer, a, bReliable);
}

BOOL CEnetSession::SendBytes(_ENetPeer* pPeer, const std::vector<BYTE>& aBytes, BOOL bReliable)
{
    ENetPacket* pPacket =
        enet_packet_create(aBytes.data(), aBytes.size(), bReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (pPacket == nullptr)
        return FALSE;
    if (enet_peer_send(pPeer, bReliable ? ENETSESSION_CHANNEL_CONTROL : ENETSESSION_CHANNEL_FRAMES, pPacket) != 0) {
        // ENet takes over a packet it accepts. After a failed send it is still ours to free,
        // unless something in ENet already holds a reference, when freeing it would leave that
        // reference dangling.
        if (pPacket->referenceCount == 0)
            enet_packet_destroy(pPacket);
        return FALSE;
    }
    return TRUE;
}

// Messages of the service wait in the same queue as frames, under sender 0, so the reader meets a
// player's arrival, its frames and its departure in the order they were queued.
void CEnetSession::QueueSystem(const std::vector<BYTE>& aMessage)
{
    {
        std::lock_guard<std::mutex> lock(m_csQueue);
        m_aQueue.emplace_back(0, aMessage);
    }
    // Signalled after the queue lock is released, so the thread it wakes can take the lock at
    // once.
    SignalArrival();
}

void CEnetSession::QueueFrame(DWORD nFrom, const BYTE* pData, DWORD nSize)
{
    {
        std::lock_guard<std::mutex> lock(m_csQueue);
        m_aQueue.emplace_back(nFrom, std::vector<BYTE>(pData, pData + nSize));
    }
    SignalArrival();
}

// Layout: type, id, flags, then the name with its length byte. Id 7 named "Ann" with no flags
// gives 03 00 00 00, 07 00 00 00, 00 00 00 00, 03 and the three letters, 16 bytes in all.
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

// Draws random ids until one is neither 0 nor taken. The peer table is searched as well as the
// players, because a connection welcomed without a name already has an id but is not yet in
// m_aPlayers.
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
    // Only players hold names: a join still at its challenge has proved nothing, and a name
    // is checked again when the answer is right, before the player is made.
    for (const CDatagramPlayer& player : m_aPlayers)
        if (player.sName == sName)
            return TRUE;
    return FALSE;
}

BOOL CEnetSession::CanJoin() const
{
    // JOINDISABLED is 0x21, two bits; either of them alone closes the session to joins.
    return (m_desc.dwFlags & CDATAGRAMSESSION_JOINDISABLED) == 0;
}

void CEnetSession::StartThread()
{
    // Cleared before the thread exists; a flag left over from an earlier StopThread would end the
    // new loop at its first test.
    m_bStopThread = false;
    m_thread = std::thread([this] { ServiceLoop(); });
}

// Must not be called with the service lock held: the loop may be waiting for that lock and would
// never reach its test of the flag, so the join would hang. Without a running thread it does
// nothing.
void CEnetSession::StopThread()
{
    m_bStopThread = true;
    if (m_thread.joinable())
        m_thread.join();
}

// The socket wait reads m_pHost without the lock, so the host has to live until this thread is
// joined; Close and a failed Open stop the thread before they destroy it. The 5 ms wait bounds how
// long a stop goes unnoticed and how late ExpireJoins runs when nothing arrives.
void CEnetSession::ServiceLoop()
{
    while (!m_bStopThread) {
        // The wait is outside the lock, so senders are not held up while nothing arrives.
        enet_uint32 nCondition = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(m_pHost->socket, &nCondition, 5);
        std::lock_guard<std::mutex> lock(m_csService);
        // Set around the servicing because ENet calls Intercept from inside enet_host_service; it
        // is cleared before the lock goes.
        s_pServicingSession = this;
        ENetEvent event;
        // A time-out of 0 takes what is there without waiting, so the lock is held for work and
        // not for idling. The loop drains all pending events before the next wait.
        while (m_pHost != nullptr && enet_host_service(m_pHost, &event, 0) > 0)
            HandleEvent(event);
        if (m_bHosting && m_pHost != nullptr)
            ExpireJoins();
        s_pServicingSession = nullptr;
    }
}

// Turns ENet's events into steps of the join. A host gives each new connection a state at stage 0
// and waits for its 'J'; a joiner sends that 'J' as soon as it is connected. Runs on the service
// thread with the service lock held.
void CEnetSession::HandleEvent(_ENetEvent& event)
{
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        if (m_bHosting) {
            // ENet uses its peer slots again, so what the slot's last connection left behind is
            // wiped before this one starts, and the timing of the handshake ends here.
            m_mapHandshakes.erase(event.peer);
            CPeerState& state = m_mapPeers[event.peer];
            state = CPeerState();
            SetStage(state, 0);
            SetPeerTimeout(event.peer);
        } else if (m_bBare) {
            // A bare connection sends no join: its coming and going is only noted, and what
            // arrives is kept undecoded in m_aBareReceived.
            m_bBareConnected = event.peer == m_pHostPeer;
        } else if (event.peer == m_pHostPeer) {
            CEnetSessionPacket join;
            join.nKind = 'J';
            join.nVersion = CENETSESSION_VERSION;
            join.guid = m_desc.guidInstance;
            join.sName = m_sJoinName;
            std::memcpy(join.aPublic, m_clientKeys.GetPublic(), CENETSESSIONKEYS_PUBLIC_BYTES);
            SendPacket(m_pHostPeer, join, TRUE);
        }
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (m_bHosting) {
            HostPeerLeft(event.peer);
        } else if (m_bBare) {
            m_pHostPeer = nullptr;
            m_bBareConnected = FALSE;
        } else if (event.peer == m_pHostPeer) {
            m_pHostPeer = nullptr;
            // A result below 0 means Open is still waiting, so the lost connection becomes its
            // answer. A refusal sets the result before its disconnect arrives, and this test keeps
            // the refusal's code from being overwritten.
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
        const BYTE* pData = event.packet->data;
        // Anything longer is cut, so no handler sees more than twice the plain limit. The bound
        // lies above that limit because a sealed packet is longer than what it carries.
        const DWORD nSize = (DWORD)std::min<size_t>(event.packet->dataLength, CENETSESSION_MAX_PACKET * 2);
        if (m_bHosting)
            HandleHostReceive(event.peer, pData, nSize);
        else if (m_bBare && event.peer == m_pHostPeer)
            m_aBareReceived.emplace_back(pData, pData + nSize);
        else if (event.peer == m_pHostPeer)
            HandleClientReceive(pData, nSize);
        // Freed once the handler returns, which is why payloads are copied on the way, by
        // QueueFrame into the queue or by EncodePacket into a relay; no handler may keep pData.
        enet_packet_destroy(event.packet);
        break;
    }
    default:
        break;
    }
}

// The host's gate before any packet is acted on: first the peer's share per second, then the seal,
// then the decoding. Which kinds pass depends on the keys: before agreement 'J' and 'A', after it
// everything but those two.
void CEnetSession::HandleHostReceive(_ENetPeer* pPeer, const BYTE* pData, DWORD nSize)
{
    auto it = m_mapPeers.find(pPeer);
    if (it == m_mapPeers.end())
        return;
    CPeerState& state = it->second;
    const DWORD dwSecond = EnetSessionNowMs() / 1000;
    if (dwSecond != state.dwSecond) {
        state.dwSecond = dwSecond;
        state.nPacketsThisSecond = 0;
    }
    // Counted before the packet is opened or decoded, so packets that are dropped later use up the
    // share too, and those past it cost no cryptography.
    if (++state.nPacketsThisSecond > CENETSESSION_PEER_PACKETS_PER_SECOND)
        return;
    CEnetSessionPacket packet;
    std::vector<BYTE> aOpened;
    if (state.keys.IsAgreed()) {
        // A joined connection speaks only sealed: anything else, or a seal that fails, is
        // counted and never read.
        if (!state.keys.Open(pData, nSize, aOpened)) {
            CountDropped(pPeer, &state);
            return;
        }
        if (DecodePacket(aOpened.data(), (DWORD)aOpened.size(), packet) && packet.nKind != 'J' && packet.nKind != 'A')
            HandleHostPacket(pPeer, state, packet);
        return;
    }
    if (DecodePacket(pData, nSize, packet) && (packet.nKind == 'J' || packet.nKind == 'A'))
        HandleHostPacket(pPeer, state, packet);
}

void CEnetSession::HandleClientReceive(const BYTE* pData, DWORD nSize)
{
    CEnetSessionPacket packet;
    std::vector<BYTE> aOpened;
    // The joiner agrees its keys right after it answers, while the host may still send a plain
    // refusal. So agreement alone does not make plain packets unreadable here, as it does on the
    // host: the first byte decides, and HandleClientPacket is told which way the packet came.
    if (m_clientKeys.IsAgreed() && nSize > 0 && pData[0] == CENETSESSIONKEYS_SEALED_KIND) {
        if (!m_clientKeys.Open(pData, nSize, aOpened)) {
            CountDropped(nullptr, nullptr);
            return;
        }
        if (DecodePacket(aOpened.data(), (DWORD)aOpened.size(), packet))
            HandleClientPacket(packet, TRUE);
        return;
    }
    if (DecodePacket(pData, nSize, packet))
        HandleClientPacket(packet, FALSE);
    else if (m_clientKeys.IsAgreed())
        CountDropped(nullptr, nullptr);
}

// Counts a packet that failed its seal. The total covers both roles; a joiner passes nulls and
// stops there, while the host also keeps a count for each peer and logs it.
void CEnetSession::CountDropped(_ENetPeer* pPeer, CPeerState* pState)
{
    ++m_nDroppedFrames;
    if (pState == nullptr || pPeer == nullptr)
        return;
    // A spoofed address cannot be told from the peer's own, so the peer is not dropped for
    // these: they are counted, and written at a bounded rate with the count since the last line.
    ++pState->nDropped;
    const DWORD dwNow = EnetSessionNowMs();
    // bDropLogged lets the first drop through at once, whatever the clock says. Drops within the
    // next CENETSESSION_DROP_LOG_MS only raise the count, and the first one after it writes the
    // sum.
    if (pState->bDropLogged && dwNow - pState->dwDropLogged < CENETSESSION_DROP_LOG_MS)
        return;
    char szHost[64] = {};
    enet_address_get_host_ip(&pPeer->address, szHost, sizeof(szHost));
    LogPrintf("Network: %u packets from %s:%u failed their seal and were dropped\n", (unsigned)pState->nDropped,
              szHost, (unsigned)pPeer->address.port);
    pState->nDropped = 0;
    pState->dwDropLogged = dwNow;
    pState->bDropLogged = TRUE;
}

// The stages of a connection: 0 connected and waiting for 'J', 1 challenged and waiting for 'A', 2
// a player, 3 refused and closing, 4 welcomed but without a name. Each change restarts the clock
// that ExpireJoins and MakeRoom measure from.
void CEnetSession::SetStage(CPeerState& state, int nStage)
{
    state.nStage = nStage;
    state.dwStageSince = EnetSessionNowMs();
}

void CEnetSession::DropPeer(_ENetPeer* pPeer)
{
    // disconnect_now sends its notice and frees the peer without an event: forget it here.
    enet_peer_disconnect_now(pPeer, 0);
    m_mapPeers.erase(pPeer);
}

void CEnetSession::ExpireJoins()
{
    const DWORD dwNow = EnetSessionNowMs();
    // Collected first and dropped afterwards, because DropPeer erases from the map this loop
    // walks.
    std::vector<_ENetPeer*> aExpired;
    for (auto& entry : m_mapPeers) {
        const CPeerState& state = entry.second;
        if (state.nStage == 2)
            continue;
        // Players have no limit, and a connection that still has to choose its name has one of its
        // own. Refused connections (stage 3) are on the join limit too, so one that does not
        // finish closing still gives its place back.
        const DWORD dwLimit = state.nStage == 4 ? CENETSESSION_NAMING_MS : CENETSESSION_JOIN_STAGE_MS;
        if (dwNow - state.dwStageSince >= dwLimit)
            aExpired.push_back(entry.first);
    }
    for (_ENetPeer* pPeer : aExpired) {
        NoteDropped(m_unfinishedLine, "unfinished joins", pPeer, dwNow);
        DropPeer(pPeer);
    }
    ExpireHandshakes(dwNow);
    // What was counted since the last line is written once its time comes, not only with a
    // later drop.
    WriteDropLine(m_halfOpenLine, "half-open connections", dwNow);
    WriteDropLine(m_unfinishedLine, "unfinished joins", dwNow);
}

// ENet sends no event for a connection that is only half made, so these are found by walking its
// peer array. A handshake is timed from the first pass that sees it, and one older than
// CENETSESSION_HANDSHAKE_MS gives up its place.
void CEnetSession::ExpireHandshakes(DWORD dwNow)
{
    // An entry is dropped when its peer has left the half-open states or carries another
    // connectID. The slot then serves a different connection, which must not inherit the old one's
    // age.
    for (auto it = m_mapHandshakes.begin(); it != m_mapHandshakes.end();)
        it = EnetSessionIsHalfOpen(*it->first) && it->first->connectID == it->second.nConnectId ? std::next(it)
                                                                                                 : m_mapHandshakes.erase(it);
    for (ENetPeer* pPeer = m_pHost->peers; pPeer < m_pHost->peers + m_pHost->peerCount; ++pPeer) {
        if (!EnetSessionIsHalfOpen(*pPeer) || m_mapPeers.count(pPeer) != 0)
            continue;
        auto it = m_mapHandshakes.find(pPeer);
        if (it == m_mapHandshakes.end()) {
            m_mapHandshakes[pPeer] = CHandshake{pPeer->connectID, dwNow};
        } else if (dwNow - it->second.dwSince >= CENETSESSION_HANDSHAKE_MS) {
            // Reset, not disconnected: the answer's address may be anybody's.
            NoteDropped(m_halfOpenLine, "half-open connections", pPeer, dwNow);
            m_mapHandshakes.erase(it);
            enet_peer_reset(pPeer);
        }
    }
}

// Frees at most one place for a connection request that is about to be handled, and nothing when a
// slot is free or players hold them all. Intercept calls it while ENet is receiving, so the chosen
// peer has to be gone when it returns.
void CEnetSession::MakeRoom()
{
    for (ENetPeer* pPeer = m_pHost->peers; pPeer < m_pHost->peers + m_pHost->peerCount; ++pPeer)
        if (pPeer->state == ENET_PEER_STATE_DISCONNECTED)
            return; // there is room
    // The address that holds the most places short of a player gives way first, so that one
    // machine's connections push out its own and not another's; within it, half-open
    // connections go first (they cost a datagram each), then joins that have proved nothing,
    // and a join that has proved its password last, the oldest first. Players never.
    std::map<DWORD, int> mapUnfinished;
    // Counts, for each address, the places not held by players: a stage other than 2, or no state
    // and not connected. The next loop picks its candidates by the same test, so a candidate's
    // share is at least 1.
    for (ENetPeer* pPeer = m_pHost->peers; pPeer < m_pHost->peers + m_pHost->peerCount; ++pPeer) {
        auto itState = m_mapPeers.find(pPeer);
        if (itState != m_mapPeers.end() ? itState->second.nStage != 2 : pPeer->state != ENET_PEER_STATE_CONNECTED)
            ++mapUnfinished[pPeer->address.host];
    }
    _ENetPeer* pOldest = nullptr;
    DWORD dwOldestAge = 0;
    int nOldestRank = -1;
    int nOldestShare = 0;
    const DWORD dwNow = EnetSessionNowMs();
    for (ENetPeer* pPeer = m_pHost->peers; pPeer < m_pHost->peers + m_pHost->peerCount; ++pPeer) {
        int nRank = -1;
        DWORD dwAge = 0;
        auto itState = m_mapPeers.find(pPeer);
        if (itState != m_mapPeers.end()) {
            if (itState->second.nStage == 2)
                continue;
            // Rank 0 is a proven join waiting for a name, 1 any other unfinished join, 2 a
            // connection without a state. The higher rank goes first.
            nRank = itState->second.nStage == 4 ? 0 : 1;
            dwAge = dwNow - itState->second.dwStageSince;
        } else if (pPeer->state != ENET_PEER_STATE_CONNECTED) {
            nRank = 2;
            auto itHandshake = m_mapHandshakes.find(pPeer);
            dwAge = itHandshake != m_mapHandshakes.end() ? dwNow - itHandshake->second.dwSince : 0;
        } else {
            continue;
        }
        const int nShare = mapUnfinished[pPeer->address.host];
        // Compared in order: share, then rank, then age. If one address holds three unfinished
        // places and another a single half-open one, 3 > 1 settles it for the first address,
        // though the other's rank may be higher. The starting values 0, -1 and 0 lose to every
        // candidate.
        if (std::tie(nShare, nRank, dwAge) > std::tie(nOldestShare, nOldestRank, dwOldestAge)) {
            pOldest = pPeer;
            dwOldestAge = dwAge;
            nOldestRank = nRank;
            nOldestShare = nShare;
        }
    }
    if (pOldest == nullptr || nOldestRank < 0)
        return;
    // A half-open place is reset without a word, since its address has not shown that it answers;
    // a connected peer is told through DropPeer.
    if (nOldestRank == 2) {
        NoteDropped(m_halfOpenLine, "half-open connections", pOldest, dwNow);
        m_mapHandshakes.erase(pOldest);
        enet_peer_reset(pOldest);
    } else {
        NoteDropped(m_unfinishedLine, "unfinished joins", pOldest, dwNow);
        DropPeer(pOldest);
    }
}

// Adds one drop to the line and writes it when due. Only the latest address is kept, so a line
// that sums up many drops names the last of them.
void CEnetSession::NoteDropped(CDropLine& line, LPCSTR pszWhat, const _ENetPeer* pPeer, DWORD dwNow)
{
    ++line.nCount;
    line.nAddress = pPeer->address.host;
    line.nPort = pPeer->address.port;
    WriteDropLine(line, pszWhat, dwNow);
}

void CEnetSession::WriteDropLine(CDropLine& line, LPCSTR pszWhat, DWORD dwNow)
{
    // The first drop is written at once. If 40 more follow within CENETSESSION_DROP_LOG_MS they
    // are only counted, and the next call after that time writes a single line saying 40. bLogged
    // tells "not written yet" from a stamp that happens to be 0.
    if (line.nCount == 0 || (line.bLogged && dwNow - line.dwLogged < CENETSESSION_DROP_LOG_MS))
        return;
    ENetAddress address;
    address.host = line.nAddress;
    address.port = line.nPort;
    char szHost[64] = {};
    enet_address_get_host_ip(&address, szHost, sizeof(szHost));
    LogPrintf("Network: %u %s dropped to keep room for players (the last from %s:%u)\n", (unsigned)line.nCount,
              pszWhat, szHost, (unsigned)line.nPort);
    line.nCount = 0;
    line.dwLogged = dwNow;
    line.bLogged = TRUE;
}

// Tells whether the address has used up its wrong answers. The window runs from the first of them
// and later ones do not extend it; once it has ended, the entry is removed and the address starts
// afresh.
BOOL CEnetSession::AddressThrottled(DWORD nAddress)
{
    auto it = m_mapWrongAnswers.find(nAddress);
    if (it == m_mapWrongAnswers.end())
        return FALSE;
    if (EnetSessionNowMs() - it->second.dwWindowStart >= CENETSESSION_WRONG_ANSWER_WINDOW_MS) {
        m_mapWrongAnswers.erase(it);
        return FALSE;
    }
    return it->second.nCount >= CENETSESSION_WRONG_ANSWERS ? TRUE : FALSE;
}

DWORD CEnetSession::CountWrongAnswer(DWORD nAddress)
{
    const DWORD dwNow = EnetSessionNowMs();
    // The table stays small: windows that ended go, and past 256 addresses the oldest does.
    for (auto it = m_mapWrongAnswers.begin(); it != m_mapWrongAnswers.end();)
        it = dwNow - it->second.dwWindowStart >= CENETSESSION_WRONG_ANSWER_WINDOW_MS ? m_mapWrongAnswers.erase(it)
                                                                                       : std::next(it);
    // Evicts only for an address not yet listed, so the table does not grow past 256 entries and a
    // known address keeps its count.
    if (m_mapWrongAnswers.size() >= 256 && m_mapWrongAnswers.count(nAddress) == 0)
        m_mapWrongAnswers.erase(std::min_element(m_mapWrongAnswers.begin(), m_mapWrongAnswers.end(),
                                                 [](const auto& a, const auto& b) {
                                                     return a.second.dwWindowStart < b.second.dwWindowStart;
                                                 }));
    CWrongAnswers& wrong = m_mapWrongAnswers[nAddress];
    // A count of 0 means the line above has just made the entry, so the window opens with this
    // answer.
    if (wrong.nCount == 0)
        wrong.dwWindowStart = dwNow;
    return ++wrong.nCount;
}

// Sends the reason and lets ENet close the connection after what is queued has gone out; an
// immediate disconnect could overtake the refusal. Stage 3 makes the host ignore any further 'J'
// or 'A' until then.
void CEnetSession::Refuse(_ENetPeer* pPeer, CPeerState& state, int nCode)
{
    CEnetSessionPacket refusal;
    refusal.nKind = 'R';
    refusal.nCode = (BYTE)nCode;
    SendPacket(pPeer, refusal, TRUE);
    SetStage(state, 3);
    enet_peer_disconnect_later(pPeer, 0);
}

// Reaches players only; connections still joining hear nothing of the others until Welcome sends
// them the table.
void CEnetSession::BroadcastJoined(const CEnetSessionPacket& packet, _ENetPeer* pExcept)
{
    for (auto& entry : m_mapPeers)
        if (entry.first != pExcept && entry.second.nStage == 2)
            SendPacket(entry.first, packet, TRUE);
}

// Runs after the keys are agreed, so all it sends is sealed. The list and the welcome share the
// reliable channel and arrive in this order. A join with a name becomes a player right here; one
// without waits at stage 4 for its 'N'.
void CEnetSession::Welcome(_ENetPeer* pPeer, CPeerState& state)
{
    SetStage(state, state.sName.IsEmpty() ? 4 : 2);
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
    // Sends now what would otherwise wait for the next pass of the service loop.
    enet_host_flush(m_pHost);
}

// The step that makes a connection a player, reached from Welcome or from an accepted name. The
// table, the other players and the host's own queue learn of it together; the joiner is left out,
// as it knows its id from the welcome.
void CEnetSession::AdmitPlayer(_ENetPeer* pPeer, CPeerState& state)
{
    SetStage(state, 2);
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

void CEnetSession::HandleHostJoin(_ENetPeer* pPeer, CPeerState& state, const CEnetSessionPacket& packet)
{
    // One join for each connection: a second 'J' finds a later stage and is ignored.
    if (state.nStage != 0)
        return;
    state.sName = packet.sName;
    const size_t nPlayers = m_aPlayers.size();
    // The first failing test gives the code the joiner sees. A throttled address is turned away
    // before any challenge, so it gets no further guess. The limit of six holds even if the
    // description allows more.
    if (packet.nVersion != CENETSESSION_VERSION || packet.guid != m_desc.guidInstance)
        Refuse(pPeer, state, CDATAGRAMSESSION_FAILED);
    else if (AddressThrottled(pPeer->address.host))
        Refuse(pPeer, state, CDATAGRAMSESSION_TOO_MANY_TRIES);
    else if (nPlayers >= m_desc.nMaxPlayers || nPlayers >= 6)
        Refuse(pPeer, state, CDATAGRAMSESSION_FULL);
    else if (!CanJoin())
        Refuse(pPeer, state, CDATAGRAMSESSION_JOIN_DISABLED);
    else {
        // Every join is challenged, with a password or without: the answer also vouches for
        // the exchange keys the frames are sealed with.
        SetStage(state, 1);
        // Kept for the answer, which is checked against both public keys and the nonce; the packet
        // itself is gone by then.
        std::memcpy(state.aJoinerPublic, packet.aPublic, sizeof(state.aJoinerPublic));
        state.keys.MakeExchangeKeys();
        randombytes_buf(state.aNonce, sizeof(state.aNonce));
        CEnetSessionPacket challenge;
        challenge.nKind = 'C';
        std::memcpy(challenge.aBlock, state.aNonce, sizeof(state.aNonce));
        std::memcpy(challenge.aPublic, state.keys.GetPublic(), CENETSESSIONKEYS_PUBLIC_BYTES);
        SendPacket(pPeer, challenge, TRUE);
    }
}

void CEnetSession::HandleHostAnswer(_ENetPeer* pPeer, CPeerState& state, const CEnetSessionPacket& packet)
{
    if (state.nStage != 1)
        return;
    BYTE aNonce[CENETSESSION_NONCE_BYTES];
    // The check needs the nonce that was sent, so it is copied out before the stored one is
    // overwritten.
    std::memcpy(aNonce, state.aNonce, sizeof(aNonce));
    // One answer per nonce: a second try needs a new connection.
    randombytes_buf(state.aNonce, sizeof(state.aNonce));
    if (!CEnetSessionKeys::VerifyAnswer(m_aPasswordKey, aNonce, m_desc.guidInstance, state.aJoinerPublic,
                                        state.keys.GetPublic(), packet.aBlock)) {
        // Counted for the address and not the connection, so reconnecting does not bring the count
        // back to zero.
        const DWORD nWrong = CountWrongAnswer(pPeer->address.host);
        // Two lines an address a window at most: the first wrong answer, and the one that
        // shuts the address out.
        if (nWrong == 1 || nWrong == CENETSESSION_WRONG_ANSWERS) {
            char szHost[64] = {};
            enet_address_get_host_ip(&pPeer->address, szHost, sizeof(szHost));
            LogPrintf("Network: a wrong password from %s (%u in %u s)%s\n", szHost, (unsigned)nWrong,
                      (unsigned)(CENETSESSION_WRONG_ANSWER_WINDOW_MS / 1000),
                      nWrong == CENETSESSION_WRONG_ANSWERS ? "; its joins are refused until the window ends" : "");
        }
        Refuse(pPeer, state, CDATAGRAMSESSION_WRONG_PASSWORD);
    } else if (m_aPlayers.size() >= std::min<DWORD>(m_desc.nMaxPlayers, 6)) {
        Refuse(pPeer, state, CDATAGRAMSESSION_FULL);
    } else if (!state.sName.IsEmpty() && NameInUse(state.sName)) {
        Refuse(pPeer, state, CDATAGRAMSESSION_NAME_IN_USE);
    } else if (!state.keys.Agree(TRUE, state.aJoinerPublic, m_aPasswordKey)) {
        Refuse(pPeer, state, CDATAGRAMSESSION_FAILED);
    } else {
        Welcome(pPeer, state);
    }
}

void CEnetSession::HandleHostPacket(_ENetPeer* pPeer, CPeerState& state, const CEnetSessionPacket& packet)
{
    switch (packet.nKind) {
    case 'J':
        HandleHostJoin(pPeer, state, packet);
        return;
    case 'A':
        HandleHostAnswer(pPeer, state, packet);
        return;
    case 'N': {
        // A name refused leaves the connection: the joiner may try another.
        if (state.nStage != 4)
            return;
        CEnetSessionPacket answer;
        answer.nKind = 'Y';
        // The tests of the answer to the challenge are repeated, because others may have joined
        // while this one was choosing its name.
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
        // Only players send frames, and not to themselves. The id in an 'F' is the receiver: the
        // host's own goes to the local queue, another player's is relayed as 'G', and an id nobody
        // has is dropped without notice to the sender.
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

void CEnetSession::HandleClientPacket(const CEnetSessionPacket& packet, BOOL bSealed)
{
    // Before the keys only a challenge, and until the join ends a refusal, come unsealed: the
    // host refuses a wrong answer before any key is agreed.
    if (!bSealed && packet.nKind != 'C' && packet.nKind != 'R')
        return;
    switch (packet.nKind) {
    case 'C': {
        // Only the first plain challenge of a join is answered; a repeat after the keys are agreed
        // would ask for an answer under the same exchange keys.
        if (m_nJoinResult >= 0 || bSealed || m_clientKeys.IsAgreed())
            return;
        CEnetSessionPacket answer;
        answer.nKind = 'A';
        CEnetSessionKeys::ComputeAnswer(m_aPasswordKey, packet.aBlock, m_desc.guidInstance, m_clientKeys.GetPublic(),
                                        packet.aPublic, answer.aBlock);
        BYTE aHostPublic[CENETSESSIONKEYS_PUBLIC_BYTES];
        std::memcpy(aHostPublic, packet.aPublic, sizeof(aHostPublic));
        // Sent before Agree on purpose: SendPacket seals from the agreement on, and the host reads
        // an 'A' only in plain form. Swapping the two steps would make every join fail.
        SendPacket(m_pHostPeer, answer, TRUE);
        if (!m_clientKeys.Agree(FALSE, aHostPublic, m_aPasswordKey)) {
            m_nJoinResult = CDATAGRAMSESSION_FAILED;
            m_cvJoin.notify_all();
        }
        return;
    }
    // Ends the wait in Open. An unsealed welcome was dropped above, so this one came under the
    // agreed keys, which shows that the host holds the same password key.
    case 'W':
        if (m_nJoinResult >= 0)
            return;
        m_nLocalId = packet.nId;
        m_bOpen = TRUE;
        m_nJoinResult = CDATAGRAMSESSION_OK;
        m_dwLastJoinMs = EnetSessionNowMs() - m_dwConnectStarted;
        m_cvJoin.notify_all();
        return;
    case 'Y':
        if (m_nNameResult >= 0 || m_nJoinResult != CDATAGRAMSESSION_OK)
            return;
        // Codes above JOIN_DISABLED (6) mean nothing for a name and become the general failure.
        m_nNameResult = packet.nCode <= CDATAGRAMSESSION_JOIN_DISABLED ? (int)packet.nCode : (int)CDATAGRAMSESSION_FAILED;
        m_cvJoin.notify_all();
        return;
    case 'R':
        if (m_nJoinResult >= 0)
            return;
        // Only 1 to 7 are taken as sent. A refusal with code 0 becomes FAILED; taken literally it
        // would read as CDATAGRAMSESSION_OK, and Open would report a session that was not joined.
        m_nJoinResult = packet.nCode >= CDATAGRAMSESSION_NAME_IN_USE && packet.nCode <= CDATAGRAMSESSION_TOO_MANY_TRIES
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
        // Just the server flag is taken over; other bits from the wire are dropped.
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
    // The id is the sender as the host stamped it. Frames that arrive before the welcome or after
    // the session has ended are dropped.
    case 'G':
        if (m_bOpen)
            QueueFrame(packet.nId, packet.pPayload, packet.nPayload);
        return;
    default:
        return;
    }
}

// Runs for a connection ENet reports closed. The state is copied because erasing the entry
// destroys it, and it is erased first so that the broadcast does not go to the peer that left. One
// that was not yet a player goes quietly, as nobody was told of it.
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

// ENet calls this for each datagram it receives, before reading it. A result of 0 lets ENet go on
// with the datagram, 1 says it was dealt with here. Static, so it finds its session through the
// thread's pointer and checks that the host is that session's.
int CEnetSession::Intercept(_ENetHost* pHost, _ENetEvent* /*pEvent*/)
{
    CEnetSession* pSession = s_pServicingSession;
    if (pSession == nullptr || pSession->m_pHost != pHost)
        return 0;
    if (pSession->m_bHosting && EnetSessionIsConnectRequest(pHost->receivedData, pHost->receivedDataLength)) {
        // ENet drops a request that finds no free place, and the requester tries again only
        // after a growing wait: the place is made before ENet looks.
        pSession->MakeRoom();
        return 0;
    }
    return pSession->AnswerListing(pHost->receivedData, (DWORD)pHost->receivedDataLength, &pHost->receivedAddress);
}

int CEnetSession::AnswerListing(const BYTE* pData, DWORD nSize, const void* pFrom)
{
    if (nSize < 4 || std::memcmp(pData, ENETSESSION_QUERY_MAGIC, 4) != 0)
        return 0;
    // Ours either way: a query ENet must not see, answered only while a player may join.
    CEnetSessionPacket query;
    // The limiter is asked last, so queries that would go unanswered anyway use up none of its
    // rate.
    if (!DecodePacket(pData, nSize, query) || !m_bOpen || !CanJoin() ||
        m_aPlayers.size() >= std::min<DWORD>(m_desc.nMaxPlayers, 6) ||
        !AdmitListing(((const ENetAddress*)pFrom)->host))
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
    // Sent straight from the host's socket, outside any connection: the asker has none yet, and
    // the reply's source address is what it will connect to.
    enet_socket_send(m_pHost->socket, (const ENetAddress*)pFrom, &buffer, 1);
    return 1;
}

BOOL CEnetSession::AdmitListing(DWORD nAddress)
{
    // The reply is bigger than the query: unbounded, the host would amplify a spoofed flood.
    return m_listingLimiter.Admit(nAddress, CENETSESSION_LISTING_SOURCE_RATE, CENETSESSION_LISTING_TOTAL_RATE,
                                  EnetSessionNowMs());
}

// Sends a query on every call that does not stop the listing and gathers the replies in m_aFound.
// Open looks up a session's address there, so the list stays after a stop.
BOOL CEnetSession::EnumSessions(DWORD dwTimeoutMs, BOOL bAsync, BOOL bStop, std::vector<CDatagramSessionInfo>& aFound)
{
    if (!LibrariesReady())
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
    // A waiting listing starts from nothing. A background one is called again and again and adds
    // to what came before, so a session that has since closed stays listed until a waiting listing
    // clears it.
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
            // Matched by instance GUID: several replies from one session, to repeated queries or
            // to both targets, make one entry that holds the latest figures.
            auto it = std::find_if(m_aFound.begin(), m_aFound.end(),
                                   [&](const CFound& f) { return f.info.guidInstance == reply.guid; });
            if (it == m_aFound.end())
                it = m_aFound.insert(m_aFound.end(), CFound());
            it->info.sName = reply.sName;
            it->info.guidInstance = reply.guid;
            it->info.bPasswordRequired = (reply.dwFlags & CDATAGRAMSESSION_PASSWORDREQUIRED) != 0;
            it->info.nCurrentPlayers = reply.nCurrent;
            it->info.nMaxPlayers = reply.nMax;
            // Taken from where the datagram came from, as the reply carries no address of its own.
            it->nHostAddress = from.host;
            it->nHostPort = from.port;
            continue;
        }
        // Something else arrived, not a reply: it is skipped without counting as silence.
        if (nGot > 0)
            continue;
        const DWORD dwWaited = EnetSessionNowMs() - dwStart;
        // A background listing leaves as soon as the socket is empty; a waiting one stays until
        // its time is up. With a limit of 200 ms and 180 gone, the wait below lasts at most
        // min(20, 50) = 20 ms.
        if (bAsync || dwWaited >= dwTimeoutMs)
            break;
        lock.unlock();
        enet_uint32 nCondition = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(m_nListSocket, &nCondition, std::min<DWORD>(dwTimeoutMs - dwWaited, 50));
        lock.lock();
        // The lock was free during the wait, so another call may have stopped the listing and
        // closed the socket in between.
        if (m_nListSocket < 0)
            break;
    }
    for (const CFound& found : m_aFound)
        aFound.push_back(found.info);
    return TRUE;
}

// Hosts a new session or joins one that a listing found. Hosting returns once the host is bound
// and its thread started; joining also waits for the welcome or a refusal. On success the session
// stays up until Close, and a second Open before that fails.
int CEnetSession::Open(CDatagramSessionDesc& desc, BOOL bCreate, const CString& sPlayerName)
{
    if (!LibrariesReady())
        return CDATAGRAMSESSION_FAILED;
    // The password's key is derived before the lock, as it takes a while, and the clear
    // password is wiped once it is.
    CDatagramSessionGuid guid = desc.guidInstance;
    BOOL bPassword = !desc.sPassword.IsEmpty();
    BYTE aKey[CENETSESSIONKEYS_KEY_BYTES] = {};
    if (bCreate) {
        // Drawn before the key, because the key is derived from the password and the GUID
        // together. A joiner derives from the GUID it was listed with and so reaches the same key.
        randombytes_buf(guid.aBytes, CDATAGRAMSESSION_GUID_BYTES);
    } else {
        std::lock_guard<std::mutex> lock(m_csService);
        auto it = std::find_if(m_aFound.begin(), m_aFound.end(),
                               [&](const CFound& f) { return f.info.guidInstance == guid; });
        // A session without a password proves the exchange alone, under the zero key.
        if (it != m_aFound.end() && !it->info.bPasswordRequired)
            bPassword = FALSE;
    }
    const BOOL bDerived = !bPassword || CEnetSessionKeys::DerivePasswordKey(desc.sPassword, guid, aKey);
    // desc is the caller's own object, so its password is gone after this line whatever the
    // result; a retry has to fill it in again.
    desc.sPassword.SecureEmpty();
    if (!bDerived) {
        LogPrintf("Network: the session password's key could not be derived\n");
        return CDATAGRAMSESSION_FAILED;
    }
    std::unique_lock<std::mutex> lock(m_csService);
    if (!m_bInitialized || m_pHost != nullptr) {
        sodium_memzero(aKey, sizeof(aKey));
        return CDATAGRAMSESSION_FAILED;
    }
    std::memcpy(m_aPasswordKey, aKey, sizeof(aKey));
    sodium_memzero(aKey, sizeof(aKey));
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
        m_pHost->intercept = &CEnetSession::Intercept;
        // ENet refuses larger packets itself; the limit has to include the seal's overhead, or the
        // largest frames would not get through.
        m_pHost->maximumPacketSize = CENETSESSION_MAX_PACKET + CENETSESSIONKEYS_OVERHEAD;
        m_nBoundPort = m_pHost->address.port;
        // Copied after the password was wiped, so m_desc does not hold it.
        m_desc = desc;
        m_desc.guidInstance = desc.guidInstance = guid;
        m_bPassword = bPassword;
        m_mapWrongAnswers.clear();
        m_bHosting = TRUE;
        m_bOpen = TRUE;
        m_aPlayers.clear();
        m_nLocalId = m_nHostId = 0;
        // Started with the lock held and every field set: the new thread cannot handle an event
        // before Open returns and releases the lock.
        StartThread();
        return CDATAGRAMSESSION_OK;
    }
    auto it = std::find_if(m_aFound.begin(), m_aFound.end(),
                           [&](const CFound& f) { return f.info.guidInstance == desc.guidInstance; });
    // Only a session that EnumSessions has seen can be joined, as the description itself carries
    // no address.
    if (it == m_aFound.end())
        return CDATAGRAMSESSION_NO_CONNECTION;
    address.host = it->nHostAddress;
    address.port = it->nHostPort;
    // No address and a single peer: the joiner takes any free port and has one connection, the one
    // to the host.
    m_pHost = enet_host_create(nullptr, 1, 2, 0, 0);
    if (m_pHost == nullptr)
        return CDATAGRAMSESSION_FAILED;
    m_pHost->maximumPacketSize = CENETSESSION_MAX_PACKET + CENETSESSIONKEYS_OVERHEAD;
    m_bBare = FALSE;
    // Made before the connection, since the 'J' sent on the connect event carries the public half.
    m_clientKeys.MakeExchangeKeys();
    m_desc = CDatagramSessionDesc();
    m_desc.guidInstance = desc.guidInstance;
    m_desc.sSessionName = it->info.sName;
    m_desc.nMaxPlayers = it->info.nMaxPlayers;
    m_sJoinName = sPlayerName.GetLength() > CENETSESSION_MAX_PLAYER_NAME ? CString(sPlayerName.GetString(), CENETSESSION_MAX_PLAYER_NAME) : sPlayerName;
    m_bHosting = FALSE;
    m_bOpen = FALSE;
    m_aPlayers.clear();
    m_nLocalId = m_nHostId = 0;
    // -1 stands for "still waiting"; the handlers set a result once and ignore later ones.
    m_nJoinResult = -1;
    m_dwConnectStarted = EnetSessionNowMs();
    m_pHostPeer = enet_host_connect(m_pHost, &address, 2, 0);
    if (m_pHostPeer == nullptr) {
        DestroyHost();
        return CDATAGRAMSESSION_FAILED;
    }
    SetPeerTimeout(m_pHostPeer);
    StartThread();
    // The wait gives up the lock, which the service thread needs to carry the join forward, and
    // has it back on return. A wake-up without a result goes on waiting.
    m_cvJoin.wait_for(lock, std::chrono::milliseconds(ENETSESSION_JOIN_WAIT_MS), [this] { return m_nJoinResult >= 0; });
    // A joiner needs the password's key for the challenge only.
    sodium_memzero(m_aPasswordKey, sizeof(m_aPasswordKey));
    const int nResult = m_nJoinResult < 0 ? CDATAGRAMSESSION_NO_CONNECTION : m_nJoinResult;
    if (nResult != CDATAGRAMSESSION_OK) {
        // The lock is released around the join of the thread, which may be waiting for it, and
        // taken again because DestroyHost changes the shared tables.
        lock.unlock();
        StopThread();
        lock.lock();
        DestroyHost();
        return nResult;
    }
    return CDATAGRAMSESSION_OK;
}

// Three cases. Joined with a name: the player exists already and only its id is given back. Joined
// without one: the name is put to the host, and a refusal may be followed by another try. Hosting:
// the server player is made here, once.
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
        // Sent at once, so the wait below does not include a pass of the service loop.
        enet_host_flush(m_pHost);
        // Also ends when the connection is lost; the result is then still -1 and becomes
        // NO_CONNECTION.
        m_cvJoin.wait_for(lock, std::chrono::milliseconds(ENETSESSION_JOIN_WAIT_MS),
                          [this] { return m_nNameResult >= 0 || m_pHostPeer == nullptr; });
        const int nResult = m_nNameResult < 0 ? CDATAGRAMSESSION_NO_CONNECTION : m_nNameResult;
        m_nNameResult = -1;
        if (nResult != CDATAGRAMSESSION_OK)
            return nResult;
        // Remembered only after the host agreed. From now on a second call takes the branch for
        // named joiners, and EnumPlayers lists this player.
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
    // On the host the local player and the host's player are the same, so one new id goes into
    // both fields.
    player.nId = m_nLocalId = m_nHostId = NewPlayerId();
    player.sName = sName;
    player.dwFlags = CDATAGRAMSESSION_PLAYER_SERVER;
    m_aPlayers.insert(m_aPlayers.begin(), player);
    CEnetSessionPacket announce;
    announce.nKind = 'P';
    announce.nId = player.nId;
    announce.dwFlags = player.dwFlags;
    announce.sName = sName;
    // For players who joined between Open and this call; later ones get the server player from
    // Welcome.
    BroadcastJoined(announce, nullptr);
    nId = player.nId;
    return CDATAGRAMSESSION_OK;
}

// TRUE on the host means that the closing has begun. The player leaves the table, and the others
// are told, when the disconnect event reaches HostPeerLeft.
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
    // A joiner's table leaves out its own player, so it is added at the end once it has a name;
    // the host's player stands in the table already.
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
    // The same gap in the count: a joiner whose table holds the host and two others reports 3 + 1
    // = 4. It counts itself as soon as it has an id, even before it has a name.
    desc.nCurrentPlayers = (DWORD)m_aPlayers.size() + (!m_bHosting && m_nLocalId != 0 ? 1 : 0);
    if (m_bPassword)
        desc.dwFlags |= CDATAGRAMSESSION_PASSWORDREQUIRED;
    return TRUE;
}

// Replaces the host's description in two locked steps with the slow key derivation between them.
// The instance GUID is kept whatever desc says, since the key and the joiners' checks depend on
// it. A new password applies to answers checked from then on; players keep the keys they agreed.
BOOL CEnetSession::SetSessionDesc(const CDatagramSessionDesc& desc)
{
    // A new password's key is derived outside the lock; an empty one keeps the key there is.
    CDatagramSessionGuid guid;
    {
        std::lock_guard<std::mutex> lock(m_csService);
        if (!m_bOpen || !m_bHosting)
            return FALSE;
        guid = m_desc.guidInstance;
    }
    BYTE aKey[CENETSESSIONKEYS_KEY_BYTES] = {};
    const BOOL bNewPassword = !desc.sPassword.IsEmpty();
    if (bNewPassword && !CEnetSessionKeys::DerivePasswordKey(desc.sPassword, guid, aKey))
        return FALSE;
    std::lock_guard<std::mutex> lock(m_csService);
    // The session may have been closed, or another opened, while the key was derived. The GUID
    // tells, and a key made for the old one would be useless in the new.
    if (!m_bOpen || !m_bHosting || m_desc.guidInstance != guid) {
        sodium_memzero(aKey, sizeof(aKey));
        return FALSE;
    }
    m_desc = desc;
    m_desc.guidInstance = guid;
    // m_bPassword alone records whether a password is needed; GetSessionDesc puts the flag back
    // from it.
    m_desc.dwFlags &= ~CDATAGRAMSESSION_PASSWORDREQUIRED;
    if (bNewPassword) {
        m_bPassword = TRUE;
        std::memcpy(m_aPasswordKey, aKey, sizeof(aKey));
        sodium_memzero(aKey, sizeof(aKey));
    }
    // The assignment above copied the clear password along with the rest; only the derived key is
    // kept.
    m_desc.sPassword.SecureEmpty();
    return TRUE;
}

// m_dwLinkTimeoutMs, when not 0, replaces both bounds. The first argument of 0 leaves ENet's own
// limit on repeated sends in place.
void CEnetSession::SetPeerTimeout(_ENetPeer* pPeer) const
{
    const DWORD dwTest = m_dwLinkTimeoutMs;
    if (dwTest != 0)
        enet_peer_timeout(pPeer, 0, dwTest, dwTest);
    else
        enet_peer_timeout(pPeer, 0, CENETSESSION_LINK_TIMEOUT_MIN_MS, CENETSESSION_LINK_TIMEOUT_MAX_MS);
}

// Brings the session back to its state before Open. The caller holds the service lock, and the
// service thread must not be running. Destroying the host frees its peers, so the maps keyed by
// them are cleared with it. The listing's results and the receive queue are left alone.
void CEnetSession::DestroyHost()
{
    if (m_pHost != nullptr) {
        enet_host_destroy(m_pHost);
        m_pHost = nullptr;
    }
    m_pHostPeer = nullptr;
    m_mapPeers.clear();
    m_mapHandshakes.clear();
    m_halfOpenLine = CDropLine();
    m_unfinishedLine = CDropLine();
    m_aPlayers.clear();
    m_bOpen = FALSE;
    m_bHosting = FALSE;
    m_bBare = FALSE;
    m_bBareConnected = FALSE;
    m_aBareReceived.clear();
    m_nLocalId = m_nHostId = 0;
    m_clientKeys = CEnetSessionKeys();
    sodium_memzero(m_aPasswordKey, sizeof(m_aPasswordKey));
    m_bPassword = FALSE;
}

// Ends the session in three steps: say goodbye under the lock, join the thread without it, then
// clear up under it again. Calling it with no session open only releases the request hosts.
void CEnetSession::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_csService);
        // Never serviced: destroying them sends nothing.
        for (_ENetHost* pRequests : m_aRequestHosts)
            enet_host_destroy(pRequests);
        m_aRequestHosts.clear();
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
    // Taken inside the service lock, the one order allowed for the two. What was received but not
    // yet read is thrown away.
    std::lock_guard<std::mutex> queueLock(m_csQueue);
    m_aQueue.clear();
}

// A joiner can answer for itself and the host only: it has no connection to the other players, and
// its peer table is empty. The host knows the address of every player.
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
    // The 5 bytes are the kind and the id in front of the payload, so the encoded frame just fits
    // CENETSESSION_MAX_PACKET.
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
        // The joiner passes everything to the host, which knows the receivers. TRUE therefore says
        // that the frame was handed on, not that nTo exists; on the host an unknown nTo gives
        // FALSE.
        bSent = SendPacket(m_pHostPeer, frame, FALSE);
    } else {
        frame.nKind = 'G';
        frame.nId = m_nLocalId;
        for (auto& entry : m_mapPeers)
            if (entry.second.nStage == 2 && entry.second.nId == nTo)
                bSent = SendPacket(entry.first, frame, FALSE);
    }
    // Sent now, since the service thread may be in its wait and would send it only after that.
    if (bSent)
        enet_host_flush(m_pHost);
    return bSent;
}

// Takes the queue lock alone, so a reader is not held up while the service lock is busy. It does
// not ask whether the session is open, so the notice of a lost session can still be read after the
// loss.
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
