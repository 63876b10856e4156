// CNetwork.h — the network transport: the six player slots of a session, a sliding window per
// slot and the system window, and the messages the game sends and fetches over them. Specific
// messages are 0xFF, type, subtype and a payload; plain messages (chat lines, notices) are any
// other bytes. Messages of 128 bytes and more travel compressed when that makes them smaller,
// are cut into fragments of 1024 bytes and queued on the recipients' windows; the network
// thread's UpdateWindows sends and receives the frames through the datagram service.
//
// Sessions run on a session service (the one on ENet, or none: the null provider's sessions
// open at once, its players get made-up ids 1 to 6 and sending reports success). The object
// lists, hosts and joins sessions, keeps the six slots in step with the session's players
// from the service's own messages and refreshes, and tells the application through its hooks.
//
// Locks, in the order they are taken: the session lock (opening and tearing down a session),
// the static buffer's, the window lock, the datagram lock (around every call on the session
// service). The slot lock is taken alone.
#pragma once
#include <atomic>
#include <functional>

#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/network/CNetworkWindow.h"
#include "sarnic/network/CRefusedFrames.h"

#include <memory>
#include <vector>

#include "platform/CDatagramSession.h"

constexpr int CNETWORK_MAX_PLAYERS = 6;

class CNetwork {
public:
    static constexpr int MAX_PLAYERS = CNETWORK_MAX_PLAYERS;
    // Delivery flags of every send.
    static constexpr DWORD SEND_ALL_PLAYERS = 0x100;       // every occupied slot but ours
    static constexpr DWORD SEND_SPECIFIC_MESSAGE = 0x200;  // set on what SendSpecificMessage passes down
    static constexpr DWORD SEND_COMPRESSED = 0x400;        // the bytes are a compressed form; ours only
    static constexpr DWORD SEND_INVISIBLE_PLAYERS = 0x800; // recipients may be slots not yet visible
    static constexpr DWORD SPEC_MSG_HEADER_LENGTH = 3;
    static constexpr DWORD STATIC_MESSAGE_SIZE = 0x8000;
    static constexpr DWORD COMPRESS_FROM = 128; // shorter messages travel as they are
    static constexpr int COMPRESS_LEVEL = 7;
    // The largest message, expanded or not: what a fragment count of 16384 carries.
    static constexpr DWORD MAX_MESSAGE_BYTES = CNETWORKWINDOW_MAX_FRAGMENTS * CNETWORKWINDOW_FRAGMENT_BYTES;

    CNetwork();
    ~CNetwork();
    CNetwork(const CNetwork&) = delete;
    CNetwork& operator=(const CNetwork&) = delete;

    static constexpr int MAX_SESSIONS = 64;
    static constexpr int MAX_PROVIDERS = 5;
    static constexpr int MAX_MODEMS = 20;
    static constexpr int MAX_PLAYER_NAME = 32;  // bytes; longer names are cut
    static constexpr int MAX_NOTICE_TEXT = 255; // bytes after the length byte
    static constexpr DWORD ENUM_TIMEOUT_MS = 3000;
    // Provider types.
    static constexpr int PROVIDER_NULL = 0;
    static constexpr int PROVIDER_IPX = 1;
    static constexpr int PROVIDER_SERIAL = 2;
    static constexpr int PROVIDER_MODEM = 4;
    static constexpr int PROVIDER_TCPIP = 8;

    BOOL GetSessionOpen() const { return m_bSessionOpen; }
    BOOL GetSessionHosting() const { return m_bSessionHosting; }
    // A network provider is chosen: index 0 is the null provider of a game without a network.
    BOOL GetServiceProviderSelected() const { return m_nServiceProvider > 0; }

