// Random.h — the C run-time's random pair, as the engine's arithmetic expects it: a
// 15-bit result (0 to 32767) from the linear congruential step x = x * 214013 + 2531011,
// result (x >> 16) & 0x7FFF, seed 1 until CrtSrand. One state per thread: CrtSrand seeds
// the calling thread only, and every other thread starts at 1.
// The host's rand() has another range and must not be used by game code.
#pragma once
#include "platform/WinTypes.h"

constexpr int CRT_RAND_MAX = 0x7FFF;

// The calling thread's state. Constant-initialised, so the inline step below reads it with
// no guard: a flee or a wander draws hundreds of numbers in one update.
extern thread_local constinit uint32_t g_nCrtRandState;

inline int CrtRand()
{
    g_nCrtRandState = g_nCrtRandState * 214013u + 2531011u;
    return (int)((g_nCrtRandState >> 16) & 0x7FFF);
}
void CrtSrand(UINT nSeed);
