// CServerListReporter.h — the matchmaking reporter of a host on TCP/IP: heartbeats to the
// master server and answers to the status queries that reach the query port, in the
// service's backslash text. Every query is outside data and every answer is bounded: it
// answers only while reporting runs, each source and all sources together at a limited
// rate, in at most CSERVERLISTREPORTER_MAX_PACKETS packets.
#pragma once
#include <atomic>
#include <functional>
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/CRateLimiter.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr WORD CSERVERLISTREPORTER_DEFAULT_QUERY_PORT = 1470;
constexpr WORD CSERVERLISTREPORTER_MASTER_PORT = 27900;
constexpr DWORD CSERVERLISTREPORTER_PACKET_BYTES = 1400;
constexpr DWORD CSERVERLISTREPORTER_PIECE_LIMIT = 1349; // a piece that would pass this flushes first
constexpr DWORD CSERVERLISTREPORTER_QUERY_BYTES = 256;
constexpr DWORD CSERVERLISTREPORTER_ECHO_LIMIT = 128;   // longer echo values are not echoed
constexpr DWORD CSERVERLISTREPORTER_CHALLENGE_BYTES = 6;
constexpr DWORD CSERVERLISTREPORTER_KEY_BYTES = 6;
constexpr DWORD CSERVERLISTREPORTER_STATE_BYTES = 258;  // 256 permutation bytes, then x and y
constexpr int CSERVERLISTREPORTER_MAX_QUERY_ID = 99;
constexpr int CSERVERLISTREPORTER_MAX_PACKETS = 6;
constexpr int CSERVERLISTREPORTER_QUICK_HEARTBEATS = 6;
constexpr DWORD CSERVERLISTREPORTER_QUICK_INTERVAL_MS = 3750;
constexpr DWORD CSERVERLISTREPORTER_INTERVAL_MS = 30000;
constexpr int CSERVERLISTREPORTER_LOOKUP_POLLS = 10;
constexpr DWORD CSERVERLISTREPORTER_LOOKUP_POLL_MS = 300;
constexpr int CSERVERLISTREPORTER_SOURCES = 64;         // sources the limiter remembers
constexpr int CSERVERLISTREPORTER_SOURCE_RATE = 5;      // answers a second to one source
constexpr int CSERVERLISTREPORTER_TOTAL_RATE = 50;      // answers a second to all sources

// Reply kinds the application builds.
constexpr int CSERVERLISTREPORTER_REPLY_BASIC = 0;
constexpr int CSERVERLISTREPORTER_REPLY_INFO = 1;
constexpr int CSERVERLISTREPORTER_REPLY_RULES = 2;
constexpr int CSERVERLISTREPORTER_REPLY_PLAYERS = 3;

class CServerListReporter {
public:
    CServerListReporter() = default;
    ~CServerListReporter();
    CServerListReporter(const CServerListReporter&) = delete;
    CServerListReporter& operator=(const CServerListReporter&) = delete;

    // Every member zero (sockets none); the hooks, the limits and the lock stay.
    void Reset();
    // Closes what is open and gives the socket library back; started and active become 0.
    void CleanupSockets();
    // Looks the master host up on a worker, waiting at most 10 x 300 ms without the general
    // lock; a late answer is dropped. TRUE when the master address is known.
    BOOL ResolveMasterHost();
    // The lookup, then both sockets (the query socket bound to the bind address and the
    // query port); TRUE when reporting runs. Any failure leaves it off and the game runs on.
    BOOL Start();
    // One update step on the host: the heartbeats that are due, then at most one query, under
    // the general lock when it is free (else nothing this step). FALSE when not active or not
    // hosting.
    BOOL Service();
    // TRUE when sent; only while active and hosting. Takes the general lock.
    BOOL SendHeartbeat(BOOL bStateChanged);
    // FALSE when not active; else closes both sockets and reporting ends.
    BOOL Stop();
    // One datagram of at most 256 bytes, or FALSE when none waits.
    BOOL ReceiveQuery(int nSocket, DWORD& dwAddress, WORD& nPort, std::vector<BYTE>& aData, DWORD& nLength);
    // Answers one query to dwAddress:nPort, when active and the limiter lets it through.
    void AnswerQuery(DWORD dwAddress, WORD nPort, const BYTE* pData, DWORD nLength);
    // TRUE when "\key\" occurs in the first nLength bytes; the value runs to the next
    // backslash or the end of those bytes. A key without its closing backslash is not found.
    static BOOL FindQueryValue(const BYTE* pData, DWORD nLength, LPCSTR pszKey, std::vector<BYTE>& aValue);
    // Sends the packet with its "\queryid\" tail; FALSE when no packet is being built.
    BOOL FlushPacket(DWORD dwAddress, WORD nPort);
    // With a challenge, the "\validate\" piece; then the packet is flushed.
    BOOL SendValidate(DWORD dwAddress, WORD nPort, const BYTE* pChallenge);
    // With a challenge, the "\validate\" piece; then "\final\" and the flush.
    BOOL SendFinal(DWORD dwAddress, WORD nPort, const BYTE* pChallenge);
    // A non-blocking socket, UDP when bUdp, else TCP; FALSE when the library is not started
    // (the connection screen starts it through this call) or the socket fails.
    BOOL OpenSocket(int& nSocket, BOOL bUdp);