    // Providers and connection. The table holds the null provider (0) and TCP/IP (1).
    BOOL EnumerateServiceProviders();
    BOOL SelectServiceProvider(int nIndex);
    BOOL GetServiceProviderType(int nIndex, int& nType) const;
    int GetNumServiceProviders() const { return m_nProviders; }
    BOOL GetServiceProvidersEnumerated() const { return m_bProvidersListed; }
    // The selected provider's index, -1 before any.
    int GetServiceProvider() const { return m_nServiceProvider; }
    // The GUID put into every session description; all zero unless set.
    void SetApplicationGUID(const BYTE* pGuid);
    // No modem is ever installed here: the list is valid and empty.
    BOOL EnumerateModems();
    BOOL SelectModem(int nIndex);
    void UnselectModem();
    int FindModemByName(const CString& sName) const;
    int GetSelectedModem() const { return m_nModemSelected; }
    DWORD GetSerialPort() const { return m_nSerialPort; }
    DWORD GetSerialBaudRate() const { return m_nBaudRate; }
    BOOL GetModemName(int nIndex, CString& sName) const;
    BOOL IsModemInstalled() const { return FALSE; }
    BOOL SetSerialPort(DWORD nPort);
    BOOL SetSerialBaudRate(DWORD nRate);
    void SetTCPIPAddress(const CString& sAddress) { m_sTcpIpAddress = sAddress; }
    const CString& GetTCPIPAddress() const { return m_sTcpIpAddress; }
    void SetPhoneNumber(const CString& sNumber) { m_sPhoneNumber = sNumber; }
    // Creates the session service when missing and readies it for the selected provider:
    // hosting on the TCP/IP address ("127.0.0.1" when empty), listing and joining the address
    // given (the local network by broadcast when empty), on [Multiplayer] "Port" when not 0.
    BOOL InitializeConnection(BOOL bHosting);
    BOOL GetConnectionInitialized() const { return m_bConnectionInitialized; }
    void ReleaseDirectPlay();
    BOOL ConnectionReady() { return TRUE; }
    // The session service's constructors: CreateDirectPlay makes the service (the one on
    // ENet unless m_fnCreateService says otherwise), CreateLobby has nothing to make.
    BOOL CreateDirectPlay();
    BOOL CreateLobby() { return TRUE; }
    // The address of the session's host ("a.b.c.d"); empty when not known.
    void GetHostAddress(CString& sAddress);

    // Sessions found by the last listing, at most 64.
    BOOL EnumerateSessions(BOOL bAsynchronous, BOOL bStop);
    BOOL SelectSession(int nIndex);
    void UnselectSession();
    int GetNumSessions() const { return (int)m_aSessions.size(); }
    BOOL GetSessionSelected() const { return m_bSessionSelected; }
    int GetSelectedSession() const { return m_nSessionSelected; }
    BOOL GetSessionName(int nIndex, CString& sName) const;
    BOOL GetSessionGUID(int nIndex, CDatagramSessionGuid& guid) const;
    BOOL GetSessionPasswordRequired() const;
    void SetSessionName(const CString& sName);
    void SetSessionPassword(const CString& sPassword);
    void SetPlayerName(const CString& sName);
    // No name: the next join comes without a player.
    void UnsetPlayerName()
    {
        m_sLocalPlayerName.Empty();
        m_bLocalPlayerNameSet = FALSE;
    }
    void GetLocalPlayerName(CString& sName) const { sName = m_sLocalPlayerName; }
    void SetSessionKeepAlive(BOOL bKeepAlive);
    // What this machine's session description will carry: its name and its flags.
    const CString& GetLocalSessionName() const { return m_sSessionName; }
    DWORD GetLocalSessionFlags() const { return m_dwSessionFlags; }
    void SetMaxPlayers(int nMaxPlayers);
    int GetMaxPlayers() const { return m_nMaxPlayers; }
    void SetJoinEnabled(BOOL bJoinEnabled);
    BOOL GetJoinEnabled() const { return m_bJoinEnabled; }
    // This machine's session carries a password (the host's own setting, not a listed session's).
    // The clear password is wiped once the session service has its key; the flag stays.
    BOOL GetSessionPasswordSet() const
    {
        return m_bSessionPasswordProtected || (m_bSessionPasswordSet && !m_sSessionPassword.IsEmpty());
    }
    // Hosts a new session; FALSE unless connected, no session open and a name set.
    BOOL CreateSession();
    // Joins the selected session: error 3 failed (also full or join disabled), 4 wrong
    // password, 5 too many wrong passwords from this address (the host takes no join from it
    // until its window of wrong answers ends), 1 name in use (the host refuses a name it
    // already has). Without a player name set the session is joined without a player;
    // CreatePlayer then names it.
    BOOL JoinSession(int& nError);
    // Creates the local player: error 0 ok, 1 name in use, 2 failed, 3 no connection.
    BOOL CreatePlayer(int& nError);
    BOOL GetPlayerCreated() const { return m_bPlayerCreated; }
    BOOL UpdateSessionDesc();
    // Reads the session description, keeps the host's limit at one more than its players and
    // refreshes the slots when their count differs from the session's.
    BOOL CheckSessionStatus(BOOL bPeriodic);
    // Enumerates the session's players into the slots; with bRemoveMissing, slots whose
    // player is gone are removed.
    void RefreshPlayers(BOOL bRemoveMissing);
    // One message of the session service (sender 0); bounded reads, unknown kinds ignored.
    void HandleSystemMessage(const BYTE* pData, DWORD nSize);
    // The host takes the player out and keeps it out for the rest of the session; it also
    // closes the player's connection once what was queued for it has gone.
    BOOL KickPlayer(DWORD nPlayerId, BOOL bSilent);
    BOOL IsPlayerRemoved(DWORD nPlayerId) const;
    // Ids kept out by KickPlayer in this session (the settings block carries them).
    std::vector<DWORD> GetRemovedPlayers() const;

