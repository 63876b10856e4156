/*
 * Provides Windows-style events, semaphores and named mutexes behind opaque handles. Each handle
 * made here is a CKernelObject pointer: WaitForSingleObject goes through its virtual Wait, and the
 * type-specific calls use dynamic_cast to refuse an object of another kind. Events and semaphores
 * live in this process, built on a mutex and a condition variable, and their names are ignored.
 * Named mutexes are advisory locks on files, so they also work between processes. CloseHandle
 * deletes the object, so no thread may still be waiting on it.
 */
#include "platform/Sync.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/CKernelObject.h"
#include "platform/Log.h"
#include "platform/Threads.h"

// The answer for kinds of object that do not override Wait.
DWORD CKernelObject::Wait(DWORD /*dwMilliseconds*/)
{
    return WAIT_FAILED;
}

namespace {

// A wait of 0 ms only looks: the many polls of an idle frame loop never enter the kernel.
template <class F> bool WaitFor(std::condition_variable& cond, std::unique_lock<std::mutex>& lock, DWORD dwMilliseconds,
                                F ready)
{
    if (dwMilliseconds == 0)
        return ready();
    return cond.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), ready);
}

class CEventObject : public CKernelObject {
public:
    CEventObject(bool bManualReset, bool bSignalled) : m_bManualReset(bManualReset), m_bSignalled(bSignalled) {}

    DWORD Wait(DWORD dwMilliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto ready = [this] { return m_bSignalled; };
        // INFINITE needs its own branch: taken as a number of milliseconds it would run out after
        // about 49 days.
        if (dwMilliseconds == INFINITE)
            m_cond.wait(lock, ready);
        else if (!WaitFor(m_cond, lock, dwMilliseconds, ready))
            return WAIT_TIMEOUT;
        // Cleared under the same lock that saw it set, so one signal of an auto-reset event
        // releases one waiter. A manual-reset event stays set until Reset.
        if (!m_bManualReset)
            m_bSignalled = false;
        return WAIT_OBJECT_0;
    }

    void Set()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Signals are not counted: two calls of Set before a wait on an auto-reset event
            // release a single waiter.
            m_bSignalled = true;
            if (m_bManualReset)
                m_cond.notify_all();
            else
                m_cond.notify_one();
        }
        // Called after the lock is released, so the callback may itself use this event without
        // deadlock. It runs on the thread that called Set, even when the event was already
        // signalled.
        if (void (*pfnWake)() = m_pfnWaker.load())
            pfnWake();
    }

    void SetWaker(void (*pfnWake)()) { m_pfnWaker = pfnWake; }

    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bSignalled = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_bManualReset;
    bool m_bSignalled;
    std::atomic<void (*)()> m_pfnWaker{nullptr};
};

class CSemaphoreObject : public CKernelObject {
public:
    CSemaphoreObject(LONG nInitial, LONG nMaximum) : m_nCount(nInitial), m_nMaximum(nMaximum) {}

    DWORD Wait(DWORD dwMilliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto ready = [this] { return m_nCount > 0; };
        if (dwMilliseconds == INFINITE)
            m_cond.wait(lock, ready);
        else if (!WaitFor(m_cond, lock, dwMilliseconds, ready))
            return WAIT_TIMEOUT;
        --m_nCount;
        return WAIT_OBJECT_0;
    }

    BOOL Release(LONG nCount, LONG* pnPrevious)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The old count is reported even when the release is then refused.
        if (pnPrevious != nullptr)
            *pnPrevious = m_nCount;
        // Written as a subtraction so that the sum cannot overflow. With a count of 3 and a
        // maximum of 5, releasing 2 is accepted; releasing 3 is refused and adds nothing.
        if (nCount <= 0 || nCount > m_nMaximum - m_nCount)
            return FALSE;
        m_nCount += nCount;
        // Several units may arrive at once, so all waiters wake; each checks the count again under
        // the lock, and those that find 0 go on waiting.
        m_cond.notify_all();
        return TRUE;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    LONG m_nCount;
    LONG m_nMaximum;
};

