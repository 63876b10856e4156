// Starting a program without waiting (the path is the whole program, never a command line), and
// keeping the process to its first processor.
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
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
