// The multiplayer screen through the program: two copies of the sample on 127.0.0.1, headless
// and driven by replayed input. Each player's chat line shows on the other's screen; the host
// opens its permissions, kicks the joined player and confirms, and the kicked copy lands on
// the connection screen. A host killed outright leaves its player on the connection screen
// too. Every copy that is not killed exits 0.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Profile.h"
#include "support/LoopbackListener.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

std::string MultiReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream ss;
    ss << file.rdbuf();
    return ss.str();
}

bool MultiWaitFor(const fs::path& path, const std::string& sText, int nSeconds, size_t nFrom = 0)
{
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    while (std::chrono::steady_clock::now() < tEnd) {
        const std::string sAll = MultiReadAll(path);
        if (sAll.size() > nFrom && sAll.find(sText, nFrom) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A click at (x, y) appended to the copy's replay until its log shows sText: a loaded machine
// may take the first clicks before the screen takes them.
bool ClickUntil(const fs::path& folder, const fs::path& log, int x, int y, const std::string& sText)
{
    const size_t nFrom = MultiReadAll(log).size();
    for (int i = 0; i < 10; ++i) {
        const std::string sAt = std::to_string(x) + " " + std::to_string(y);
        std::ofstream(folder / "replay.txt", std::ios::app)
            << "+1 move " << sAt << "\n+3 left down " << sAt << "\n+5 left up " << sAt << "\n";
        if (MultiWaitFor(log, sText, 6, nFrom))
            return true;
    }
    return false;
}

// A click on the chat line (edit 27 at (400, 430), 370 x 24), then keys typed a frame apart and
// Enter: one chat line. One append, so the keys come after the click whatever the frame rate.
void TypeLine(const fs::path& folder, const std::string& sKeys)
{
    std::ofstream replay(folder / "replay.txt", std::ios::app);
    replay << "+1 move 585 442\n+3 left down 585 442\n+5 left up 585 442\n+7 move 600 300\n";
    int nFrame = 10;
    for (char c : sKeys) {
        replay << "+" << nFrame << " key " << c << " down\n+" << nFrame + 1 << " key " << c << " up\n";
        nFrame += 2;
    }
    replay << "+" << nFrame << " key 13 down\n+" << nFrame + 1 << " key 13 up\n";
}

// A host and a joining copy of the sample on one free port, each with its replay and log; the
// extra settings go into both. Whatever fails, no copy outlives the test.
class CTwoCopies {
public:
    explicit CTwoCopies(const std::vector<std::pair<std::string, std::string>>& aExtraSettings = {})
    {
        const std::string sPort = std::to_string(CLoopbackListener::UnusedPort());
        const struct {
            CTempFolder* pFolder;
            const char* pszPlayer;
            const char* pszReplay;
        } aCopies[] = {
            // The new-game button, then pop-up 6's create button.
            {&m_host, "Host", "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                              "90 move 560 460\n92 left down 560 460\n94 left up 560 460\n"},
            {&m_client, "Aria", ""},
        };
        m_bMade = true;
        for (const auto& copy : aCopies) {
            m_bMade = m_bMade && MakeSampleDataIn(copy.pFolder->Path());
            fs::remove(copy.pFolder->Path() / "override" / "INTRO.mve");
            const std::string sIni = (copy.pFolder->Path() / "Velkara2.ini").string();
            WritePrivateProfileStringA("Multiplayer", "Port", sPort.c_str(), sIni.c_str());
            WritePrivateProfileStringA("Multiplayer", "Session Name", "Inn of the Keys", sIni.c_str());
            WritePrivateProfileStringA("Multiplayer", "Player Name", copy.pszPlayer, sIni.c_str());
            WritePrivateProfileStringA("Multiplayer", "Session Password", "pw-Secret7", sIni.c_str());
            for (const auto& setting : aExtraSettings)
                WritePrivateProfileStringA("Multiplayer", setting.first.c_str(), setting.second.c_str(), sIni.c_str());
            std::ofstream(copy.pFolder->Path() / "replay.txt") << copy.pszReplay;
        }
    }
    ~CTwoCopies()
    {
        for (pid_t nPid : m_aPids)
            if (nPid > 0)
                kill(nPid, SIGKILL);
    }

    bool Made() const { return m_bMade; }
    pid_t Start(const CTempFolder& folder, const std::string& sArguments)
    {
        const std::string sDir = folder.Path().string();
        const std::string sProgram = std::string(VKR2_BINARY_DIR) + "/src/Tarsen/VKR2";
        const std::string sStart =
            "cd '" + sDir + "' && (env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
            "ALSOFT_DRIVERS=null VKR2_INPUT_REPLAY=replay.txt VKR2_LOCK_DIR='" + sDir + "' '" + sProgram + "' " +
            sArguments + " >run.out 2>run.err & echo $! >run.pid; wait $!; echo $? >run.rc) &";
        if (std::system(sStart.c_str()) != 0 || !MultiWaitFor(folder.Path() / "run.pid", "\n", 10))
            return -1;
        m_aPids.push_back((pid_t)std::stol(MultiReadAll(folder.Path() / "run.pid")));
        return m_aPids.back();
    }
    // The host on its multiplayer screen, then the client joined and past its download. Enter
    // answers the client's password and player-name pop-ups until it is in: later ones would
    // cut the chat lines typed there.
    bool Gather()
    {
        if (Start(m_host, "+host") <= 0 || !MultiWaitFor(HostLog(), "Multiplayer screen (mode 1)", 90) ||
            Start(m_client, "+connect 127.0.0.1") <= 0)
            return false;
        bool bIn = false;
        for (int i = 0; i < 120 && !bIn; ++i) {
            std::ofstream(m_client.Path() / "replay.txt", std::ios::app) << "+1 key 13 down\n+3 key 13 up\n";
            bIn = MultiWaitFor(ClientLog(), "Multiplayer screen (mode 1)", 1);
        }
        return bIn && MultiWaitFor(HostLog(), "Network: player \"Aria\" is in slot", 120) &&
               MultiWaitFor(ClientLog(), "Multiplayer screen: the host's character slots are here", 60);
    }
    // SIGTERM to the copies still running; each must exit 0 without an assertion.
    void StopAll()
    {
        for (pid_t nPid : m_aPids)
            kill(nPid, SIGTERM);
        for (const CTempFolder* pFolder : {&m_host, &m_client})
            EXPECT_TRUE(MultiWaitFor(pFolder->Path() / "run.rc", "\n", 60));
        m_aPids.clear();
    }
    void ExpectCleanExit(const CTempFolder& folder, const std::string& sCode = "0\n") const
    {
        const std::string sLog = MultiReadAll(folder.Path() / "run.err");
        EXPECT_EQ(MultiReadAll(folder.Path() / "run.rc"), sCode) << sLog;
        EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
    }
    fs::path HostLog() const { return m_host.Path() / "run.err"; }
    fs::path ClientLog() const { return m_client.Path() / "run.err"; }

    CTempFolder m_host;
    CTempFolder m_client;
    std::vector<pid_t> m_aPids;

private:
    bool m_bMade = false;
};

} // namespace

TEST(VKR2, TheHostKicksAJoinedPlayerFromThePermissions)
{
    CTwoCopies copies;
    ASSERT_TRUE(copies.Made());
    CTempFolder& host = copies.m_host;
    CTempFolder& client = copies.m_client;
    const fs::path hostLog = copies.HostLog();
    const fs::path clientLog = copies.ClientLog();
    ASSERT_TRUE(copies.Gather()) << MultiReadAll(hostLog) << MultiReadAll(clientLog);
    // Each types a line into its chat line and the other's chat display shows it under the
    // sender's name.
    const struct {
        const fs::path* pTo;
        const CTempFolder* pFolder;
        const char* pszKeys;
        const char* pszShown;
    } aLines[] = {
        {&hostLog, &client, "HELLO", "Multiplayer screen: chat \"[Aria]:  "},
        {&clientLog, &host, "WELCOME", "Multiplayer screen: chat \"[Host]:  "},
    };
    for (const auto& line : aLines) {
        SCOPED_TRACE(line.pszKeys);
        const size_t nFrom = MultiReadAll(*line.pTo).size();
        TypeLine(line.pFolder->Path(), line.pszKeys);
        ASSERT_TRUE(MultiWaitFor(*line.pTo, line.pszShown, 60, nFrom)) << MultiReadAll(*line.pTo);
        const std::string sTo = MultiReadAll(*line.pTo);
        const size_t nShown = sTo.find(line.pszShown, nFrom);
        std::string sText = sTo.substr(nShown + std::string(line.pszShown).size());
        sText = sText.substr(0, sText.find('"'));
        for (char& c : sText)
            c = (char)toupper((unsigned char)c);
        EXPECT_EQ(sText, line.pszKeys);
    }
    // Permissions (29), the kick button of the guest's row 1, then the question's first button.
    EXPECT_TRUE(ClickUntil(host.Path(), hostLog, 510, 550, "Multiplayer screen: pop-up 1")) << MultiReadAll(hostLog);
    EXPECT_TRUE(ClickUntil(host.Path(), hostLog, 45, 155, "Multiplayer screen: pop-up 7")) << MultiReadAll(hostLog);
    const size_t nBeforeKick = MultiReadAll(clientLog).size();
    std::ofstream(host.Path() / "replay.txt", std::ios::app) << "+1 move 330 360\n+3 left down 330 360\n+5 left up 330 360\n";
    EXPECT_TRUE(MultiWaitFor(clientLog, "Session: the host removes this player", 60, nBeforeKick))
        << MultiReadAll(clientLog);
    EXPECT_TRUE(MultiWaitFor(clientLog, "Multiplayer screen: the session ended; back to the connection screen", 60,
                             nBeforeKick))
        << MultiReadAll(clientLog);
    copies.StopAll();
    copies.ExpectCleanExit(host);
    copies.ExpectCleanExit(client);
}

// A host killed under its joined player: the client sees the session lost when the link gives
// up on the host, lands on the connection screen with the session-ended notice (10803) and
// exits 0. The client time-out is the lowest the settings keep (31 s): the loss must come from
// the link, within it.
TEST(VKR2, AClientWhoseHostDiesLandsOnTheConnectionScreen)
{
    CTwoCopies copies({{"Client Timeout", "31"}});
    ASSERT_TRUE(copies.Made());
    const fs::path clientLog = copies.ClientLog();
    ASSERT_TRUE(copies.Gather()) << MultiReadAll(copies.HostLog()) << MultiReadAll(clientLog);
    const size_t nBefore = MultiReadAll(clientLog).size();
    ASSERT_EQ(kill(copies.m_aPids[0], SIGKILL), 0);
    EXPECT_TRUE(MultiWaitFor(copies.m_host.Path() / "run.rc", "\n", 30));
    EXPECT_TRUE(MultiWaitFor(clientLog, "Network: the session is lost", 90, nBefore)) << MultiReadAll(clientLog);
    EXPECT_TRUE(MultiWaitFor(clientLog, "Connection screen: the session has ended (10803)", 90, nBefore))
        << MultiReadAll(clientLog);
    copies.m_aPids.erase(copies.m_aPids.begin());
    copies.StopAll();
    copies.ExpectCleanExit(copies.m_host, "137\n");
    copies.ExpectCleanExit(copies.m_client);
}
