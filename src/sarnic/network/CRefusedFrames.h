// CRefusedFrames.h — the count of frames refused from each player slot, and the log lines they
// write. A slot writes at most CREFUSEDFRAMES_LINES lines in a window of CREFUSEDFRAMES_WINDOW_MS;
// the next line it writes says how many were not written since the last. On the host, a player
// whose refusals reach CREFUSEDFRAMES_KICK_LIMIT in one window is kicked: a peer that keeps
// sending what it may not is hostile or broken, and either way it cannot fill the log.
//
// Safe from any thread: one lock guards the counts.
#pragma once
#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr DWORD CREFUSEDFRAMES_WINDOW_MS = 10000;
constexpr DWORD CREFUSEDFRAMES_LINES = 5;
constexpr DWORD CREFUSEDFRAMES_KICK_LIMIT = 500;
constexpr int CREFUSEDFRAMES_SLOTS = 6;

class CRefusedFrames {
public:
    // Counts one refusal of the slot's player (nPlayerId; a new player in the slot starts at
    // zero) and writes sLine while the slot's lines allow. TRUE when the count reached the kick
    // limit with this refusal; the caller kicks. A slot outside 0-5 is counted with slot 0's
    // lines, as one unknown sender.
    BOOL Count(int nSlot, DWORD nPlayerId, const CString& sLine, DWORD dwNow);
    // Refusals of the slot since its player came.
    DWORD GetRefused(int nSlot) const;
    void Reset();

private:
    struct CSlot {
        DWORD nPlayerId = 0;
        DWORD nRefused = 0;        // since the player came
        DWORD dwWindowStart = 0;
        DWORD nInWindow = 0;       // refusals in the window
        DWORD nLinesInWindow = 0;
        DWORD nNotWritten = 0;     // since the last line written
        BOOL bUsed = FALSE;
    };
    mutable CCriticalSection m_cs;
    CSlot m_aSlots[CREFUSEDFRAMES_SLOTS + 1]; // the last for senders without a slot
};
