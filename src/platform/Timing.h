// Timing.h — the millisecond clock and sleeps.
#pragma once
#include "WinTypes.h"

// Milliseconds on the monotonic clock, as a 32-bit count that wraps after 49.7 days:
// compare tick counts only by unsigned subtraction.
DWORD GetTickCount();
void Sleep(DWORD dwMilliseconds);
// Moves the tick count by a fixed amount, so tests can cross the wrap.
void SetTickCountOffset(DWORD dwOffset);