    // The datagram service the windows send and receive through, not owned; a test sets it
    // before it starts a session by hand and clears it (null) afterwards.
    void SetDatagramSession(CDatagramSession* pSession);
    CDatagramSession* GetDatagramSession() const { return m_pDatagramSession; }
    // The step common to hosting and joining: the session is open, every slot empty with its
    // window reset, the system window ready for notices.
    void StartSession(BOOL bHosting);
    // Puts a player into the first empty slot and readies its window; FALSE for id 0, an id
    // already held (then it only becomes the host when bHost), a removed id or no empty slot.
    BOOL AddPlayer(DWORD nPlayerId, const CString& sName, BOOL bHost, BOOL bVisible);
    // Empties the player's slot; its window hands the messages the host still needs to the
    // host's window. The host's own slot closes the session instead. FALSE for no such slot.
    BOOL RemovePlayer(DWORD nPlayerId, BOOL bSilent);
    // Makes every occupied slot visible and tells the application of each; TRUE when one was not.
    BOOL MakePlayersVisible();
    // Leaves the session; unless immediate, the application hears of the loss first and gets
    // m_dwLostWaitMs before the teardown.
    void CloseSession(BOOL bImmediate);
    // Tears the session down now: players destroyed, service closed, every setting of the
    // session reset. Serialised with itself and with opening, from any thread.
    void CloseSessionImmediate();

    // Slots 0-5. The plain forms answer for visible slots only (0 or empty otherwise); the
    // raw forms whatever the visibility. Copies under the slot lock, from any thread.
    DWORD GetPlayerID(int nSlot) const;
    DWORD GetRawPlayerID(int nSlot) const;
    void GetPlayerName(int nSlot, CString& sName) const;
    void GetRawPlayerName(int nSlot, CString& sName) const;
    BOOL GetPlayerVisible(int nSlot) const;
    // The first slot with that id or name (visible, or any with bInvisible); -1 for none.
    int FindPlayerLocationByID(DWORD nPlayerId, BOOL bInvisible) const;
    int FindPlayerLocationByName(const CString& sName, BOOL bInvisible) const;
    DWORD FindPlayerIDByName(const CString& sName, BOOL bInvisible) const;
    DWORD GetPlayerIDByName(const CString& sName) const { return FindPlayerIDByName(sName, FALSE); }
    // The slot that holds the host's player id, -1 when none does.
    int GetHostSlot() const { return FindPlayerLocationByID(m_nHostPlayerId, FALSE); }
    // The host's name; FALSE when no visible slot holds the host.
    BOOL GetHostPlayerName(CString& sName) const;

