#include "platform/Random.h"

// Each thread draws its own sequence, so the update thread's rolls never depend on how many
// numbers the drawing thread took; a new thread starts at seed 1, as the C run-time's did.
thread_local constinit uint32_t g_nCrtRandState = 1;

void CrtSrand(UINT nSeed)
{
    g_nCrtRandState = nSeed;
}
