// Random.h — the C run-time's random pair, as the engine's arithmetic expects it: a
// 15-bit result (0 to 32767) from the linear congruential step x = x * 214013 + 2531011,
// result (x >> 16) & 0x7FFF, seed 1 until CrtSrand. One state per thread: CrtSrand seeds
// the calling thread only, and every other thread starts at 1.
// The host's rand() has another range and must not be used by game code.
#pragma once
#include "platform/WinTypes.h"

constexpr int CRT_RAND_MAX = 0x7FFF;

int CrtRand();
void CrtSrand(UINT nSeed);