    // Builds 0xFF, type, subtype and the payload (compressed from 128 bytes on when that
    // shrinks it) and sends it. TRUE at once on the null provider.
    BOOL SendSpecificMessage(const CString& sPlayerName, DWORD dwFlags, BYTE nType, BYTE nSubType, const BYTE* pData,
                             DWORD nSize);
    // Sends the bytes to the named player, or to every other occupied slot with
    // SEND_ALL_PLAYERS. FALSE for an unknown, invisible (without SEND_INVISIBLE_PLAYERS) or
    // local recipient, a message past MAX_MESSAGE_BYTES, or no datagram service.
    BOOL SendMessage(const CString& sPlayerName, DWORD dwFlags, const BYTE* pData, DWORD nSize);
    // Cuts the message into fragments on the window of the slot holding nPlayerId; the
    // number of fragments queued, 0 when no initialised window serves that id.
    int AddMessageToWindow(DWORD nPlayerId, DWORD dwFlags, const BYTE* pData, DWORD nSize);
    // A frame around a copy of the bytes: "JM" with the fragment count when nFragments is not
    // 0, "JB" otherwise, or a direct "MG" frame when not windowed.
    static std::vector<BYTE> CreateCopyMessage(const BYTE* pData, DWORD nSize, BOOL bCompressed, BOOL bWindowed,
                                               WORD nFragments);

    // TRUE when a whole message waits in the system window or a player window. Any thread.
    BOOL PeekMessage();
    // The next whole message, expanded, in a new buffer the caller frees with delete[]; the
    // sender's slot (-1 for the network's own notices) and the local player's slot. Null when
    // nothing waits; a message that does not expand is dropped and its sender reported.
    BYTE* FetchMessage(int& nSenderSlot, int& nAddresseeSlot, DWORD& nSize);
    BOOL PeekSpecificMessage(const CString& sPlayerName, BYTE nType, BYTE nSubType);
    BYTE* FetchSpecificMessage(const CString& sPlayerName, BYTE nType, BYTE nSubType, DWORD& nSize);
    // The expanded form of a compressed message in a new buffer, the size updated; null
    // when it does not expand to exactly the length it declares (at most MAX_MESSAGE_BYTES).
    static BYTE* UncompressMessage(const BYTE* pData, DWORD& nSize);

    // The network thread's step: sends, receives, timers. The milliseconds it may sleep
    // (0 to 10), or -1 when no session is open.
    LONG UpdateWindows();
    // What the network thread sleeps on between its steps: set when a datagram arrives, a
    // message is queued to be sent or a provider is chosen, so a frame waits for no sleep to
    // end; set it to wake the thread for any other reason (its stop).
    HANDLE GetWakeEvent() const { return m_hWake; }
    // Hands every datagram waiting to its window; the network's own messages (sender 0) are
    // dropped until the session service handles them.
    void SlidingWindowReceive();
    // One datagram in a new buffer (delete[]) with its sender; null when none waits.
    BYTE* ReceiveRaw(DWORD& nSender, DWORD& nSize);
    void CheckTimers();
    // The same with the pass's one clock reading for every window.
    void CheckTimers(DWORD dwNow);

    // The frame CRC: the table of 0xEDB88320 from 0, no final inversion; bytes 6-9 count as 0.
    DWORD FrameCrc(const BYTE* pFrame, DWORD nSize) const;
    static void WriteBigEndian16(BYTE* p, WORD n);
    static void WriteBigEndian32(BYTE* p, DWORD n);
    static WORD ReadBigEndian16(const BYTE* p);
    static DWORD ReadBigEndian32(const BYTE* p);

