// CCriticalSection.h — a recursive lock: the owning thread may take it again.
#pragma once
#include <mutex>
#include "platform/WinTypes.h"

class CCriticalSection {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // Waits without time-out. Always TRUE.
    BOOL Lock();
    BOOL Unlock();
    // FALSE at once when another thread holds it.
    BOOL TryLock();

private:
    std::recursive_mutex m_mutex;
};
