// Each thread has one shared state record: its handles point at it, and the thread itself
// finds it through a thread-local pointer. A started thread is detached at once; its end is
// a flag under the record's lock, which handles wait on, so a join can time out.
#include "platform/Threads.h"

#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/CKernelObject.h"
#include "platform/Sync.h"
#include "platform/System.h"

namespace {

struct CThreadState {
    std::mutex mutex;
    std::condition_variable cond;
    DWORD nSuspendCount = 0;
    bool bStarted = false;
    bool bEnded = false;
    DWORD dwExitCode = STILL_ACTIVE;
    DWORD dwThreadId = 0;
    int nPriority = THREAD_PRIORITY_NORMAL;
    bool bOurs = false;   // started by CreateThread, whose end is marked in bEnded
    bool bRaised = false; // the system granted the raised scheduling weight
    int nSavedNice = 0;   // the weight before it
};

thread_local std::shared_ptr<CThreadState> t_pSelf;

const HANDLE THREADS_PSEUDO_HANDLE = (HANDLE)(intptr_t)-2;
constexpr int THREADS_RAISED_NICE = -10; // the scheduling weight of a time-critical thread

class CThreadObject : public CKernelObject {
public:
    explicit CThreadObject(std::shared_ptr<CThreadState> pState) : m_pState(std::move(pState)) {}

    DWORD Wait(DWORD dwMilliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_pState->mutex);
        auto ended = [this] { return m_pState->bEnded; };
        if (dwMilliseconds == INFINITE)
            m_pState->cond.wait(lock, ended);
        else if (!m_pState->cond.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), ended))
            return WAIT_TIMEOUT;
        return WAIT_OBJECT_0;
    }

    const std::shared_ptr<CThreadState>& State() const { return m_pState; }

private:
    std::shared_ptr<CThreadState> m_pState;
};

std::shared_ptr<CThreadState> Self()
{
    if (!t_pSelf) {
        t_pSelf = std::make_shared<CThreadState>();
        t_pSelf->bStarted = true;
        t_pSelf->dwThreadId = GetCurrentThreadId();
    }
    return t_pSelf;
}

std::shared_ptr<CThreadState> StateOf(HANDLE h)
{
    if (h == THREADS_PSEUDO_HANDLE)
        return Self();
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return nullptr;
    auto* pThread = dynamic_cast<CThreadObject*>(static_cast<CKernelObject*>(h));
    return pThread ? pThread->State() : nullptr;
}

} // namespace

HANDLE CreateThread(void* /*pSecurity*/, DWORD /*nStackSize*/, LPTHREAD_START_ROUTINE pfnStart, LPVOID pParam,
                    DWORD /*dwFlags*/, LPDWORD pThreadId)
{
    if (pfnStart == nullptr)
        return nullptr;
    auto pState = std::make_shared<CThreadState>();
    try {
        std::thread thread([pState, pfnStart, pParam] {
            t_pSelf = pState;
            {
                std::lock_guard<std::mutex> lock(pState->mutex);
                pState->dwThreadId = GetCurrentThreadId();
                pState->bOurs = true;
                pState->bStarted = true;
            }
            pState->cond.notify_all();
            DWORD dwResult = pfnStart(pParam);
            {
                std::lock_guard<std::mutex> lock(pState->mutex);
                pState->dwExitCode = dwResult;
                pState->bEnded = true;
            }
            pState->cond.notify_all();
            t_pSelf.reset();
        });
        thread.detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    // The identifier exists only once the thread runs.
    std::unique_lock<std::mutex> lock(pState->mutex);
    pState->cond.wait(lock, [&pState] { return pState->bStarted; });
    if (pThreadId != nullptr)
        *pThreadId = pState->dwThreadId;
    return static_cast<CKernelObject*>(new CThreadObject(pState));
}

HANDLE GetCurrentThread()
{
    return THREADS_PSEUDO_HANDLE;
}

BOOL DuplicateHandle(HANDLE hSource, HANDLE* phTarget)
{
    std::shared_ptr<CThreadState> pState = StateOf(hSource);
    if (pState == nullptr || phTarget == nullptr)
        return FALSE;
    *phTarget = static_cast<CKernelObject*>(new CThreadObject(pState));
    return TRUE;
}

DWORD SuspendThread(HANDLE hThread)
{
    std::shared_ptr<CThreadState> pState = StateOf(hThread);
    if (pState == nullptr || pState != t_pSelf)
        return (DWORD)-1;
    std::unique_lock<std::mutex> lock(pState->mutex);
    DWORD nPrevious = pState->nSuspendCount++;
    pState->cond.wait(lock, [&pState] { return pState->nSuspendCount == 0; });
    return nPrevious;
}

DWORD ResumeThread(HANDLE hThread)
{
    std::shared_ptr<CThreadState> pState = StateOf(hThread);
    if (pState == nullptr)
        return (DWORD)-1;
    std::lock_guard<std::mutex> lock(pState->mutex);
    DWORD nPrevious = pState->nSuspendCount;
    if (nPrevious > 0 && --pState->nSuspendCount == 0)
        pState->cond.notify_all();
    return nPrevious;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority)
{
    std::shared_ptr<CThreadState> pState = StateOf(hThread);
    if (pState == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(pState->mutex);
    pState->nPriority = nPriority;
    // A thread that has ended under this lock no longer has a system thread to schedule; one
    // of ours that has not cannot end before the lock is given back. Of a thread we did not
    // start nothing tells the end, so only that thread itself changes its schedule.
    if (!pState->bStarted || pState->bEnded || (!pState->bOurs && pState != t_pSelf))
        return TRUE;
    // A weight rather than a real-time schedule: the update thread is kept time-critical for
    // the whole run, and a busy real-time thread would starve everything else on its core.
    const id_t nThread = (id_t)pState->dwThreadId;
    if (nPriority >= THREAD_PRIORITY_TIME_CRITICAL && !pState->bRaised) {
        errno = 0;
        const int nNice = getpriority(PRIO_PROCESS, nThread);
        if (errno == 0 && nNice > THREADS_RAISED_NICE) {
            pState->nSavedNice = nNice;
            pState->bRaised = setpriority(PRIO_PROCESS, nThread, THREADS_RAISED_NICE) == 0;
        }
    } else if (nPriority < THREAD_PRIORITY_TIME_CRITICAL && pState->bRaised) {
        // Going back to a lower weight is always allowed.
        setpriority(PRIO_PROCESS, nThread, pState->nSavedNice);
        pState->bRaised = false;
    }
    return TRUE;
}

int GetThreadPriority(HANDLE hThread)
{
    std::shared_ptr<CThreadState> pState = StateOf(hThread);
    if (pState == nullptr)
        return THREAD_PRIORITY_NORMAL;
    std::lock_guard<std::mutex> lock(pState->mutex);
    return pState->nPriority;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD pdwExitCode)
{
    std::shared_ptr<CThreadState> pState = StateOf(hThread);
    if (pState == nullptr || pdwExitCode == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(pState->mutex);
    *pdwExitCode = pState->dwExitCode;
    return TRUE;
}
