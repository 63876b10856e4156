// SessionCopies.h — copies of the sample data set that run the program itself as the machines
// of one session on 127.0.0.1: each copy in a folder of its own, headless, driven by the replay
// file that the test appends to while the copy runs, its log in run.err and its exit code in
// run.rc. Whatever fails, no copy outlives the test.
#pragma once
#include <sched.h>
#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Profile.h"
#include "support/LaterProcessors.h"
#include "support/LoopbackListener.h"
#include "support/PlayedProgram.h"
#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

// Only the suites know the build folder the program is in.
#if defined(VKR2_TEST_BINARY_PATH)

// Replay lines of a click at (x, y), nFrame frames after the replay's last line.
inline std::string SessionCopyClick(int x, int y, int nFrame = 1)
{
    const std::string sAt = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "+" + std::to_string(nFrame) + " move" + sAt + "+" + std::to_string(nFrame + 2) + " left down" + sAt +
           "+" + std::to_string(nFrame + 4) + " left up" + sAt;
}

// Clicks 25 frames apart: two on one button closer together would be a double click.
inline std::string SessionCopyClicks(std::initializer_list<std::pair<int, int>> aPoints)
{
    std::string sLines;
    int nFrame = 1;
    for (const auto& pt : aPoints) {
        sLines += SessionCopyClick(pt.first, pt.second, nFrame);
        nFrame += 25;
    }
    return sLines;
}

inline std::string SessionCopyKey(int nKey, int nFrame = 1)
{
    return "+" + std::to_string(nFrame) + " key " + std::to_string(nKey) + " down\n+" + std::to_string(nFrame + 2) +
           " key " + std::to_string(nKey) + " up\n";
}

// The last frame that relative replay lines name.
inline int SessionCopyLastFrame(const std::string& sLines)
{
    int nLast = 0;
    std::istringstream lines(sLines);
    std::string sLine;
    while (std::getline(lines, sLine))
        if (sLine.size() > 1 && sLine[0] == '+')
            nLast = std::max(nLast, std::atoi(sLine.c_str() + 1));
    return nLast;
}

class CSessionCopy {
public:
    // The sample made into a fresh folder, without its start-up movie (whose length under a
    // slow build would move the replay), and the session's settings.
    bool Make(const std::string& sPort, const std::string& sPlayer,
              std::initializer_list<std::pair<const char*, const char*>> aMultiplayerKeys = {})
    {
        if (!MakeSampleDataIn(m_folder.Path()))
            return false;
        std::filesystem::remove(m_folder.Path() / "override" / "INTRO.mve");
        const std::string sIni = Ini();
        WritePrivateProfileStringA("Multiplayer", "Port", sPort.c_str(), sIni.c_str());
        WritePrivateProfileStringA("Multiplayer", "Session Name", "Inn of the Keys", sIni.c_str());
        WritePrivateProfileStringA("Multiplayer", "Player Name", sPlayer.c_str(), sIni.c_str());
        WritePrivateProfileStringA("Multiplayer", "Session Password", "pw-Secret7", sIni.c_str());
        for (const auto& key : aMultiplayerKeys)
            WritePrivateProfileStringA("Multiplayer", key.first, key.second, sIni.c_str());
        std::ofstream(m_folder.Path() / "replay.txt") << "";
        return true;
    }

    // The copy's shell writes run.rc once the copy is gone: the folder stays until it has.
    ~CSessionCopy()
    {
        if (m_nPid > 0) {
            kill(m_nPid, SIGKILL);
            WaitForRunText(m_folder.Path() / "run.rc", "\n", 10);
        }
    }

    // A virtual X server of the copy's own, before Start: the copy then draws into a real
    // window, which Shoot photographs. False when the server did not start.
    bool UseDisplay()
    {
        m_pServer = std::make_unique<CXServer>("-screen 0 1024x768x24");
        return !m_pServer->Display().empty();
    }
    // The copy's display (the window at (112, 84) when its mode is 800 x 600); empty without one.
    CPlayedShot Shoot() const { return m_pServer != nullptr ? CPlayedShot::Of(*m_pServer) : CPlayedShot(); }

    const std::filesystem::path& Path() const { return m_folder.Path(); }
    std::filesystem::path Log() const { return m_folder.Path() / "run.err"; }
    std::string Ini() const { return (m_folder.Path() / "Velkara2.ini").string(); }
    std::string ReadLog() const { return ReadFileBytes(Log()); }
    pid_t Pid() const { return m_nPid; }

    void Append(const std::string& sLines) const
    {
        std::ofstream(m_folder.Path() / "replay.txt", std::ios::app) << sLines;
    }

