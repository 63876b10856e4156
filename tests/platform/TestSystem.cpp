// Starting a program without waiting: the path is the whole program, never a command line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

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