// A named mutex held as an exclusive flock on an open file. Ownership belongs to the handle, not
// to a thread, and the system drops the lock when the process ends, so a crash leaves nothing
// locked.
class CMutexObject : public CKernelObject {
public:
    explicit CMutexObject(int fd) : m_fd(fd) {}
    // Closing the descriptor also gives up a lock that is still held.
    ~CMutexObject() override { close(m_fd); }

    DWORD Wait(DWORD dwMilliseconds) override
    {
        // Waits do not nest: a handle that already owns the lock succeeds at once, and one Release
        // frees it however many waits came before.
        if (m_bOwned)
            return WAIT_OBJECT_0;
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
        for (;;) {
            // flock ties the lock to the opened file, so two handles to the same name exclude each
            // other even within one process. It has no timeout of its own, hence the non-blocking
            // tries with a 1 ms sleep between them.
            if (flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                m_bOwned = true;
                return WAIT_OBJECT_0;
            }
            // Tested after the attempt, so a wait of 0 still tries once.
            if (dwMilliseconds != INFINITE && std::chrono::steady_clock::now() >= tEnd)
                return WAIT_TIMEOUT;
            usleep(1000);
        }
    }

    BOOL Release()
    {
        if (!m_bOwned)
            return FALSE;
        flock(m_fd, LOCK_UN);
        m_bOwned = false;
        return TRUE;
    }

private:
    int m_fd;
    bool m_bOwned = false;
};

// Maps a mutex name to its lock file; the folder is VKR2_LOCK_DIR, else TMPDIR, else /tmp.
// Programs meet on the same lock only when they arrive at the same folder.
std::string LockFilePath(LPCSTR pszName)
{
    std::string sDirectory;
    if (const char* pszDir = getenv("VKR2_LOCK_DIR"); pszDir != nullptr && *pszDir)
        sDirectory = pszDir;
    else if (const char* pszTmp = getenv("TMPDIR"); pszTmp != nullptr && *pszTmp)
        sDirectory = pszTmp;
    else
        sDirectory = "/tmp";
    // Only plain characters reach the file name, so a name cannot leave the lock folder.
    std::string sFile;
    for (const char* p = pszName; *p; ++p) {
        char ch = *p;
        // Letters, digits and the hyphen stay and the rest become underscores: "My App/1" gives
        // My_App_1.lock.
        bool bPlain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-';
        sFile += bPlain ? ch : '_';
    }
    return sDirectory + "/" + sFile + ".lock";
}

// The lock file outlives its holder and is shared by every user of the machine: one that is
// there is opened as it is (read-only when it cannot be written: the lock needs no write),
// a new one is opened to every user. Links are not followed, so no one can point the name
// at another file.
int OpenLockFile(const std::string& sPath)
{
    for (;;) {
        int fd = open(sPath.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == EACCES)
            fd = open(sPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // Only a missing file leads on to creating one; other errors go back to the caller with
        // errno intact for its log line.
        if (fd >= 0 || errno != ENOENT)
            return fd;
        // O_EXCL makes sure that the fchmod below touches only a file created here.
        fd = open(sPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fchmod(fd, 0666); // past the creator's umask
            return fd;
        }
        // EEXIST means another process created the file between the two opens, so the loop starts
        // over and opens that one.
        if (errno != EEXIST)
            return -1;
    }
}

} // namespace

BOOL CloseHandle(HANDLE h)
{
    // The current-thread handle is not an object to delete, so closing it succeeds and does
    // nothing.
    if (h == GetCurrentThread())
        return TRUE;
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return FALSE;
    delete static_cast<CKernelObject*>(h);
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE h, DWORD dwMilliseconds)
{
    // A thread waiting for its own end would wait for ever.
    if (h == nullptr || h == INVALID_HANDLE_VALUE || h == GetCurrentThread())
        return WAIT_FAILED;
    return static_cast<CKernelObject*>(h)->Wait(dwMilliseconds);
}

