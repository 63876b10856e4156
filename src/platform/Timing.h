// Timing.h — the millisecond clock and sleeps.
#pragma once
#include "platform/WinTypes.h"

// Milliseconds on the monotonic clock, as a 32-bit count that wraps after 49.7 days:
// compare tick counts only by unsigned subtraction.
DWORD GetTickCount();
void Sleep(DWORD dwMilliseconds);
// Sleep that gives up the processor for at least dwMilliseconds. Nothing queues calls to a
// thread here, so an alertable sleep is never cut short: always 0.
DWORD SleepEx(DWORD dwMilliseconds, BOOL bAlertable);
// Moves the tick count by a fixed amount, so tests can cross the wrap.
void SetTickCountOffset(DWORD dwOffset);
// Microseconds on the monotonic clock, for timing work; the hand clock of tests does not
// move it.
int64_t GetMicrosecondCount();

// Multimedia timers: a callback on a timer thread of its own.
typedef void (*LPTIMECALLBACK)(UINT uTimerId, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);

constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr UINT TIMERR_NOERROR = 0;
constexpr UINT TIMERR_NOCANDO = 97;

struct TIMECAPS {
    UINT wPeriodMin;
    UINT wPeriodMax;
};

// The range of timer periods in milliseconds: 1 to 1000000.
UINT timeGetDevCaps(TIMECAPS* pCaps, UINT nSize);
// The system's own clock needs no raising here; both only check the period (TIMERR_NOCANDO for 0).
UINT timeBeginPeriod(UINT uPeriod);
UINT timeEndPeriod(UINT uPeriod);
// Calls pfnCallback(id, 0, dwUser, 0, 0) after uDelay ms, and with TIME_PERIODIC again and
// again at absolute deadlines on the monotonic clock (start + n * uDelay), so a late call
// never shifts the later ones. A delay of 0 counts as 1 ms. Deadlines missed by a whole
// period are dropped, not run back to back. The resolution is not used. The timer's id, or
// 0 when no timer thread can be started.
UINT timeSetEvent(UINT uDelay, UINT uResolution, LPTIMECALLBACK pfnCallback, DWORD_PTR dwUser, UINT fuEvent);
// Stops the timer and waits for a call in progress. Called from the timer's own callback it
// does not wait: the callback returning is the timer's last call. TIMERR_NOCANDO for an
// unknown id.
UINT timeKillEvent(UINT uTimerId);

// A calendar time: the Windows SYSTEMTIME fields.
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;     // 1-12
    WORD wDayOfWeek; // 0 Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
// A file time (seconds since 1970) in the local time zone (TZ as the C library reads it).
// FALSE when the time cannot be represented.
BOOL SecondsToLocalTime(int64_t nSeconds, SYSTEMTIME* pTime);
