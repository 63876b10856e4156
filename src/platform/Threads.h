// Threads.h — threads of the program: start, join with a time-out, self-suspend and
// resume with suspend counts, priorities.
// POSIX cannot stop another thread where it stands, so only a thread itself can suspend:
// it then sleeps until other threads have resumed it as often as it was suspended.
#pragma once
#include "platform/WinTypes.h"

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID pParam);

constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr DWORD STILL_ACTIVE = 259;

// Starts pfnStart(pParam) on a new thread (the stack size and flags are not used). The
// handle is signalled when the thread ends, so WaitForSingleObject joins it with a
// time-out; closing the handle lets the thread run on. *pThreadId (when given) receives
// the identifier GetCurrentThreadId gives inside the thread. Null when no thread starts.
HANDLE CreateThread(void* pSecurity, DWORD nStackSize, LPTHREAD_START_ROUTINE pfnStart, LPVOID pParam,
                    DWORD dwFlags, LPDWORD pThreadId);
// The pseudo-handle that means the calling thread; closing it does nothing.
HANDLE GetCurrentThread();
// A handle of its own to the same thread, for a thread handle or the pseudo-handle (then
// the calling thread, also one the platform did not start, such as the main thread).
// FALSE for any other handle.
BOOL DuplicateHandle(HANDLE hSource, HANDLE* phTarget);
// Suspends the calling thread when hThread stands for it, until its count is back at 0;
// returns the count before the call. (DWORD)-1 for another thread or a bad handle.
DWORD SuspendThread(HANDLE hThread);
// Lowers the suspend count and lets the thread run when it reaches 0. The count before
// the call (0: it was not suspended, nothing changes); (DWORD)-1 for a bad handle.
DWORD ResumeThread(HANDLE hThread);
// The priority is kept and answered by GetThreadPriority. Time-critical also asks the system
// for a larger share of the processor (a nice value of -10 for the thread), best effort:
// ordinary Linux processes are refused it and the thread keeps its share, the kept priority
// all the same. A lower priority gives a granted share back. FALSE only for a bad handle.
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
int GetThreadPriority(HANDLE hThread);
// STILL_ACTIVE while it runs, then its start routine's result.
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD pdwExitCode);
