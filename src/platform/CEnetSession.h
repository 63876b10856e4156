// CEnetSession.h — the session service on ENet. The host is an ENet host; every other machine
// connects to it alone, so the host relays the datagrams between clients and stamps each with
// the sender its connection belongs to, never one the bytes claim. Joining carries the player
// name (or none: the player is named later, as a joiner picks its name after seeing who is
// there), the session's instance GUID and the joiner's exchange key; the host answers with a
// 32-byte nonce and its own exchange key, and the joiner proves the password by a MAC over
// both (CEnetSessionKeys: the key is the password's Argon2id, salted with the GUID, so the
// password itself never travels and a captured exchange is costly to guess at). Every packet
// after the proof is sealed with the frame keys the two ends agreed. Sessions are listed by a
// UDP query of our own (broadcast, or to one address) that the host's ENet socket answers, at a
// bounded rate; replies never hold the password.
//
// A join that stalls at any stage is dropped after its deadline, and so is a connection request
// whose answer is never acknowledged (a half-open connection, which costs its sender one
// datagram from any address it likes). When a request finds every connection taken, the
// oldest half-open one, else the oldest unfinished join, makes room for it before ENet looks,
// so neither kind can keep a player out. What is dropped this way is logged at a bounded rate.
// Wrong answers are counted per address: past CENETSESSION_WRONG_ANSWERS in a window, that
// address is refused without a challenge until the window ends.
//
// Threads: a service thread of our own runs ENet (connects, time-outs, relaying) under the
// service lock; Send and the session calls take the same lock; Receive takes only the queue's.
// The network object calls every operation under its datagram lock, which it may hold while
// its window lock is held: window lock, then datagram lock, then the service lock. The
// password's key is derived outside the service lock.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/CDatagramSession.h"
#include "platform/CEnetSessionKeys.h"
#include "platform/CRateLimiter.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

constexpr WORD CENETSESSION_DEFAULT_PORT = 47630;
constexpr DWORD CENETSESSION_MAX_PACKET = 1400;  // service packets and relayed frames alike
constexpr int CENETSESSION_MAX_PLAYER_NAME = 32; // bytes
constexpr int CENETSESSION_NONCE_BYTES = CENETSESSIONKEYS_NONCE_BYTES;
constexpr int CENETSESSION_MAC_BYTES = CENETSESSIONKEYS_MAC_BYTES;
constexpr BYTE CENETSESSION_VERSION = 2;
// Packets a peer may send in one second before the rest of that second is dropped. A peer
// keeps one frame in flight and acknowledges each frame it takes, so on a fast link a
// well-behaved peer sends some ten thousand a second; the cap lies well above that and
// only ever cuts a flood.
constexpr DWORD CENETSESSION_PEER_PACKETS_PER_SECOND = 40000;
// How long a connection may stay at the join, the challenge or a refusal.
constexpr DWORD CENETSESSION_JOIN_STAGE_MS = 3000;
// How long a connection request may wait for the acknowledgement of its answer. ENet resends
// the answer twice in this time, which covers a lossy link.
constexpr DWORD CENETSESSION_HANDSHAKE_MS = 3000;
// A joined connection without a player waits while a person reads the players there and
// picks a name, which may take minutes; the host's version check reaches the joiner only once
// it is named, so a join dropped sooner ends in a bare failure where the player should have
// read why. The wait keeps no player out: a request that finds every place taken makes room
// (MakeRoom). The limit only clears away a machine left at its name pop-up.
constexpr DWORD CENETSESSION_NAMING_MS = 15 * 60 * 1000;
// Wrong answers one address may give in a window before its joins are refused unasked.
constexpr DWORD CENETSESSION_WRONG_ANSWERS = 5;
constexpr DWORD CENETSESSION_WRONG_ANSWER_WINDOW_MS = 30000;
// Listing answers a second to one address and to all of them.
constexpr int CENETSESSION_LISTING_SOURCE_RATE = 5;
constexpr int CENETSESSION_LISTING_TOTAL_RATE = 50;
constexpr int CENETSESSION_LISTING_SOURCES = 16; // addresses the listing limiter remembers
// At most one line a peer in this time about the frames dropped for a failed tag, and one line
// in all about the half-open connections and the unfinished joins dropped.
constexpr DWORD CENETSESSION_DROP_LOG_MS = 10000;
// A connection counts as lost when what it was sent stays unacknowledged this long: at least
// the first once the resends have run out (on a quick link they do so within a second), at
// most the second on a slow one. ENet pings every half second and the peers' windows send
// every 200 ms, so a live peer is heard several times over within the first; a machine that
// died is seen within some three seconds, not ENet's own five to thirty.
constexpr DWORD CENETSESSION_LINK_TIMEOUT_MIN_MS = 2500;
constexpr DWORD CENETSESSION_LINK_TIMEOUT_MAX_MS = 4000;

