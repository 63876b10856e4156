// CNetwork.h — the network transport. So far only what the network thread asks: whether a
// session is open with a local player, and the service of the sliding windows.
#pragma once
#include <atomic>

#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr int CNETWORK_MAX_PLAYERS = 6;

class CNetwork {
public:
    CNetwork() = default;
    ~CNetwork() = default;
    CNetwork(const CNetwork&) = delete;
    CNetwork& operator=(const CNetwork&) = delete;

    BOOL GetSessionOpen() const { return m_bSessionOpen; }
    BOOL GetSessionHosting() const { return m_bSessionHosting; }
    // Services the sliding windows; the milliseconds to sleep, negative when nothing is to
    // be serviced. Sessions come with the transport, so for now there is never anything.
    LONG UpdateWindows() { return -1; }

    // The player slots 0-5: the id (0 for an empty slot) and the name. Slots come with the
    // transport's sessions; until then they are filled by whoever makes the session.
    DWORD GetPlayerID(int nSlot) const { return IsSlot(nSlot) ? m_aPlayerId[nSlot] : 0; }
    void GetPlayerName(int nSlot, CString& sName) const { sName = IsSlot(nSlot) ? m_aPlayerName[nSlot] : CString(); }
    // The slot of a player id, -1 when none holds it.
    int FindPlayerLocationByID(DWORD nPlayerId, BOOL bInvisible) const;

    std::atomic<BOOL> m_bSessionOpen{FALSE};
    std::atomic<BOOL> m_bSessionHosting{FALSE};
    std::atomic<DWORD> m_nLocalPlayerId{0}; // set when the local player is made
    int m_nServiceProvider = -1;            // the chosen provider; -1 before any
    DWORD m_aPlayerId[CNETWORK_MAX_PLAYERS]{};
    CString m_aPlayerName[CNETWORK_MAX_PLAYERS];

private:
    static bool IsSlot(int nSlot) { return nSlot >= 0 && nSlot < CNETWORK_MAX_PLAYERS; }
};
