// CNetwork.h — the network transport: the six player slots of a session, a sliding window per
// slot and the system window, and the messages the game sends and fetches over them. Specific
// messages are 0xFF, type, subtype and a payload; plain messages (chat lines, notices) are any
// other bytes. Messages of 128 bytes and more travel compressed when that makes them smaller,
// are cut into fragments of 1024 bytes and queued on the recipients' windows; the network
// thread's UpdateWindows sends and receives the frames through the datagram service.
//
// Locks, in the order they are taken: the static buffer's, the window lock, the datagram lock
// (around every call on the datagram service). The slot lock is taken alone.
#pragma once
#include <atomic>
#include <functional>

#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/network/CNetworkWindow.h"

class CDatagramSession;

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

    BOOL GetSessionOpen() const { return m_bSessionOpen; }
    BOOL GetSessionHosting() const { return m_bSessionHosting; }
    // A network provider is chosen: index 0 is the null provider of a game without a network.
    BOOL GetServiceProviderSelected() const { return m_nServiceProvider > 0; }

    // The datagram service the windows send and receive through; the session service sets
    // it before it opens a session and clears it (null) after the session closed.
    void SetDatagramSession(CDatagramSession* pSession);
    // The step common to hosting and joining: the session is open, every slot empty with its
    // window reset, the system window ready for notices.
    void StartSession(BOOL bHosting);
    // Puts a player into the first empty slot and readies its window; FALSE for id 0, an id
    // already held (then it only becomes the host when bHost) or no empty slot.
    BOOL AddPlayer(DWORD nPlayerId, const CString& sName, BOOL bHost, BOOL bVisible);
    // Empties the player's slot; its window hands the messages the host still needs to the
    // host's window. The host's own slot closes the session instead. FALSE for no such slot.
    BOOL RemovePlayer(DWORD nPlayerId, BOOL bSilent);
    // Makes every occupied slot visible; TRUE when one was not.
    BOOL MakePlayersVisible();
    // Leaves the session: not open, not hosting, every slot emptied and every window reset.
    void CloseSession(BOOL bImmediate);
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
    // Hands every datagram waiting to its window; the network's own messages (sender 0) are
    // dropped until the session service handles them.
    void SlidingWindowReceive();
    // One datagram in a new buffer (delete[]) with its sender; null when none waits.
    BYTE* ReceiveRaw(DWORD& nSender, DWORD& nSize);
    void CheckTimers();

    // The frame CRC: the table of 0xEDB88320 from 0, no final inversion; bytes 6-9 count as 0.
    DWORD FrameCrc(const BYTE* pFrame, DWORD nSize) const;
    static void WriteBigEndian16(BYTE* p, WORD n);
    static void WriteBigEndian32(BYTE* p, DWORD n);
    static WORD ReadBigEndian16(const BYTE* p);
    static DWORD ReadBigEndian32(const BYTE* p);

    // A peer broke the protocol: the frame is dropped and the peer counted and logged. The
    // session service removes a reported client (on the host) or leaves (on a client).
    void ReportViolation(int nSlot, LPCSTR pszReason);
    DWORD GetViolations(int nSlot) const;
    // TRUE once the slot's link deadline passed without a frame (reported, like a violation).
    BOOL GetLinkLost(int nSlot) const;
    // Told of every specific message handed to SendSpecificMessage that is not refused (the
    // recipient name, the flags, 0xFF, type, subtype and the payload), before it is framed.
    // The tests read what the game sends through it; empty for none.
    std::function<void(const CString&, DWORD, const std::vector<BYTE>&)> m_fnSendWatcher;
    // Which messages still reach the host after their addressee left; the application sets it.
    std::function<BOOL(const BYTE*, DWORD)> m_fnKeepMessageForHost;

    CNetworkWindow& GetWindow(int nSlot) { return m_aWindows[nSlot]; }
    CNetworkWindow& GetSystemWindow() { return m_systemWindow; }
    // The window of the host's slot; null when the host has none.
    CNetworkWindow* GetHostWindow();
    CCriticalSection& GetWindowLock() { return m_csWindows; }
    // Sends through the datagram service under its lock; FALSE without one or for id 0.
    BOOL SendDatagram(DWORD nTo, const BYTE* pData, DWORD nSize);
    // Times the static buffer was used: a message too big for it must leave it alone.
    DWORD GetStaticBufferUses() const { return m_nStaticBufferUses; }

    // A client asks the host for a resource (name and type) and waits for it; FALSE when it
    // does not come. FIXME: resource transfer fetches it once the session service exists;
    // until then m_fnResourceDemand answers, and without it the fetch fails.
    BOOL SendResourceDemand(const CString& sResRef, WORD nType, DWORD dwWait);
    std::function<BOOL(const CString&, WORD)> m_fnResourceDemand;

    std::atomic<BOOL> m_bSessionOpen{FALSE};
    std::atomic<BOOL> m_bSessionHosting{FALSE};
    std::atomic<DWORD> m_nLocalPlayerId{0}; // set when the local player is made
    std::atomic<DWORD> m_nHostPlayerId{0};  // the session host's player id
    int m_nServiceProvider = -1;            // the chosen provider; -1 before any
    // Written only under the slot lock by the operations above; game code may read an id.
    DWORD m_aPlayerId[CNETWORK_MAX_PLAYERS]{};
    CString m_aPlayerName[CNETWORK_MAX_PLAYERS];
    BOOL m_abPlayerVisible[CNETWORK_MAX_PLAYERS]{};

    // least form: built by "session service on ENet"
    // The provider table: entry 0 the null provider (type 0), entry 1 TCP/IP (type 8).
    BOOL EnumerateServiceProviders()
    {
        m_bServiceProvidersEnumerated = TRUE;
        m_nServiceProvider = -1;
        return TRUE;
    }
    BOOL GetServiceProvidersEnumerated() const { return m_bServiceProvidersEnumerated; }
    int GetNumServiceProviders() const { return m_bServiceProvidersEnumerated ? 2 : 0; }
    BOOL GetServiceProviderType(int nIndex, int& nType) const
    {
        nType = 0;
        if (nIndex < 0 || nIndex >= GetNumServiceProviders())
            return FALSE;
        nType = nIndex == 1 ? 8 : 0;
        return TRUE;
    }
    BOOL SelectServiceProvider(int nIndex)
    {
        if (nIndex < 0 || nIndex >= GetNumServiceProviders())
            return FALSE;
        m_nServiceProvider = nIndex;
        return TRUE;
    }
    int GetServiceProvider() const { return m_nServiceProvider; }
    BOOL GetConnectionInitialized() const { return m_bConnectionInitialized; }
    BOOL InitializeConnection(BOOL bHosting)
    {
        m_bConnectionInitialized = m_nServiceProvider >= 0 ? TRUE : FALSE;
        return m_bConnectionInitialized;
    }
    void ReleaseDirectPlay() { m_bConnectionInitialized = FALSE; }
    void SetApplicationGUID(const BYTE* pGuid)
    {
        for (int i = 0; i < 16; ++i)
            m_aApplicationGuid[i] = pGuid[i];
        m_bApplicationGuidSet = TRUE;
    }
    void SetTCPIPAddress(const CString& sAddress) { m_sTCPIPAddress = sAddress; }
    void SetSessionName(const CString& sName)
    {
        m_sSessionName = sName;
        m_bSessionNameSet = TRUE;
    }
    void SetSessionPassword(const CString& sPassword)
    {
        m_sSessionPassword = sPassword;
        m_bSessionPasswordSet = TRUE;
    }
    void SetPlayerName(const CString& sName)
    {
        m_sLocalPlayerName = sName;
        m_bPlayerNameSet = TRUE;
    }
    void SetMaxPlayers(int nPlayers)
    {
        if (nPlayers <= CNETWORK_MAX_PLAYERS)
            m_nMaxPlayers = nPlayers;
    }
    void SetSessionKeepAlive(BOOL bKeepAlive)
    {
        m_dwSessionFlags = bKeepAlive ? 0x40 : 0;
        m_bSessionOptionsSet = TRUE;
    }
    void UnselectSession() { m_nSessionSelected = -1; }
    void UnselectModem() { m_nModemSelected = -1; }
    // Only the null provider opens a session here; a network session needs the session service.
    BOOL CreateSession()
    {
        if (m_nServiceProvider != 0 || !m_bConnectionInitialized)
            return FALSE;
        StartSession(TRUE);
        return TRUE;
    }
    BOOL CreatePlayer(int& nError)
    {
        nError = 3;
        if (!m_bSessionOpen || m_nServiceProvider != 0)
            return FALSE;
        if (!AddPlayer(1, m_sLocalPlayerName, TRUE, TRUE)) {
            nError = 2;
            return FALSE;
        }
        m_nLocalPlayerId = 1;
        m_nHostPlayerId = 1;
        nError = 0;
        return TRUE;
    }
    // Reads the session's description and player list again; whether a session is open.
    BOOL CheckSessionStatus(BOOL bPeriodic) { return m_bSessionOpen; }
    BOOL m_bServiceProvidersEnumerated = FALSE;
    BOOL m_bConnectionInitialized = FALSE;
    BYTE m_aApplicationGuid[16]{};
    BOOL m_bApplicationGuidSet = FALSE;
    CString m_sTCPIPAddress;
    CString m_sSessionName;
    BOOL m_bSessionNameSet = FALSE;
    CString m_sSessionPassword;
    BOOL m_bSessionPasswordSet = FALSE;
    CString m_sLocalPlayerName;
    BOOL m_bPlayerNameSet = FALSE;
    int m_nMaxPlayers = CNETWORK_MAX_PLAYERS;
    DWORD m_dwSessionFlags = 0;
    BOOL m_bSessionOptionsSet = FALSE;
    int m_nSessionSelected = -1;
    int m_nModemSelected = -1;
    // end of least form

private:
    static bool IsSlot(int nSlot) { return nSlot >= 0 && nSlot < CNETWORK_MAX_PLAYERS; }
    // The compressed forms; FALSE when compressing does not shrink the message.
    BOOL SendPlainOrCompressed(const CString& sPlayerName, DWORD dwFlags, const BYTE* pData, DWORD nSize);
    BOOL QueueForRecipients(const CString& sPlayerName, DWORD dwFlags, const BYTE* pData, DWORD nSize);
    BYTE* ExpandFetched(BYTE* pMessage, DWORD& nSize, BOOL bCompressed, int nSenderSlot);
    void EmptySlots();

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
    std::atomic<BOOL> m_abLinkLost[CNETWORK_MAX_PLAYERS]{};
};