    // The program in the copy's folder with the arguments given; false when it did not start.
    bool Start(const std::string& sArguments)
    {
        // A client runs on the processors after the first the test was given, as a second
        // machine would.
        cpu_set_t given;
        const bool bRestore = sArguments.rfind("+connect", 0) == 0 && KeepToLaterProcessors(&given);
        m_nPid = StartProgramRun(m_folder.Path(), m_pServer != nullptr ? m_pServer->Display() : std::string(),
                                 "VKR2_INPUT_REPLAY=replay.txt", "run", sArguments);
        if (bRestore)
            sched_setaffinity(0, sizeof(given), &given);
        return m_nPid > 0;
    }

    // The lines appended once, in the state they need; whether the log shows sText (after what
    // it held before) within nSeconds.
    bool SendOnce(const std::string& sLines, const std::string& sText, int nSeconds = 240)
    {
        const size_t nFrom = ReadLog().size();
        Append(sLines);
        return WaitForRunText(Log(), sText, nSeconds, nFrom);
    }

    // The lines played to their end (their closing note on the log), within nSeconds. A loaded
    // machine draws an area's frames slowly: the limits are generous.
    bool Play(const std::string& sLines, int nSeconds = 240)
    {
        const std::string sNote = "played " + std::to_string(++m_nSends);
        const size_t nFrom = ReadLog().size();
        Append(sLines + "+" + std::to_string(SessionCopyLastFrame(sLines) + 5) + " note " + sNote + "\n");
        return WaitForRunText(Log(), "Input replay: " + sNote + "\n", nSeconds, nFrom);
    }

    // SIGTERM, then the exit code as run.rc holds it ("" when it did not end in time; the
    // destructor then kills it). A loaded machine takes long to save the settings and go.
    std::string Stop(int nSeconds = 180)
    {
        if (m_nPid > 0)
            kill(m_nPid, SIGTERM);
        if (WaitForRunText(m_folder.Path() / "run.rc", "\n", nSeconds))
            m_nPid = 0;
        return ReadFileBytes(m_folder.Path() / "run.rc");
    }

    // SIGKILL: the copy is gone at once, its links silent.
    void Kill()
    {
        if (m_nPid > 0)
            kill(m_nPid, SIGKILL);
        WaitForRunText(m_folder.Path() / "run.rc", "\n", 30);
        m_nPid = 0;
    }

private:
    std::unique_ptr<CXServer> m_pServer;
    CTempFolder m_folder;
    pid_t m_nPid = 0;
    int m_nSends = 0;
};

inline std::string SessionCopiesLogs(const CSessionCopy& host, const CSessionCopy& client)
{
    return "host:\n" + host.ReadLog() + "\nclient:\n" + client.ReadLog();
}

// The host "Host" and the client "Aria" made on one free port, each with its own extra keys.
inline bool SessionCopiesMake(CSessionCopy& host, CSessionCopy& client,
                              std::initializer_list<std::pair<const char*, const char*>> aHostKeys = {},
                              std::initializer_list<std::pair<const char*, const char*>> aClientKeys = {})
{
    const std::string sPort = std::to_string(CLoopbackListener::UnusedPort());
    return host.Make(sPort, "Host", aHostKeys) && client.Make(sPort, "Aria", aClientKeys);
}

// The host's way from its start to the multiplayer screen: the new-game button at (630, 230),
// then pop-up 6's create button at (560, 460).
inline const char* const SESSIONCOPY_HOST_REPLAY = "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                                                   "90 move 560 460\n92 left down 560 460\n94 left up 560 460\n";

// The host started on its multiplayer screen, then the client joined and past its download.
// The client asks for the session's password (pop-up 7), then for the player's name (pop-up
// 8): Enter answers each once it shows.
inline bool SessionCopiesJoin(CSessionCopy& host, CSessionCopy& client)
{
    host.Append(SESSIONCOPY_HOST_REPLAY);
    if (!host.Start("+host") || !WaitForRunText(host.Log(), "Multiplayer screen (mode 1)", 300))
        return false;
    if (!client.Start("+connect 127.0.0.1") || !WaitForRunText(client.Log(), "Connection screen: pop-up 7\n", 300) ||
        !client.SendOnce(SessionCopyKey(13, 30), "Connection screen: pop-up 8\n", 120) ||
        !client.SendOnce(SessionCopyKey(13, 30), "Connection screen: pop-up 8 closed", 120))
        return false;
    return WaitForRunText(client.Log(), "Multiplayer screen (mode 1)", 300) &&
           WaitForRunText(host.Log(), "Network: player \"Aria\" is in slot", 180) &&
           WaitForRunText(client.Log(), "Multiplayer screen: the host's character slots are here", 300);
}

#endif // VKR2_TEST_BINARY_PATH
