// Events and named mutexes: reset rules, time-outs, and the single-copy lock the program
// entry takes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/Sync.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Lock files go to a folder of the test's own while the object lives.
class CLockFolder {
public:
    CLockFolder() { setenv("VKR2_LOCK_DIR", m_folder.Path().c_str(), 1); }
    ~CLockFolder() { unsetenv("VKR2_LOCK_DIR"); }
    const fs::path& Path() const { return m_folder.Path(); }

private:
    CTempFolder m_folder;
};

} // namespace

TEST(Sync, EventsFollowTheirResetRule)
{
    struct Case {
        const char* pszName;
        BOOL bManualReset;
        BOOL bInitialState;
        DWORD dwFirst, dwSecond; // two waits after the start (and again after SetEvent)
    };
    const Case aCases[] = {
        {"manual, unsignalled", TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {"manual, signalled", TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
        {"auto, unsignalled", FALSE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {"auto, signalled", FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        HANDLE h = CreateEventA(nullptr, c.bManualReset, c.bInitialState, "test");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(WaitForSingleObject(h, 0), c.dwFirst);
        EXPECT_EQ(WaitForSingleObject(h, 5), c.dwSecond);
        EXPECT_TRUE(SetEvent(h));
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(h, 0), c.bManualReset ? WAIT_OBJECT_0 : WAIT_TIMEOUT);
        EXPECT_TRUE(ResetEvent(h));
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
        EXPECT_TRUE(CloseHandle(h));
    }
}

TEST(Sync, ManualEventReleasesEveryWaiter)
{
    HANDLE h = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::vector<std::thread> aThreads;
    std::vector<DWORD> aResults(4, WAIT_FAILED);
    for (size_t i = 0; i < aResults.size(); ++i)
        aThreads.emplace_back([h, &aResults, i] { aResults[i] = WaitForSingleObject(h, INFINITE); });
    SetEvent(h);
    for (std::thread& thread : aThreads)
        thread.join();
    for (DWORD dwResult : aResults)
        EXPECT_EQ(dwResult, WAIT_OBJECT_0);
    CloseHandle(h);
}

TEST(Sync, SemaphoreCountsUpToItsMaximum)
{
    HANDLE h = CreateSemaphoreA(nullptr, 0, 1, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
    LONG nPrevious = -1;
    EXPECT_TRUE(ReleaseSemaphore(h, 1, &nPrevious));
    EXPECT_EQ(nPrevious, 0);
    // A second release while the count is at its maximum collapses into the first.
    EXPECT_FALSE(ReleaseSemaphore(h, 1, &nPrevious));
    EXPECT_EQ(nPrevious, 1);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
    EXPECT_FALSE(ReleaseSemaphore(h, 0, nullptr));
    DWORD dwResult = WAIT_FAILED;
    std::thread waiter([h, &dwResult] { dwResult = WaitForSingleObject(h, INFINITE); });
    EXPECT_TRUE(ReleaseSemaphore(h, 1, nullptr));
    waiter.join();
    EXPECT_EQ(dwResult, WAIT_OBJECT_0);
    EXPECT_FALSE(SetEvent(h));
    EXPECT_EQ(CreateSemaphoreA(nullptr, 2, 1, nullptr), nullptr);
    CloseHandle(h);
}

TEST(Sync, RefusesHandlesOfTheWrongKind)
{
    CLockFolder locks;
    HANDLE hMutex = CreateMutexA(nullptr, FALSE, "Kind");
    ASSERT_NE(hMutex, nullptr);
    EXPECT_FALSE(SetEvent(hMutex));
    EXPECT_FALSE(ResetEvent(hMutex));
    HANDLE hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    EXPECT_FALSE(ReleaseMutex(hEvent));
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    CloseHandle(hEvent);
    CloseHandle(hMutex);
}

TEST(Sync, NamedMutexAdmitsOneHolder)
{
    CLockFolder locks;
    HANDLE hFirst = CreateMutexA(nullptr, FALSE, "Global\\Velkara2");
    ASSERT_NE(hFirst, nullptr);
    EXPECT_EQ(WaitForSingleObject(hFirst, 0), WAIT_OBJECT_0);

    // A second copy of the program opens the same name and must find it taken.
    HANDLE hSecond = CreateMutexA(nullptr, FALSE, "Global\\Velkara2");
    ASSERT_NE(hSecond, nullptr);
    EXPECT_EQ(WaitForSingleObject(hSecond, 0), WAIT_TIMEOUT);
    HANDLE hOther = CreateMutexA(nullptr, FALSE, "Velkara2-other");
    EXPECT_EQ(WaitForSingleObject(hOther, 0), WAIT_OBJECT_0);
    CloseHandle(hOther);

    // Closing the holder frees the name, even without a release.
    EXPECT_TRUE(CloseHandle(hFirst));
    EXPECT_EQ(WaitForSingleObject(hSecond, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(hSecond));
    EXPECT_FALSE(ReleaseMutex(hSecond));
    HANDLE hThird = CreateMutexA(nullptr, TRUE, "Global\\Velkara2");
    EXPECT_EQ(WaitForSingleObject(hSecond, 0), WAIT_TIMEOUT);
    CloseHandle(hThird);
    CloseHandle(hSecond);

    EXPECT_EQ(CreateMutexA(nullptr, FALSE, ""), nullptr);
    EXPECT_EQ(CreateMutexA(nullptr, FALSE, nullptr), nullptr);
}

TEST(Sync, MutexNamesStayInTheLockFolder)
{
    CLockFolder locks;
    HANDLE h = CreateMutexA(nullptr, FALSE, "..\\..\\etc/escape");
    ASSERT_NE(h, nullptr);
    std::vector<fs::path> aFiles;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(locks.Path()))
        aFiles.push_back(entry.path());
    ASSERT_EQ(aFiles.size(), 1u);
    EXPECT_EQ(aFiles[0].parent_path(), locks.Path());
    // The file a message names is the one the lock is on; a buffer too small gets nothing.
    char szPath[1024];
    EXPECT_EQ(GetMutexLockFileA("..\\..\\etc/escape", szPath, sizeof(szPath)), aFiles[0].string().size());
    EXPECT_EQ(fs::path(szPath), aFiles[0]);
    EXPECT_EQ(GetMutexLockFileA("..\\..\\etc/escape", szPath, 4), 0u);
    EXPECT_STREQ(szPath, "");
    CloseHandle(h);
}

TEST(Sync, AnotherUserTakesTheLockThatOneUserLeft)
{
    CLockFolder locks;
    chmod(locks.Path().c_str(), 01777); // a shared temporary folder
    mode_t nOldMask = umask(022);
    HANDLE hFirst = CreateMutexA(nullptr, FALSE, "Global\\Velkara2");
    umask(nOldMask);
    ASSERT_NE(hFirst, nullptr);
    ASSERT_EQ(WaitForSingleObject(hFirst, 0), WAIT_OBJECT_0);
    auto waitAsOtherUser = [] {
        HANDLE h = CreateMutexA(nullptr, FALSE, "Global\\Velkara2");
        if (h == nullptr)
            return 100;
        DWORD dwResult = WaitForSingleObject(h, 0);
        CloseHandle(h);
        return dwResult == WAIT_OBJECT_0 ? 0 : dwResult == WAIT_TIMEOUT ? 1 : 101;
    };
    // Held: the other user's copy is turned away as one of the same user would be.
    EXPECT_EQ(RunAsOtherUser(waitAsOtherUser), 1);
    CloseHandle(hFirst);
    EXPECT_EQ(RunAsOtherUser(waitAsOtherUser), 0);
    // A file that only its owner may write (as older lock files are) still locks.
    const fs::path file = locks.Path() / "Global_Velkara2.lock";
    ASSERT_TRUE(fs::exists(file));
    chmod(file.c_str(), 0644);
    EXPECT_EQ(RunAsOtherUser(waitAsOtherUser), 0);
}