// The service's packets, decoded. Kinds: 'J' join, 'C' challenge, 'A' answer, 'W' welcome,
// 'E' a sealed packet (any of those below 'A', once the join is proved),
// 'R' refusal, 'P' player, 'D' player gone, 'F' frame to the host, 'G' frame from the host,
// 'N' the name of a joiner's player, 'Y' the host's answer to it (a result code),
// 'Q' listing query and 'S' listing reply (these two outside ENet, on plain UDP, opening
// with "VKRQ" and "VKRS").
struct CEnetSessionPacket {
    BYTE nKind = 0;
    BYTE nVersion = 0;
    CDatagramSessionGuid guid;
    CString sName;
    DWORD nId = 0;    // W: the joiner's id; P, D: the player; F: addressee; G: sender
    DWORD dwFlags = 0; // P: player flags; S: CDATAGRAMSESSION_PASSWORDREQUIRED
    BYTE aBlock[CENETSESSION_NONCE_BYTES] = {}; // C: nonce; A: MAC
    BYTE aPublic[CENETSESSIONKEYS_PUBLIC_BYTES] = {}; // J: the joiner's exchange key; C: the host's
    BYTE nCode = 0;    // R: the refusal's result code; Y: the naming's
    BYTE nCurrent = 0; // S
    BYTE nMax = 0;     // S
    const BYTE* pPayload = nullptr; // F, G: into the decoded bytes
    DWORD nPayload = 0;
};

class CEnetSession : public CDatagramSession {
public:
    CEnetSession();
    ~CEnetSession() override;
    CEnetSession(const CEnetSession&) = delete;
    CEnetSession& operator=(const CEnetSession&) = delete;

    // Where to host or what to list and join: an empty address hosts on "127.0.0.1" and lists
    // the local network by broadcast; port 0 is CENETSESSION_DEFAULT_PORT. FALSE when ENet or
    // libsodium cannot start or the address does not resolve.
    BOOL InitializeConnection(const CString& sAddress, WORD nPort, BOOL bHosting) override;
    BOOL Send(DWORD nFrom, DWORD nTo, const BYTE* pData, DWORD nSize) override;
    BOOL Receive(DWORD& nFrom, std::vector<BYTE>& aData) override;
    BOOL EnumSessions(DWORD dwTimeoutMs, BOOL bAsync, BOOL bStop, std::vector<CDatagramSessionInfo>& aFound) override;
    int Open(CDatagramSessionDesc& desc, BOOL bCreate, const CString& sPlayerName) override;
    int CreatePlayer(const CString& sName, BOOL bServer, DWORD& nId) override;
    BOOL DestroyPlayer(DWORD nId) override;
    BOOL EnumPlayers(std::vector<CDatagramPlayer>& aPlayers) override;
    BOOL GetSessionDesc(CDatagramSessionDesc& desc) override;
    BOOL SetSessionDesc(const CDatagramSessionDesc& desc) override;
    void Close() override;
    BOOL GetPlayerAddress(DWORD nId, CString& sAddress) override;

private:
    // The tests' hooks (CEnetSessionTest.h): the codec, the bound port, hostile clients.
    friend class CEnetSessionTest;

