// CTimerWorld.h — the world clock: game time in ticks, 15 a second and 108,000 a game day,
// advancing only while it runs (the game is not paused).
#pragma once
#include "platform/WinTypes.h"

class CTimerWorld {
public:
    static constexpr DWORD TIMESCALE_MSEC_PER_SEC = 15; // ticks per second of game time
    static constexpr DWORD TIMESCALE_SEC_PER_MIN = 60;
    static constexpr DWORD TIMESCALE_TICKS_PER_DAY = 108000;

    void StartTime() { m_bActive = TRUE; }
    void StopTime() { m_bActive = FALSE; }
    // One tick, while the clock runs.
    void AdvanceTick()
    {
        if (m_bActive)
            ++m_gameTime;
    }

    DWORD m_gameTime = 0;
    BOOL m_bActive = FALSE;
};
