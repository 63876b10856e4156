// CCriticalSectionGuard.h — holds a CCriticalSection for the life of a scope, so that a
// function with several returns cannot leave the lock taken on one of them.
#pragma once
#include "platform/CCriticalSection.h"

class CCriticalSectionGuard {
public:
    // Waits for the lock without time-out; the destructor gives it back.
    explicit CCriticalSectionGuard(CCriticalSection& cs) : m_cs(cs) { m_cs.Lock(); }
    ~CCriticalSectionGuard() { m_cs.Unlock(); }
    CCriticalSectionGuard(const CCriticalSectionGuard&) = delete;
    CCriticalSectionGuard& operator=(const CCriticalSectionGuard&) = delete;

private:
    CCriticalSection& m_cs;
};
