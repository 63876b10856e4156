#include "platform/Random.h"

namespace {
// Each thread draws its own sequence, so the update thread's rolls never depend on how many
// numbers the drawing thread took; a new thread starts at seed 1, as the C run-time's did.
thread_local uint32_t t_nState = 1;
}

int CrtRand()
{
    t_nState = t_nState * 214013u + 2531011u;
    return (int)((t_nState >> 16) & 0x7FFF);
}

void CrtSrand(UINT nSeed)
{
    t_nState = nSeed;
}
