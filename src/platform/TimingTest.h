// TimingTest.h — test hooks of the multimedia timers: timers that tick only when the test
// says so, on the test's own thread. Only tests include this header.
#pragma once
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
// TRUE: GetTickCount answers a clock that stands at dwStart and moves only by
// TimingAdvanceHandClock, so timeouts run without waiting. FALSE: the real clock again.
void TimingUseHandClock(BOOL bByHand, DWORD dwStart = 0);
void TimingAdvanceHandClock(DWORD dwMilliseconds);