HANDLE CreateEventA(void* /*pSecurity*/, BOOL bManualReset, BOOL bInitialState, LPCSTR /*pszName*/)
{
    // Converted to the base pointer before it becomes an untyped handle, because every user casts
    // the handle back to CKernelObject.
    return static_cast<CKernelObject*>(new CEventObject(bManualReset != FALSE, bInitialState != FALSE));
}

BOOL SetEvent(HANDLE h)
{
    auto* pEvent = dynamic_cast<CEventObject*>(static_cast<CKernelObject*>(h));
    if (pEvent == nullptr)
        return FALSE;
    pEvent->Set();
    return TRUE;
}

BOOL ResetEvent(HANDLE h)
{
    auto* pEvent = dynamic_cast<CEventObject*>(static_cast<CKernelObject*>(h));
    if (pEvent == nullptr)
        return FALSE;
    pEvent->Reset();
    return TRUE;
}

HANDLE CreateSemaphoreA(void* /*pSecurity*/, LONG nInitial, LONG nMaximum, LPCSTR /*pszName*/)
{
    if (nMaximum <= 0 || nInitial < 0 || nInitial > nMaximum)
        return nullptr;
    return static_cast<CKernelObject*>(new CSemaphoreObject(nInitial, nMaximum));
}

BOOL ReleaseSemaphore(HANDLE h, LONG nCount, LONG* pnPrevious)
{
    auto* pSemaphore = dynamic_cast<CSemaphoreObject*>(static_cast<CKernelObject*>(h));
    return pSemaphore ? pSemaphore->Release(nCount, pnPrevious) : FALSE;
}

HANDLE CreateMutexA(void* /*pSecurity*/, BOOL bInitialOwner, LPCSTR pszName)
{
    // The lock is a file named after the mutex, so an unnamed one cannot be made.
    if (pszName == nullptr || *pszName == '\0')
        return nullptr;
    std::string sPath = LockFilePath(pszName);
    int fd = OpenLockFile(sPath);
    if (fd < 0) {
        LogPrintf("The lock file %s cannot be opened: %s\n", sPath.c_str(), strerror(errno));
        return nullptr;
    }
    auto* pMutex = new CMutexObject(fd);
    // The result is not checked: the handle is returned even when another holder has the lock. A
    // WaitForSingleObject of 0 ms tells whether it is owned.
    if (bInitialOwner)
        pMutex->Wait(0);
    return static_cast<CKernelObject*>(pMutex);
}

DWORD GetMutexLockFileA(LPCSTR pszName, LPSTR pBuffer, DWORD nSize)
{
    if (pszName == nullptr || *pszName == '\0' || pBuffer == nullptr || nSize == 0)
        return 0;
    std::string sPath = LockFilePath(pszName);
    // The terminator needs room too: a path of 20 characters takes a buffer of 21. A path that
    // does not fit gives an empty string and 0, never a cut path.
    if (sPath.size() >= nSize) {
        *pBuffer = '\0';
        return 0;
    }
    memcpy(pBuffer, sPath.c_str(), sPath.size() + 1);
    return (DWORD)sPath.size();
}

BOOL ReleaseMutex(HANDLE h)
{
    auto* pMutex = dynamic_cast<CMutexObject*>(static_cast<CKernelObject*>(h));
    return pMutex ? pMutex->Release() : FALSE;
}

BOOL SetEventWaker(HANDLE h, void (*pfnWake)())
{
    auto* pEvent = dynamic_cast<CEventObject*>(static_cast<CKernelObject*>(h));
    if (pEvent == nullptr)
        return FALSE;
    // Replaces any earlier callback; null removes it.
    pEvent->SetWaker(pfnWake);
    return TRUE;
}