    // A peer broke the protocol: the frame is dropped and the peer counted and logged, with
    // sDetail before the line, at CRefusedFrames's bounded rate. A peer whose refusals reach
    // its limit is dropped at the next CheckTimers: the host kicks the client; a client whose
    // host it is leaves the session. Any thread; takes the slot lock.
    void ReportViolation(int nSlot, LPCSTR pszReason, const CString& sDetail = CString());
    DWORD GetViolations(int nSlot) const;
    // TRUE once the slot's link deadline passed without a frame (reported, like a violation).
    BOOL GetLinkLost(int nSlot) const;
    // Told of every specific message handed to SendSpecificMessage that is not refused (the
    // recipient name, the flags, 0xFF, type, subtype and the payload), before it is framed.
    // The tests read what the game sends through it; empty for none.
    std::function<void(const CString&, DWORD, const std::vector<BYTE>&)> m_fnSendWatcher;
    // Which messages still reach the host after their addressee left; the application sets it.
    std::function<BOOL(const BYTE*, DWORD)> m_fnKeepMessageForHost;

    // The application's session hooks, set by the application object.
    std::function<void(CString&, CString&, CString&)> m_fnSessionOpened; // joined, removed, left texts
    std::function<void()> m_fnSessionLost;
    std::function<void()> m_fnSessionClosed;
    std::function<void(DWORD)> m_fnPlayerJoin;
    std::function<void(DWORD)> m_fnPlayerVisible;
    std::function<void(DWORD)> m_fnPlayerLeave;
    std::function<WORD()> m_fnGetPort; // [Multiplayer] "Port", 0 for the default
    std::function<void()> m_fnJoinEnabledChanged; // the join setting of an open session changed
    // Makes the session service; a test may hand over its own or tune the one on ENet.
    std::function<std::unique_ptr<CDatagramSession>()> m_fnCreateService;
    // How long a lost session stays open for the application to see the loss.
    DWORD m_dwLostWaitMs = 1000;

    CNetworkWindow& GetWindow(int nSlot) { return m_aWindows[nSlot]; }
    CNetworkWindow& GetSystemWindow() { return m_systemWindow; }
    // The window of the host's slot; null when the host has none.
    CNetworkWindow* GetHostWindow();
    CCriticalSection& GetWindowLock() { return m_csWindows; }
    // Sends through the datagram service under its lock; FALSE without one or for id 0.
    BOOL SendDatagram(DWORD nTo, const BYTE* pData, DWORD nSize);
    // Times the static buffer was used: a message too big for it must leave it alone.
    DWORD GetStaticBufferUses() const { return m_nStaticBufferUses; }


    std::atomic<BOOL> m_bSessionOpen{FALSE};
    std::atomic<BOOL> m_bSessionHosting{FALSE};
    std::atomic<DWORD> m_nLocalPlayerId{0}; // set when the local player is made
    std::atomic<DWORD> m_nHostPlayerId{0};  // the session host's player id
    std::atomic<int> m_nServiceProvider{-1}; // the chosen provider; -1 before any (read by the update thread)
    BOOL m_bSessionPasswordSet = FALSE;     // the connection screen may clear it
    // The connection screen's reachability test of a typed address: running, and connected
    // once its socket connects.
    std::atomic<BOOL> m_bReachabilityRunning{FALSE};
    std::atomic<BOOL> m_bReachabilityConnected{FALSE};

private:
    static bool IsSlot(int nSlot) { return nSlot >= 0 && nSlot < CNETWORK_MAX_PLAYERS; }
    // The compressed forms; FALSE when compressing does not shrink the message.
    BOOL SendPlainOrCompressed(const CString& sPlayerName, DWORD dwFlags, const BYTE* pData, DWORD nSize);
    BOOL QueueForRecipients(const CString& sPlayerName, DWORD dwFlags, const BYTE* pData, DWORD nSize);
    BYTE* ExpandFetched(BYTE* pMessage, DWORD& nSize, BOOL bCompressed, int nSenderSlot);
    void EmptySlots();
    void PostNotice(const CString& sName, const CString& sText);
    void SessionLostThenClose();
    void ForgetRemoved(DWORD nPlayerId);
    void ResetSessionState();
    BOOL NullProvider() const { return m_nServiceProvider == 0; }