    struct CPeerState {
        DWORD nId = 0;
        CString sName;
        // 0 waiting for the join, 1 challenged, 2 joined, 3 refused, 4 joined without a player
        int nStage = 0;
        DWORD dwStageSince = 0; // when the stage began, for its deadline
        BYTE aNonce[CENETSESSION_NONCE_BYTES] = {};
        BYTE aJoinerPublic[CENETSESSIONKEYS_PUBLIC_BYTES] = {};
        CEnetSessionKeys keys;
        DWORD dwSecond = 0;
        DWORD nPacketsThisSecond = 0;
        DWORD nDropped = 0;     // failed tags not yet written to the log
        DWORD dwDropLogged = 0; // when the last line about them was
        BOOL bDropLogged = FALSE;
    };
    // A connection request the host answered whose answer is not yet acknowledged.
    struct CHandshake {
        DWORD nConnectId = 0; // ENet's, so a place taken again is told from the one it was
        DWORD dwSince = 0;
    };
    // Drops of one kind, written at most once in CENETSESSION_DROP_LOG_MS with their count.
    struct CDropLine {
        DWORD nCount = 0; // not yet written
        DWORD dwLogged = 0;
        BOOL bLogged = FALSE;
        DWORD nAddress = 0; // the last one's, in ENet's network order
        WORD nPort = 0;
    };
    // The wrong answers of one address in the current window.
    struct CWrongAnswers {
        DWORD dwWindowStart = 0;
        DWORD nCount = 0;
    };

    // Bounded decoding of one packet; FALSE for a short, long, unknown or inconsistent one.
    static BOOL DecodePacket(const BYTE* pData, DWORD nSize, CEnetSessionPacket& packet);
    static std::vector<BYTE> EncodePacket(const CEnetSessionPacket& packet);
    // FALSE when ENet or libsodium cannot start; they start once for the process.
    static BOOL LibrariesReady();

    void ServiceLoop();
    void HandleEvent(_ENetEvent& event);
    void HandleHostReceive(_ENetPeer* pPeer, const BYTE* pData, DWORD nSize);
    void HandleClientReceive(const BYTE* pData, DWORD nSize);
    void HandleHostPacket(_ENetPeer* pPeer, CPeerState& state, const CEnetSessionPacket& packet);
    void HandleHostJoin(_ENetPeer* pPeer, CPeerState& state, const CEnetSessionPacket& packet);
    void HandleHostAnswer(_ENetPeer* pPeer, CPeerState& state, const CEnetSessionPacket& packet);
    void HandleClientPacket(const CEnetSessionPacket& packet, BOOL bSealed);
    void CountDropped(_ENetPeer* pPeer, CPeerState* pState);
    void SetStage(CPeerState& state, int nStage);
    // Drops the joins and the half-open connections past their deadlines.
    void ExpireJoins();
    void ExpireHandshakes(DWORD dwNow);
    // With every place taken, drops the half-open connection or else the unfinished join that
    // has waited longest, for the connection request that has just come.
    void MakeRoom();
    void DropPeer(_ENetPeer* pPeer);
    void NoteDropped(CDropLine& line, LPCSTR pszWhat, const _ENetPeer* pPeer, DWORD dwNow);
    void WriteDropLine(CDropLine& line, LPCSTR pszWhat, DWORD dwNow);
    BOOL AddressThrottled(DWORD nAddress);
    // The wrong answers of the address in its window, this one counted.
    DWORD CountWrongAnswer(DWORD nAddress);
    BOOL AdmitListing(DWORD nAddress);
    void HostPeerLeft(_ENetPeer* pPeer);
    void Refuse(_ENetPeer* pPeer, CPeerState& state, int nCode);
    void Welcome(_ENetPeer* pPeer, CPeerState& state);
    // The joiner's player becomes one of the session's, told to the others.
    void AdmitPlayer(_ENetPeer* pPeer, CPeerState& state);
    BOOL SendPacket(_ENetPeer* pPeer, const CEnetSessionPacket& packet, BOOL bReliable);
    // Queues the bytes as they are, reliable ones on the control channel, the rest on the
    // frames'; FALSE when ENet refuses them.
    BOOL SendBytes(_ENetPeer* pPeer, const std::vector<BYTE>& aBytes, BOOL bReliable);
    void BroadcastJoined(const CEnetSessionPacket& packet, _ENetPeer* pExcept);
    void QueueSystem(const std::vector<BYTE>& aMessage);
    void QueueFrame(DWORD nFrom, const BYTE* pData, DWORD nSize);
    void QueueCreatePlayer(const CDatagramPlayer& player);
    void QueueDestroyPlayer(DWORD nId);
    DWORD NewPlayerId() const;
    BOOL NameInUse(const CString& sName) const;
    BOOL CanJoin() const;
    int AnswerListing(const BYTE* pData, DWORD nSize, const void* pFrom);
    void StartThread();
    void StopThread();
    void DestroyHost();
    // ENet's time-outs for a new connection: the test's setting or the CENETSESSION bounds.
    void SetPeerTimeout(_ENetPeer* pPeer) const;
    void Captured(const BYTE* pData, DWORD nSize);
    // Sees every datagram before ENet: answers listing queries, makes room for connection requests.
    static int Intercept(_ENetHost* pHost, _ENetEvent* pEvent);

