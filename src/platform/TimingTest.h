// TimingTest.h — test hooks of the multimedia timers: timers that tick only when the test
// says so, on the test's own thread. Only tests include this header.
#pragma once
#include <cstdint>

#include "platform/WinTypes.h"

// TRUE: timers set from now on get no thread; TimingTickByHand calls them. FALSE: later
// timers run on their own threads again (hand timers already set stay by hand).
void TimingUseHandTicks(BOOL bByHand);
// Calls every live hand timer's callback once, in the order they were set; a one-shot timer
// then ends. A timer killed by an earlier callback of the same round is not called. The
// number of callbacks made.
int TimingTickByHand();
// Hand timers alive now.
int TimingHandTimers();
// The delay (for a periodic timer its period) in milliseconds of a live timer, by hand or
// not, as set (0 given counts as 1); 0 for an id that names no live timer.
UINT TimingTimerDelay(UINT uTimerId);

// The grid of a periodic timer: after the call of deadline nTick (start + nTick periods), when
// nPeriodsPassed whole periods have passed since the start, the deadline waited for next.
// Deadlines already past are dropped, never made up in a burst.
uint64_t TimingNextGridTick(uint64_t nTick, uint64_t nPeriodsPassed);

// TRUE: GetTickCount answers a clock that stands at dwStart and moves only by
// TimingAdvanceHandClock, so timeouts run without waiting. FALSE: the real clock again.
void TimingUseHandClock(BOOL bByHand, DWORD dwStart = 0);
void TimingAdvanceHandClock(DWORD dwMilliseconds);
// TRUE: Sleep and SleepEx on the calling thread only, while the hand clock is in use, move it
// on by their time and return at once, so a wait loop runs through without sleeping and the
// clock tells how long it would have slept. Other threads keep sleeping for real.
void TimingSleepsAdvanceHandClock(BOOL bAdvance);