    // The validation cipher: a key schedule over 256 bytes, a stream step whose index mixes in
    // each data byte, and the six-bit text encoding. nKeyLength must be 1 or more.
    static void PrepareKeyState(const BYTE* pKey, int nKeyLength, BYTE* pState);
    static void CipherBytes(BYTE* pData, int nCount, BYTE* pState);
    static void SplitSixBits(const BYTE* pIn, BYTE* pOut);
    // The Base64 character of 0 to 63, a space for anything else.
    static char EncodeSixBits(int nValue);
    // The eight characters of a six-byte challenge under the key; empty without a key.
    static CString Validation(const BYTE* pChallenge, const CString& sKey);

    // What the reporter asks of the application, filled by the application at construction.
    std::function<BOOL()> m_fnHosting;                      // this machine hosts a session
    std::function<WORD()> m_fnQueryPort;                    // 0: the default port
    std::function<void(CString&)> m_fnGameName;
    std::function<void(CString&)> m_fnKey;                  // the matchmaking key; never logged
    std::function<void(CString&)> m_fnMasterHost;           // "host" or "host:port"; empty: none
    std::function<void(CString&)> m_fnBindAddress;          // "a.b.c.d"; empty: every interface
    std::function<BOOL(int, BYTE**, DWORD*)> m_fnReply;     // a reply text in a new buffer
    // Tests and the fuzzer catch the answers here; empty: the query socket sends them.
    std::function<void(const BYTE*, DWORD, DWORD, WORD)> m_fnSend;
    CCriticalSection* m_pGeneralLock = nullptr;             // the application's general lock

    // Answers a second to one source and to all; 0 lifts that limit.
    int m_nSourceRate = CSERVERLISTREPORTER_SOURCE_RATE;
    int m_nTotalRate = CSERVERLISTREPORTER_TOTAL_RATE;

    BOOL m_bEnabled = FALSE; // [GameSpy] "Enabled": reporting may run
    BOOL m_bWinsockStarted = FALSE;
    std::atomic<BOOL> m_bActive{FALSE}; // changed under the general lock, read by any thread
    std::atomic<int> m_bLookupAnswered{0};
    int m_nQuickHeartbeats = 0;
    DWORD m_dwLastHeartbeat = 0;
    DWORD m_dwMasterAddress = 0;
    WORD m_nMasterPort = CSERVERLISTREPORTER_MASTER_PORT;
    int m_nHeartbeatSocket = -1;
    int m_nQuerySocket = -1;
    WORD m_nQueryPort = 0;
    DWORD m_nPacketLength = 0;
    int m_nQueryId = 0;
    int m_nPacketNumber = 0;
    BYTE* m_pPacket = nullptr; // CSERVERLISTREPORTER_PACKET_BYTES while a query is answered

private:
    BOOL AdmitQuery(DWORD dwAddress);
    // Flushes first when the piece would pass the limit; a piece longer than a packet goes in
    // parts.
    void AppendPiece(DWORD dwAddress, WORD nPort, const BYTE* pPiece, DWORD nLength);
    // Appends without the limit: the room above it is kept for these tails.
    void AppendTail(const char* pszText);
    void AppendReply(DWORD dwAddress, WORD nPort, int nKind);
    void AppendValidation(const BYTE* pChallenge);
    void SendPending(DWORD dwAddress, WORD nPort, const BYTE* pChallenge);
    void CloseSockets();

    CRateLimiter m_limiter{CSERVERLISTREPORTER_SOURCES};
    BOOL m_bKeyWarned = FALSE;
};