    std::mutex m_csService; // ENet, the players, the description and the peers
    std::condition_variable m_cvJoin;
    std::mutex m_csQueue; // the receive queue alone
    std::deque<std::pair<DWORD, std::vector<BYTE>>> m_aQueue;
    std::thread m_thread;
    std::atomic<bool> m_bStopThread{false};

    _ENetHost* m_pHost = nullptr;
    _ENetPeer* m_pHostPeer = nullptr; // a client's one connection
    std::map<_ENetPeer*, CPeerState> m_mapPeers;
    std::map<_ENetPeer*, CHandshake> m_mapHandshakes; // the host's half-open connections
    CDropLine m_halfOpenLine;
    CDropLine m_unfinishedLine;
    std::vector<_ENetHost*> m_aRequestHosts; // the half-open requests' (CEnetSessionTest)
    DWORD m_dwConnectStarted = 0;
    DWORD m_dwLastJoinMs = 0; // from the connection request to the welcome
    std::vector<CDatagramPlayer> m_aPlayers;
    CDatagramSessionDesc m_desc; // the password is never kept here
    // The password's key (zero without a password): the host's from the session's opening,
    // a joiner's from its join.
    BYTE m_aPasswordKey[CENETSESSIONKEYS_KEY_BYTES] = {};
    BOOL m_bPassword = FALSE;
    CEnetSessionKeys m_clientKeys; // a client's keys with the host
    std::map<DWORD, CWrongAnswers> m_mapWrongAnswers; // by ENet's network-order address
    CRateLimiter m_listingLimiter{CENETSESSION_LISTING_SOURCES};
    std::atomic<DWORD> m_nDroppedFrames{0}; // failed their tag or came again
    // A bare connection (CEnetSessionTest::ConnectBare) and the packets it got.
    BOOL m_bBare = FALSE;
    BOOL m_bBareConnected = FALSE;
    std::deque<std::vector<BYTE>> m_aBareReceived;
    BOOL m_bHosting = FALSE;
    BOOL m_bOpen = FALSE;
    DWORD m_nLocalId = 0;
    DWORD m_nHostId = 0;
    int m_nJoinResult = -1; // -1 while a join waits
    int m_nNameResult = -1; // -1 while a naming waits
    CString m_sJoinName;

    CString m_sAddress;
    WORD m_nPort = CENETSESSION_DEFAULT_PORT;
    WORD m_nBoundPort = 0;
    BOOL m_bEphemeralPort = FALSE; // a host port of 0 binds an ephemeral one (a test's)
    BOOL m_bInitialized = FALSE;
    std::atomic<DWORD> m_dwLinkTimeoutMs{0}; // 0: the CENETSESSION_LINK_TIMEOUT bounds

    // Listing: our own UDP socket and what answered, with where from.
    int m_nListSocket = -1;
    struct CFound {
        CDatagramSessionInfo info;
        DWORD nHostAddress = 0; // ENet's network-order address
        WORD nHostPort = 0;
    };
    std::vector<CFound> m_aFound;
    std::vector<std::vector<BYTE>>* m_pCapture = nullptr; // a test's copy of what was sent
};
