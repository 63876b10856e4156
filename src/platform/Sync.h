// Sync.h — kernel objects that threads wait on: events, semaphores and named mutexes.
#pragma once
#include "platform/WinTypes.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Frees any handle of the platform layer. FALSE for a null or invalid handle.
BOOL CloseHandle(HANDLE h);
// Waits until the object is signalled or the time runs out.
DWORD WaitForSingleObject(HANDLE h, DWORD dwMilliseconds);

// An event; the name is kept for the logs only (events are not shared between processes).
HANDLE CreateEventA(void* pSecurity, BOOL bManualReset, BOOL bInitialState, LPCSTR pszName);
BOOL SetEvent(HANDLE h);
BOOL ResetEvent(HANDLE h);

// A counting semaphore local to the process: a wait takes one count or waits for one;
// ReleaseSemaphore adds nCount, FALSE (nothing added) when that would pass nMaximum.
// *pnPrevious (when given) receives the count before the release.
HANDLE CreateSemaphoreA(void* pSecurity, LONG nInitial, LONG nMaximum, LPCSTR pszName);
BOOL ReleaseSemaphore(HANDLE h, LONG nCount, LONG* pnPrevious);

// A named mutex shared between processes of this machine: an advisory lock on a lock file.
// A wait with time-out 0 takes the lock or answers WAIT_TIMEOUT when another handle holds
// it; closing the handle frees it. The lock files lie in the folder named by the
// environment variable VKR2_LOCK_DIR, else in the system's temporary folder, so that
// parallel tests can each run their own "single" copy. Any user can take a lock whose file
// another user left. Null, with a log line, when the lock file cannot be opened or made.
HANDLE CreateMutexA(void* pSecurity, BOOL bInitialOwner, LPCSTR pszName);
// The lock file behind the named mutex, for a message that names it: the characters copied
// without the terminator, 0 (and "") for no name or too small a buffer.
DWORD GetMutexLockFileA(LPCSTR pszName, LPSTR pBuffer, DWORD nSize);
BOOL ReleaseMutex(HANDLE h);
