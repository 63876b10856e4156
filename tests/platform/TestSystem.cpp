// Starting a program without waiting (the path is the whole program, never a command line),
// keeping the process to its first processor, and blocks of memory from the system.
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/System.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(System, WinExecStartsTheProgramAsItIsNamed)
{
    CTempFolder folder;
    const fs::path script = folder.Path() / "with blank.sh";
    const fs::path mark = folder.Path() / "started";
    std::ofstream(script) << "#!/bin/sh\necho \"$0\" > '" << mark.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    EXPECT_GT(WinExec(script.c_str(), 1), 31u);
    // As long as a loaded machine needs to start the shell, within a bound.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(mark) && std::chrono::steady_clock::now() < tEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(fs::exists(mark));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(mark);
    std::string sArgument;
    std::getline(in, sArgument);
    EXPECT_EQ(sArgument, script.string());

    EXPECT_EQ(WinExec((folder.Path() / "missing").c_str(), 1), 2u);
    EXPECT_EQ(WinExec("", 1), 2u);
}

namespace {

std::vector<int> AllowedProcessors(pid_t nThread)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> aProcessors;
    if (sched_getaffinity(nThread, sizeof(set), &set) == 0)
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &set))
                aProcessors.push_back(i);
    return aProcessors;
}

} // namespace

namespace {

// The check in a process of its own, given the last two of the processors it had: 0 when the
// mask of its first takes it and an earlier thread to that one processor, and a mask of the
// second then names none and changes nothing.
int CheckFirstProcessor(const std::vector<int>& aGiven)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(aGiven[aGiven.size() - 2], &set);
    CPU_SET(aGiven.back(), &set);
    if (sched_setaffinity(0, sizeof(set), &set) != 0)
        return 10;
    std::atomic<pid_t> nEarlier{0};
    std::atomic<bool> bEnd{false};
    std::thread earlier([&] {
        nEarlier = (pid_t)gettid();
        while (!bEnd)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (nEarlier == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int nCode = 0;
    const std::vector<int> aFirst{aGiven[aGiven.size() - 2]};
    if (!SetProcessAffinityMask(1))
        nCode = 11;
    else if (AllowedProcessors(0) != aFirst)
        nCode = 12;
    else if (AllowedProcessors(nEarlier) != aFirst)
        nCode = 13;
    else if (SetProcessAffinityMask(2) || AllowedProcessors(0) != aFirst)
        nCode = 14;
    bEnd = true;
    earlier.join();
    return nCode;
}

} // namespace

// The first processor is the first the process was given, and every thread takes the mask, one
// started before the call too. In a process of its own (a death test's, started afresh, so that
// it may start threads), which the suite's own threads do not share.
TEST(SystemDeathTest, TheFirstProcessorIsTheFirstOfThoseTheProcessWasGiven)
{
    const std::vector<int> aGiven = AllowedProcessors(0);
    if (aGiven.size() < 2)
        GTEST_SKIP() << "one processor: no other to leave out";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 10 no two processors, 11 refused, 12 this thread, 13 the earlier thread, 14 a mask of no
    // processor given.
    EXPECT_EXIT(std::_Exit(CheckFirstProcessor(aGiven)), ::testing::ExitedWithCode(0), "");
}

// Blocks of every size come zeroed and writable to their last byte; large-page blocks start
// on a large-page boundary; each goes back once, and requests the call does not serve fail.
TEST(System, VirtualAllocHandsOutZeroedBlocksThatGoBackOnce)
{
    const size_t nLarge = 2u * 1024 * 1024;
    struct Case {
        const char* pszName;
        size_t nSize;
        DWORD dwType;
        bool bLargeBoundary;
    };
    const Case aCases[] = {
        {"one byte", 1, MEM_COMMIT | MEM_RESERVE, false},
        {"small, large pages asked", 70000, MEM_COMMIT | MEM_RESERVE | MEM_LARGE_PAGES, false},
        {"one large page", nLarge, MEM_COMMIT | MEM_RESERVE | MEM_LARGE_PAGES, true},
        {"a large page and a bit", nLarge + 4097, MEM_COMMIT | MEM_RESERVE | MEM_LARGE_PAGES, true},
        {"almost two large pages", 2 * nLarge - 1, MEM_COMMIT | MEM_RESERVE | MEM_LARGE_PAGES, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        BYTE* pBlock = (BYTE*)VirtualAlloc(nullptr, c.nSize, c.dwType, PAGE_READWRITE);
        ASSERT_NE(pBlock, nullptr);
        if (c.bLargeBoundary)
            EXPECT_EQ((uintptr_t)pBlock % nLarge, 0u);
        EXPECT_EQ(pBlock[0], 0);
        EXPECT_EQ(pBlock[c.nSize - 1], 0);
        std::memset(pBlock, 0x5A, c.nSize);
        EXPECT_TRUE(VirtualFree(pBlock, 0, MEM_RELEASE));
        EXPECT_FALSE(VirtualFree(pBlock, 0, MEM_RELEASE));
    }
    EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, 64, MEM_COMMIT, 0x01), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, (size_t)-1, MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE), nullptr);
    void* pBlock = VirtualAlloc(nullptr, 64, MEM_COMMIT, PAGE_READWRITE);
    EXPECT_FALSE(VirtualFree(pBlock, 64, MEM_RELEASE));
    EXPECT_TRUE(VirtualFree(pBlock, 0, MEM_RELEASE));
    EXPECT_TRUE(VirtualFree(nullptr, 0, MEM_RELEASE));
}

TEST(System, SecureZeroMemoryZeroesTheWholeBufferAndTakesNull)
{
    char aBuffer[24];
    std::memset(aBuffer, 'x', sizeof(aBuffer));
    SecureZeroMemory(aBuffer, sizeof(aBuffer) - 1);
    for (size_t i = 0; i + 1 < sizeof(aBuffer); ++i)
        EXPECT_EQ(aBuffer[i], 0) << i;
    EXPECT_EQ(aBuffer[sizeof(aBuffer) - 1], 'x') << "no byte past the size";
    SecureZeroMemory(nullptr, 16);
    SecureZeroMemory(aBuffer, 0);
}
