// CNetwork.h — the network transport. So far what the network thread asks (whether a
// session is open with a local player, the service of the sliding windows) and the specific
// messages the game hands it, which wait in the send queue until the transport takes them.
#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <vector>

#include "platform/CCriticalSection.h"

#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr int CNETWORK_MAX_PLAYERS = 6;
constexpr DWORD CNETWORK_TO_ALL = 0x100;     // to every player of the session but this one
constexpr DWORD CNETWORK_TYPED_FRAME = 0x200; // a frame with type and subtype

// One specific message waiting to be sent: the frame is 0xFF, type, subtype and the payload.
struct CNetworkSpecificMessage {
    CString sPlayerName; // the one recipient; empty with the to-all flag
    DWORD dwFlags;
    std::vector<BYTE> aFrame;
};

// One complete message received: the sender's name and the whole frame.
struct CNetworkReceivedMessage {
    CString sSenderName;
    std::vector<BYTE> aFrame;
};

class CNetwork {
public:
    CNetwork() = default;
    ~CNetwork() { LeaveLoopback(); }
    CNetwork(const CNetwork&) = delete;
    CNetwork& operator=(const CNetwork&) = delete;

    BOOL GetSessionOpen() const { return m_bSessionOpen; }
    BOOL GetSessionHosting() const { return m_bSessionHosting; }
    // A network provider is chosen: index 0 is the null provider of a game without a network.
    BOOL GetServiceProviderSelected() const { return m_nServiceProvider > 0; }
    // Frames 0xFF, type, subtype and the payload for one named player (0x200) or every
    // player but this one (0x300) and queues it; joined networks (JoinLoopback) also find it
    // in their inbox at once. FALSE for a payload size without data, and for a frame
    // addressed to this machine's own player, which is never sent.
    BOOL SendSpecificMessage(const CString& sPlayerName, DWORD dwFlags, BYTE nType, BYTE nSubType, const BYTE* pData,
                             DWORD nSize);
    // A copy of the messages waiting to be sent, oldest first. Any thread.
    std::vector<CNetworkSpecificMessage> GetSendQueue();
    // FIXME: the sliding windows take the queue once sessions exist; until then it only grows
    // while a session is made up by hand.
    void ClearSendQueue();
    // The host's name; FALSE when no visible slot holds the host.
    BOOL GetHostPlayerName(CString& sName) const;
    // Services the sliding windows; the milliseconds to sleep, negative when nothing is to
    // be serviced. Sessions come with the transport, so for now there is never anything.
    LONG UpdateWindows() { return -1; }

    // A client asks the host for a resource (name and type) and waits for it; FALSE when it
    // does not come. FIXME: the transport fetches it once sessions exist; until then
    // m_fnResourceDemand answers, and without it the fetch fails.
    BOOL SendResourceDemand(const CString& sResRef, WORD nType, DWORD dwWait);
    std::function<BOOL(const CString&, WORD)> m_fnResourceDemand;
    // Leaves the session: neither open nor hosting afterwards; the inbox is emptied.
    void CloseSession(BOOL bImmediate);

    // Whether a complete message waits in the inbox. Any thread.
    BOOL PeekMessage();
    // Takes the oldest message waiting: the sender's name and a new frame buffer that the
    // caller frees with delete[]. FALSE when none waits.
    BOOL FetchMessage(CString& sSenderName, BYTE*& pFrame, DWORD& nSize);
    // Puts a received message into the inbox, as the transport does when one is complete.
    void Deliver(const CString& sSenderName, const BYTE* pFrame, DWORD nSize);
    // Joins this network to another in the same process both ways: what one sends reaches
    // the other's inbox when it is addressed to that network's local player or to all.
    // The two must outlive the link or leave it first (LeaveLoopback).
    void JoinLoopback(CNetwork* pOther);
    void LeaveLoopback();
    // The slot that holds the host's player id, -1 when none does.
    int GetHostSlot() const { return FindPlayerLocationByID(m_nHostPlayerId, FALSE); }
    // The player id of the named player, 0 when no slot holds the name.
    DWORD GetPlayerIDByName(const CString& sName) const;

    // The player slots 0-5: the id (0 for an empty slot) and the name. Slots come with the
    // transport's sessions; until then they are filled by whoever makes the session.
    DWORD GetPlayerID(int nSlot) const { return IsSlot(nSlot) ? m_aPlayerId[nSlot] : 0; }
    void GetPlayerName(int nSlot, CString& sName) const { sName = IsSlot(nSlot) ? m_aPlayerName[nSlot] : CString(); }
    // The slot of a player id, -1 when none holds it.
    int FindPlayerLocationByID(DWORD nPlayerId, BOOL bInvisible) const;

    std::atomic<BOOL> m_bSessionOpen{FALSE};
    std::atomic<BOOL> m_bSessionHosting{FALSE};
    std::atomic<DWORD> m_nLocalPlayerId{0}; // set when the local player is made
    DWORD m_nHostPlayerId = 0;              // the session host's player id
    int m_nServiceProvider = -1;            // the chosen provider; -1 before any
    DWORD m_aPlayerId[CNETWORK_MAX_PLAYERS]{};
    CString m_aPlayerName[CNETWORK_MAX_PLAYERS];

private:
    CCriticalSection m_csSendQueue;
    std::vector<CNetworkSpecificMessage> m_aSendQueue;
    CCriticalSection m_csInbox;
    std::deque<CNetworkReceivedMessage> m_aInbox;
    std::vector<CNetwork*> m_apLoopback; // networks of the same process that receive what this one sends

    static bool IsSlot(int nSlot) { return nSlot >= 0 && nSlot < CNETWORK_MAX_PLAYERS; }
};
