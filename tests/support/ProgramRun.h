// ProgramRun.h — the program started in the background in a folder of its own, headless or on a
// display, and what it writes there read back: its log, pid and exit code as files <tag>.err,
// <tag>.pid and <tag>.rc. Every program-path test reaches the program through these; PlayedProgram.h
// builds its played runs on them.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "support/FileBytes.h"
#include "support/SampleData.h"
#include "support/TestPaths.h"

// Only the suites know the build folder the program is in.
#if defined(VKR2_TEST_BINARY_PATH)

// Polls bDone every nPollMs for nSeconds; whether it held.
inline bool WaitForRun(const std::function<bool()>& bDone, int nSeconds, int nPollMs = 100)
{
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    do {
        if (bDone())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(nPollMs));
    } while (std::chrono::steady_clock::now() < tEnd);
    return bDone();
}

// Whether the file holds sText after its first nFrom bytes within nSeconds.
inline bool WaitForRunText(const std::filesystem::path& path, const std::string& sText, int nSeconds, size_t nFrom = 0)
{
    return WaitForRun([&] { return ReadFileBytes(path).find(sText, nFrom) != std::string::npos; }, nSeconds, 50);
}

// The sample set in the folder (MakeSampleDataIn) less its introduction movie, so that the
// program opens on the connection screen.
inline bool MakeSampleRunIn(const std::filesystem::path& folder)
{
    if (!MakeSampleDataIn(folder))
        return false;
    std::filesystem::remove(folder / "override" / "INTRO.mve");
    return true;
}

// Replay lines of the sample's new game of party 0 (VKR2_INPUT_REPLAY=replay.txt): the connection
// screen's new game at (630, 230), then Enter twice on the party screen (import party 0, start).
inline const char* const PROGRAMRUN_NEW_GAME_REPLAY = "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                                                      "90 key 13 down\n92 key 13 up\n110 key 13 down\n112 key 13 up\n";

// Replay lines (frames after the replay's last) appended once to the folder's replay.txt, in the
// state they need; whether the log shows sText within nSeconds.
inline bool SendRunOnce(const std::filesystem::path& folder, const std::filesystem::path& log,
                        const std::string& sLines, const std::string& sText, int nSeconds)
{
    std::ofstream(folder / "replay.txt", std::ios::app) << sLines;
    return WaitForRunText(log, sText, nSeconds);
}

inline std::string RunProgramPath() { return std::string(VKR2_BINARY_DIR) + "/src/Tarsen/VKR2"; }

// The leaks of the system libraries SDL's X11 driver loads are not ours to free.
inline std::string RunLeakSuppressions()
{
    return std::string("LSAN_OPTIONS=suppressions=") + VKR2_SOURCE_DIR + "/tests/xvfb-lsan.supp";
}

// The program's environment in the folder: on sDisplay, or headless (SDL's dummy video) when it
// is empty; sound to the null device, since ALSA leaks what a failed open allocates; the lock in
// the folder, so that runs side by side do not see each other; no input replay unless the test's
// own words name one.
inline std::string RunEnvironment(const std::filesystem::path& folder, const std::string& sDisplay)
{
    const std::string sScreen =
        sDisplay.empty() ? "-u DISPLAY SDL_VIDEODRIVER=dummy" : "-u SDL_VIDEODRIVER DISPLAY=" + sDisplay;
    return "env -u WAYLAND_DISPLAY -u VKR2_INPUT_REPLAY " + sScreen +
           " SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null VKR2_LOCK_DIR='" + folder.string() + "' " + RunLeakSuppressions();
}

// Runs sCommand in the folder in the background, its output to <sTag>.out and <sTag>.err, its
// process id to <sTag>.pid and its exit code, once it ends, to <sTag>.rc; the process id, or -1
// when it did not start within nSeconds.
inline pid_t StartRunInBackground(const std::filesystem::path& folder, const std::string& sCommand,
                                  const std::string& sTag, int nSeconds = 10)
{
    const std::string sStart = "cd '" + folder.string() + "' && (" + sCommand + " >" + sTag + ".out 2>" + sTag +
                               ".err & echo $! >" + sTag + ".pid; wait $!; echo $? >" + sTag + ".rc) &";
    const std::filesystem::path pid = folder / (sTag + ".pid");
    if (std::system(sStart.c_str()) != 0 || !WaitForRunText(pid, "\n", nSeconds))
        return -1;
    return (pid_t)std::stol(ReadFileBytes(pid));
}

// The program started in the folder (see RunEnvironment) with the environment words given
// (NAME=value ...) and its own arguments; its process id, or -1.
inline pid_t StartProgramRun(const std::filesystem::path& folder, const std::string& sDisplay,
                             const std::string& sEnvironment = "", const std::string& sTag = "run",
                             const std::string& sArguments = "", int nSeconds = 10)
{
    return StartRunInBackground(
        folder, RunEnvironment(folder, sDisplay) + " " + sEnvironment + " '" + RunProgramPath() + "' " + sArguments, sTag,
        nSeconds);
}

#endif // VKR2_TEST_BINARY_PATH