    struct CFoundSession {
        CString sName;
        CDatagramSessionGuid guidInstance;
        BOOL bPasswordRequired = FALSE;
    };
    struct CProvider {
        CString sName;
        int nType = PROVIDER_NULL;
    };

    // The slots, changed only by the operations above under the slot lock; read through the
    // getters, which copy under it.
    DWORD m_aPlayerId[CNETWORK_MAX_PLAYERS]{};
    CString m_aPlayerName[CNETWORK_MAX_PLAYERS];
    BOOL m_abPlayerVisible[CNETWORK_MAX_PLAYERS]{};
    CCriticalSection m_csSession; // opening and tearing down a session
    std::unique_ptr<CDatagramSession> m_pService; // the session service this object made
    CProvider m_aProviders[MAX_PROVIDERS];
    int m_nProviders = 1;
    BOOL m_bProvidersListed = FALSE;
    std::vector<CString> m_aModems;
    BOOL m_bModemsValid = FALSE;
    int m_nModemSelected = -1;
    CString m_sTcpIpAddress;
    CString m_sPhoneNumber;
    DWORD m_nSerialPort = 1;
    DWORD m_nBaudRate = 57600;
    BOOL m_bConnectionInitialized = FALSE;

    std::vector<CFoundSession> m_aSessions;
    BOOL m_bSessionsListed = FALSE;
    BOOL m_bSessionSelected = FALSE;
    int m_nSessionSelected = -1;
    CDatagramSessionGuid m_guidSelected;

    CString m_sSessionName;
    BOOL m_bSessionNameSet = FALSE;
    CString m_sSessionPassword;     // wiped once a session is hosted or joined with it
    BOOL m_bSessionPasswordProtected = FALSE; // the session hosted here has a password
    CDatagramSessionGuid m_guidApplication;
    std::atomic<BOOL> m_bJoinEnabled{TRUE};
    int m_nMaxPlayers = CNETWORK_MAX_PLAYERS;
    DWORD m_dwSessionFlags = 0;
    BOOL m_bSessionOptionsSet = FALSE;
    CDatagramSessionDesc m_sessionDesc; // last written or read, never with the password

    CString m_sJoinedText;
    CString m_sRemovedText;
    CString m_sLeftText;

    CString m_sLocalPlayerName;
    BOOL m_bLocalPlayerNameSet = FALSE;
    std::atomic<BOOL> m_bPlayerCreated{FALSE};
    BOOL m_abMadeUpUsed[CNETWORK_MAX_PLAYERS]{};
    BOOL m_abPlayerPresent[CNETWORK_MAX_PLAYERS]{};
    std::vector<DWORD> m_aRemovedPlayers; // under the slot lock
    CString m_sHostAddress;

    HANDLE m_hWake = nullptr;           // auto-reset; see GetWakeEvent
    CCriticalSection m_csWindows;      // every window's lists and frame slots
    CCriticalSection m_csDatagram;     // every call on the datagram service
    mutable CCriticalSection m_csSlots; // the slot tables
    CCriticalSection m_csStaticBuffer; // the static message buffer
    CDatagramSession* m_pDatagramSession = nullptr;
    CNetworkWindow m_aWindows[CNETWORK_MAX_PLAYERS];
    CNetworkWindow m_systemWindow;
    DWORD m_adwCrcTable[256];
    std::vector<BYTE> m_aStaticBuffer;
    DWORD m_nStaticBufferUses = 0;
    std::atomic<DWORD> m_anViolations[CNETWORK_MAX_PLAYERS]{};
    CRefusedFrames m_refusedFrames;
    std::atomic<BOOL> m_abPastRefusals[CNETWORK_MAX_PLAYERS]{}; // dropped at the next CheckTimers
    std::atomic<BOOL> m_abLinkLost[CNETWORK_MAX_PLAYERS]{};
};
