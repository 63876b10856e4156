#include "Timing.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<DWORD> s_dwOffset{0};
}

DWORD GetTickCount()
{
    auto t = std::chrono::steady_clock::now().time_since_epoch();
    uint64_t nMs = (uint64_t)std::chrono::duration_cast<std::chrono::milliseconds>(t).count();
    return (DWORD)nMs + s_dwOffset.load(std::memory_order_relaxed);
}

void Sleep(DWORD dwMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

void SetTickCountOffset(DWORD dwOffset)
{
    s_dwOffset.store(dwOffset, std::memory_order_relaxed);
}
