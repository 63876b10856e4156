// Threads: start and join with a time-out, self-suspension with suspend counts.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>

#include <atomic>
#include <thread>

#include "platform/Sync.h"
#include "platform/System.h"
#include "platform/Threads.h"
#include "platform/Timing.h"

namespace {

struct CShared {
    std::atomic<int> nStage{0};
    std::atomic<DWORD> nSuspendResult{0};
    std::atomic<DWORD> nId{0};
    HANDLE hRelease = nullptr;
};

DWORD SuspendTwice(LPVOID pParam)
{
    auto* pShared = static_cast<CShared*>(pParam);
    pShared->nId = GetCurrentThreadId();
    pShared->nStage = 1;
    pShared->nSuspendResult = SuspendThread(GetCurrentThread());
    pShared->nStage = 2;
    return 7;
}

DWORD WaitForRelease(LPVOID pParam)
{
    auto* pShared = static_cast<CShared*>(pParam);
    WaitForSingleObject(pShared->hRelease, INFINITE);
    return 3;
}

} // namespace

TEST(Threads, AThreadSuspendsItselfUntilResumedAsOftenAsSuspended)
{
    CShared shared;
    DWORD nId = 0;
    HANDLE hThread = CreateThread(nullptr, 0, SuspendTwice, &shared, 0, &nId);
    ASSERT_NE(hThread, nullptr);
    while (shared.nStage == 0)
        Sleep(1);
    EXPECT_EQ(shared.nId.load(), nId);
    // Resuming before it suspends is answered 0 and changes nothing; once suspended the
    // count is 1 and one resume lets it go.
    DWORD nPrevious = 0;
    while ((nPrevious = ResumeThread(hThread)) == 0)
        Sleep(1);
    EXPECT_EQ(nPrevious, 1u);
    EXPECT_EQ(WaitForSingleObject(hThread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(shared.nStage, 2);
    EXPECT_EQ(shared.nSuspendResult.load(), 0u);
    DWORD nCode = 0;
    EXPECT_TRUE(GetExitCodeThread(hThread, &nCode));
    EXPECT_EQ(nCode, 7u);
    EXPECT_EQ(ResumeThread(hThread), 0u);
    EXPECT_TRUE(CloseHandle(hThread));
}

TEST(Threads, JoinTimesOutWhileTheThreadRuns)
{
    CShared shared;
    shared.hRelease = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE hThread = CreateThread(nullptr, 0, WaitForRelease, &shared, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    EXPECT_EQ(WaitForSingleObject(hThread, 20), WAIT_TIMEOUT);
    DWORD nCode = 0;
    EXPECT_TRUE(GetExitCodeThread(hThread, &nCode));
    EXPECT_EQ(nCode, STILL_ACTIVE);
    // Another thread cannot be suspended where it stands.
    EXPECT_EQ(SuspendThread(hThread), (DWORD)-1);
    SetEvent(shared.hRelease);
    EXPECT_EQ(WaitForSingleObject(hThread, 5000), WAIT_OBJECT_0);
    HANDLE hCopy = nullptr;
    ASSERT_TRUE(DuplicateHandle(hThread, &hCopy));
    EXPECT_EQ(WaitForSingleObject(hCopy, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(hCopy));
    EXPECT_TRUE(CloseHandle(hThread));
    CloseHandle(shared.hRelease);
}

TEST(Threads, PseudoHandleStandsForTheCallerAndIsNeverClosed)
{
    HANDLE hSelf = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentThread(), &hSelf));
    EXPECT_EQ(WaitForSingleObject(hSelf, 0), WAIT_TIMEOUT); // the caller still runs
    EXPECT_EQ(WaitForSingleObject(GetCurrentThread(), 0), WAIT_FAILED);
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST));
    EXPECT_EQ(GetThreadPriority(hSelf), THREAD_PRIORITY_HIGHEST);
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));
    EXPECT_TRUE(CloseHandle(GetCurrentThread()));
    EXPECT_TRUE(CloseHandle(hSelf));
    EXPECT_EQ(ResumeThread(nullptr), (DWORD)-1);
}

namespace {

// The thread's nice value; 100 when it cannot be read.
int NiceOf(DWORD nThreadId)
{
    errno = 0;
    const int nNice = getpriority(PRIO_PROCESS, (id_t)nThreadId);
    return errno == 0 ? nNice : 100;
}

// Whether this process may raise a thread's weight, tried on a thread of its own.
bool MayRaiseWeight()
{
    bool bGranted = false;
    std::thread probe([&bGranted] {
        bGranted = setpriority(PRIO_PROCESS, (id_t)GetCurrentThreadId(), -10) == 0;
        setpriority(PRIO_PROCESS, (id_t)GetCurrentThreadId(), 0);
    });
    probe.join();
    return bGranted;
}

struct CScheduledWorker {
    HANDLE hRelease = CreateEventA(nullptr, TRUE, FALSE, nullptr);
};

DWORD ScheduledWorker(LPVOID pParam)
{
    WaitForSingleObject(static_cast<CScheduledWorker*>(pParam)->hRelease, INFINITE);
    return 0;
}

} // namespace

// The music thread is raised while a game is built: a larger share of the processor where the
// system grants one, the kept priority everywhere, and the thread's own share back afterwards.
TEST(Threads, TimeCriticalAsksALargerShareAndGivesItBack)
{
    const bool bMay = MayRaiseWeight();
    CScheduledWorker worker;
    DWORD nId = 0;
    HANDLE hThread = CreateThread(nullptr, 0, ScheduledWorker, &worker, 0, &nId);
    ASSERT_NE(hThread, nullptr);
    const int nBefore = NiceOf(nId);
    EXPECT_TRUE(SetThreadPriority(hThread, THREAD_PRIORITY_TIME_CRITICAL));
    EXPECT_EQ(GetThreadPriority(hThread), THREAD_PRIORITY_TIME_CRITICAL);
    EXPECT_EQ(NiceOf(nId), bMay ? -10 : nBefore);
    EXPECT_TRUE(SetThreadPriority(hThread, THREAD_PRIORITY_HIGHEST));
    EXPECT_EQ(GetThreadPriority(hThread), THREAD_PRIORITY_HIGHEST);
    EXPECT_EQ(NiceOf(nId), nBefore);
    SetEvent(worker.hRelease);
    EXPECT_EQ(WaitForSingleObject(hThread, 5000), WAIT_OBJECT_0);
    // An ended thread has no system thread left: its priority is only kept.
    EXPECT_TRUE(SetThreadPriority(hThread, THREAD_PRIORITY_TIME_CRITICAL));
    EXPECT_EQ(GetThreadPriority(hThread), THREAD_PRIORITY_TIME_CRITICAL);
    CloseHandle(hThread);
    CloseHandle(worker.hRelease);
}
