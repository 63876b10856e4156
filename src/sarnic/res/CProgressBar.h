// CProgressBar.h — the load-progress record: numbers the loading code and the archive cache
// advance and the loading screen draws, one bar per player in a network session.
#pragma once
#include <atomic>
#include "platform/WinTypes.h"

constexpr int CPROGRESSBAR_MAX_PLAYERS = 6;
constexpr DWORD CPROGRESSBAR_STATE_RESET = 255;

class CProgressBar {
public:
    CProgressBar() { Reset(); }

    void Reset();
    // Adds expected work, keeping the visible fraction: a half-full bar stays half full, a
    // full one stays full. The target must already be above 0 (our loading code sets it).
    void AddActionTarget(DWORD nUnits);

    // Player slots 0-5. A slot out of range can arrive from a peer: reads give 0 and
    // writes are dropped.
    LONG GetPlayerDone(int nPlayer) const;
    void SetPlayerDone(int nPlayer, LONG nValue);
    LONG GetPlayerTarget(int nPlayer) const;
    void SetPlayerTarget(int nPlayer, LONG nValue);
    BYTE GetPlayerFlag(int nPlayer) const;
    void SetPlayerFlag(int nPlayer, BYTE nValue);
    LONG GetPlayerValue(int nPlayer) const;
    void SetPlayerValue(int nPlayer, LONG nValue);

    // What the loading screen's frames read from the record is noted at each member. The
    // update thread advances the record while the main thread's frames draw it.
    std::atomic<DWORD> m_nProgressState; // the number of the network title
    std::atomic<LONG> m_nTitleStrRef;
    std::atomic<LONG> m_nAreaTitleStrRef;
    std::atomic<DWORD> m_nActionDone;
    std::atomic<DWORD> m_nActionTarget;
    std::atomic<BYTE> m_bScreenShown;   // the loading screen is up
    std::atomic<BYTE> m_nMode;          // sent to peers
    std::atomic<LONG> m_nStatusStrRef;  // sent to peers
    std::atomic<BYTE> m_bAreaMode;      // the area's loading picture rather than the plain bar
    std::atomic<BYTE> m_bNetworkTitle;  // the network layout shows its title lines
    std::atomic<BYTE> m_bStillWaiting;  // sent to peers; this machine still waits (no network layout)

private:
    static bool IsSlot(int nPlayer) { return nPlayer >= 0 && nPlayer < CPROGRESSBAR_MAX_PLAYERS; }

    BYTE m_aPlayerFlag[CPROGRESSBAR_MAX_PLAYERS];
    LONG m_aPlayerDone[CPROGRESSBAR_MAX_PLAYERS];
    LONG m_aPlayerTarget[CPROGRESSBAR_MAX_PLAYERS];
    LONG m_aPlayerValue[CPROGRESSBAR_MAX_PLAYERS];
};
