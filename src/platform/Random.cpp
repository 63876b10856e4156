#include "platform/Random.h"

#include <atomic>

namespace {
std::atomic<uint32_t> s_nState{1};
}

int CrtRand()
{
    uint32_t nOld = s_nState.load(std::memory_order_relaxed);
    uint32_t nNew;
    do {
        nNew = nOld * 214013u + 2531011u;
    } while (!s_nState.compare_exchange_weak(nOld, nNew, std::memory_order_relaxed));
    return (int)((nNew >> 16) & 0x7FFF);
}

void CrtSrand(UINT nSeed)
{
    s_nState.store(nSeed, std::memory_order_relaxed);
}
