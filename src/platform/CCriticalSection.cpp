/*
 * Forwards each call to the recursive mutex; every Lock needs its own Unlock.
 */
#include "platform/CCriticalSection.h"

BOOL CCriticalSection::Lock()
{
    m_mutex.lock();
    return TRUE;
}

BOOL CCriticalSection::Unlock()
{
    m_mutex.unlock();
    return TRUE;
}

BOOL CCriticalSection::TryLock()
{
    return m_mutex.try_lock() ? TRUE : FALSE;
}
