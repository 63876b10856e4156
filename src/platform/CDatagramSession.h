// CDatagramSession.h — the session service under the network object: it lists, hosts and
// joins sessions, keeps their players, and carries one unreliable datagram at a time from
// this machine's player to another player of the session. Datagrams may be lost,
// duplicated or reordered; the sliding windows above make delivery reliable. The service,
// not the bytes, names the sender: it relays each datagram and stamps who sent it, so a
// peer cannot speak for another. The session service on ENet (or the in-process loopback of
// the tests) implements it; the network object makes every call under its datagram lock.
#pragma once
#include <atomic>
#include <vector>

#include "platform/CString.h"
#include "platform/Sync.h"
#include "platform/WinTypes.h"

constexpr int CDATAGRAMSESSION_GUID_BYTES = 16;
constexpr int CDATAGRAMSESSION_MAX_NAME = 199; // session names and passwords
// Session flags that the network object puts into a description.
constexpr DWORD CDATAGRAMSESSION_KEEPALIVE = 0x40;
constexpr DWORD CDATAGRAMSESSION_JOINDISABLED = 0x21; // join and new players disabled
constexpr DWORD CDATAGRAMSESSION_PASSWORDREQUIRED = 0x400;
// What the service's own messages (sender 0) announce; the first u32 of each.
constexpr DWORD CDATAGRAMSESSION_SYS_CREATEPLAYER = 0x0003;
constexpr DWORD CDATAGRAMSESSION_SYS_DESTROYPLAYER = 0x0005;
constexpr DWORD CDATAGRAMSESSION_SYS_SESSIONLOST = 0x0031;
constexpr DWORD CDATAGRAMSESSION_SYS_HOST = 0x0101;
constexpr DWORD CDATAGRAMSESSION_SYS_SETPLAYERNAME = 0x0103;
constexpr DWORD CDATAGRAMSESSION_SYS_SETSESSIONDESC = 0x0104;
constexpr DWORD CDATAGRAMSESSION_PLAYER_SERVER = 0x100; // the host's player

// What Open and CreatePlayer answer.
enum : int {
    CDATAGRAMSESSION_OK = 0,
    CDATAGRAMSESSION_NAME_IN_USE = 1,
    CDATAGRAMSESSION_FAILED = 2,
    CDATAGRAMSESSION_NO_CONNECTION = 3,
    CDATAGRAMSESSION_WRONG_PASSWORD = 4,
    CDATAGRAMSESSION_FULL = 5,
    CDATAGRAMSESSION_JOIN_DISABLED = 6,
    CDATAGRAMSESSION_TOO_MANY_TRIES = 7, // wrong passwords from this address: it waits out a window
};

struct CDatagramSessionGuid {
    BYTE aBytes[CDATAGRAMSESSION_GUID_BYTES] = {};
    bool operator==(const CDatagramSessionGuid& o) const
    {
        for (int i = 0; i < CDATAGRAMSESSION_GUID_BYTES; ++i)
            if (aBytes[i] != o.aBytes[i])
                return false;
        return true;
    }
    bool operator!=(const CDatagramSessionGuid& o) const { return !(*this == o); }
    bool IsNull() const { return *this == CDatagramSessionGuid(); }
};

// A session as a listing finds it; never its password.
struct CDatagramSessionInfo {
    CString sName;
    CDatagramSessionGuid guidInstance;
    BOOL bPasswordRequired = FALSE;
    DWORD nCurrentPlayers = 0;
    DWORD nMaxPlayers = 0;
};

// A session description: what the host hands to Open and SetSessionDesc, what
// GetSessionDesc copies out. The password goes in only; it never comes back.
struct CDatagramSessionDesc {
    DWORD dwFlags = 0;
    CDatagramSessionGuid guidInstance;
    DWORD nMaxPlayers = 6;
    DWORD nCurrentPlayers = 0;
    CString sSessionName;
    CString sPassword;
};

struct CDatagramPlayer {
    DWORD nId = 0;
    CString sName;
    DWORD dwFlags = 0; // CDATAGRAMSESSION_PLAYER_SERVER for the host's player
};

class CDatagramSession {
public:
    virtual ~CDatagramSession() = default;

    // Sends the bytes from nFrom, which must be this machine's player, to the player nTo.
    // FALSE when nFrom is not ours, nTo is 0 or unknown, or nothing could be handed on.
    virtual BOOL Send(DWORD nFrom, DWORD nTo, const BYTE* pData, DWORD nSize) = 0;
    // The next datagram waiting, with the id of the player that sent it, or 0 for a message
    // of the session service itself. FALSE when none waits.
    virtual BOOL Receive(DWORD& nFrom, std::vector<BYTE>& aData) = 0;

    // The operations below belong to a service that runs real sessions; the loopback of the
    // tests carries datagrams only and answers them with failure.

    // Where to host, or what to list and join; port 0 is the service's default.
    virtual BOOL InitializeConnection(const CString& sAddress, WORD nPort, BOOL bHosting) { return FALSE; }
    // Lists the sessions: bAsync starts or continues a listing in the background and gives
    // what has come so far, bStop ends it; otherwise waits dwTimeoutMs for the answers.
    virtual BOOL EnumSessions(DWORD dwTimeoutMs, BOOL bAsync, BOOL bStop, std::vector<CDatagramSessionInfo>& aFound)
    {
        return FALSE;
    }
    // Hosts (bCreate) or joins the session of desc.guidInstance as sPlayerName; a result
    // code. A host's description gets its instance GUID here.
    virtual int Open(CDatagramSessionDesc& desc, BOOL bCreate, const CString& sPlayerName)
    {
        return CDATAGRAMSESSION_FAILED;
    }
    // This machine's player; the host's player is the server player. A result code.
    virtual int CreatePlayer(const CString& sName, BOOL bServer, DWORD& nId) { return CDATAGRAMSESSION_FAILED; }
    // Our own player leaves; on the host, another player's connection is closed once what
    // was sent to it has gone out.
    virtual BOOL DestroyPlayer(DWORD nId) { return FALSE; }
    virtual BOOL EnumPlayers(std::vector<CDatagramPlayer>& aPlayers) { return FALSE; }
    virtual BOOL GetSessionDesc(CDatagramSessionDesc& desc) { return FALSE; }
    virtual BOOL SetSessionDesc(const CDatagramSessionDesc& desc) { return FALSE; }
    virtual void Close() {}
    // The network address of a player ("a.b.c.d"); FALSE for an unknown one.
    virtual BOOL GetPlayerAddress(DWORD nId, CString& sAddress) { return FALSE; }

    // An event set whenever a datagram joins the queue Receive takes from, so that a thread
    // sleeping between its passes over the queue hears of it at once; none by default.
    void SetArrivalEvent(HANDLE hEvent) { m_hArrival.store(hEvent); }

protected:
    void SignalArrival()
    {
        if (HANDLE hEvent = m_hArrival.load())
            SetEvent(hEvent);
    }

private:
    std::atomic<HANDLE> m_hArrival{nullptr};
};
