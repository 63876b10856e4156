// CNetwork.h — the network transport. So far only what the network thread asks: whether a
// session is open with a local player, and the service of the sliding windows.
#pragma once
#include <atomic>

#include "WinTypes.h"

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

    std::atomic<BOOL> m_bSessionOpen{FALSE};
    std::atomic<BOOL> m_bSessionHosting{FALSE};
    std::atomic<DWORD> m_nLocalPlayerId{0}; // set when the local player is made
    int m_nServiceProvider = -1;            // the chosen provider; -1 before any
};
