// CTimerWorld.h — the world clock: game time in ticks, 15 a second and 108,000 a game day,
// advancing only while it runs (the game is not paused), the calendar that names a time in
// texts, and the dawn, day, dusk and night changes of the visible area. The game object
// holds the one clock; everything here runs on the update thread.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CGameArea;

class CTimerWorld {
public:
    static constexpr DWORD TIMESCALE_MSEC_PER_SEC = 15; // ticks per game second, whatever the name says
    static constexpr DWORD TIMESCALE_SEC_PER_MIN = 60;
    static constexpr DWORD TIMESCALE_MIN_PER_HOUR = 5;
    static constexpr DWORD TIMESCALE_HOUR_PER_DAY = 24;
    static constexpr DWORD TIMESCALE_HOUR_SIZE = 4500;   // ticks
    static constexpr DWORD TIMESCALE_DAY_SIZE = 108000;  // ticks
    static constexpr DWORD TIMESCALE_MINUTE_SIZE = TIMESCALE_MSEC_PER_SEC * TIMESCALE_SEC_PER_MIN;

    // Times of day, in ticks after midnight.
    static constexpr DWORD TIME_DAWN = 27000;
    static constexpr DWORD TIME_DAY = 31500;
    static constexpr DWORD TIME_DUSK = 94500;
    static constexpr DWORD TIME_NIGHT = 99000;
    static constexpr DWORD TIME_DAWN_HOOK = 26550; // 450 ticks before dawn and before dusk
    static constexpr DWORD TIME_DUSK_HOOK = 94050;
    static constexpr BYTE NO_STEP = 255;

    // The longest advance a peer may ask the host for: the game's own callers (rest, travel,
    // scripts) stay far below it.
    static constexpr DWORD MAX_REQUESTED_ADVANCE = 30 * TIMESCALE_DAY_SIZE;
    // What one player's "Tc" may ask of the host: a rest or a wait of the game is within a day.
    static constexpr DWORD MAX_PEER_ADVANCE = TIMESCALE_DAY_SIZE < MAX_REQUESTED_ADVANCE ? TIMESCALE_DAY_SIZE
                                                                                         : MAX_REQUESTED_ADVANCE;

    // Once per update of the world screen: one tick on every even update count while the
    // clock runs or bForce is set, so the default 30 updates a second give 15 ticks.
    void Update(BOOL bForce);
    // Runs the clock, and lets the world screen restore the interface it hid for a stop.
    void StartTime();
    // Stops the clock one tick back (never below 0) and forgets the last dawn or dusk step.
    void StopTime();
    // Moves the clock forward by more than a minute (900 ticks); shorter advances do nothing.
    // A session's client asks the host instead, and the host tells every player the new time.
    void AdvanceTime(DWORD nDelta);
    // Forward to the next moment whose time of day is nTimeOfDay; now, when it is that already.
    void AdvanceToTimeOfDay(DWORD nTimeOfDay);
    // Each tick: the visible area's day and night at their moments, its dawn and dusk steps.
    void CheckTimeOfDay();
    // After a jump of the clock: the visible area's light and ambients for the time of day.
    void UpdateTimeOfDay();
    // Sets the calendar tokens (MINUTE, HOUR, DAY, MONTH, YEAR, MONTHNAME, DAYANDMONTH,
    // GAMEDAY, GAMEDAYS, DURATION, DURATIONNOAND) for nTime and gives the talk-table text of
    // nStrref with them in place. A month table without months or days empties the tokens
    // and is logged.
    void SetTimeTokens(DWORD nTime, DWORD nStrref, CString& sText);

    // A new game time from the host; applied on a client as a jump of the clock.
    void SetFromNetwork(DWORD nGameTime);

    DWORD m_gameTime = 0;
    BYTE m_active = 0;
    BYTE m_transitionStep = 0; // the last dawn or dusk step the area was given; NO_STEP none

private:
    // The visible area when it is loaded; null otherwise.
    static CGameArea* ActiveArea();
    // Hands a dawn (rising) or dusk (falling) step to the area when it differs from the last.
    void SendStep(CGameArea* pArea, DWORD nTimeOfDay);
    // Every calendar token empty.
    static void ClearTokens();
};
