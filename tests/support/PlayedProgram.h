// PlayedProgram.h — the real program on a sample data set of its own, in a real window on a
// virtual X server of its own, played as a person plays it: the pointer moved and clicked and
// keys typed through X input events (xdotool), and judged by photographs of the display and by
// the log. Inputs are sent once; a test waits for the state an input needs before sending it.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Profile.h"
#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/XServer.h"

// Only the suites know the build folder the program is in.
#if defined(VKR2_TEST_BINARY_PATH)

// A photograph of the whole display, three bytes a pixel.
struct CPlayedShot {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<unsigned char> aPixels;

    // A photograph of the server's display.
    static CPlayedShot Of(const CXServer& server)
    {
        CPlayedShot shot;
        shot.aPixels = server.Photograph(shot.nWidth, shot.nHeight);
        return shot;
    }
    bool Empty() const { return aPixels.empty(); }
    // 0xRRGGBB at a display point; 0 outside the photograph.
    unsigned At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= nWidth || y >= nHeight)
            return 0;
        const size_t i = ((size_t)y * nWidth + x) * 3;
        return ((unsigned)aPixels[i] << 16) | ((unsigned)aPixels[i + 1] << 8) | aPixels[i + 2];
    }
    // The distinct colours of a rectangle (display points), up to nLimit: a blank region has one.
    int Colours(int x, int y, int nW, int nH, int nLimit = 64) const
    {
        std::vector<unsigned> aSeen;
        for (int yy = y; yy < y + nH; ++yy)
            for (int xx = x; xx < x + nW; ++xx) {
                const unsigned c = At(xx, yy);
                bool bKnown = false;
                for (unsigned s : aSeen)
                    bKnown = bKnown || s == c;
                if (!bKnown) {
                    aSeen.push_back(c);
                    if ((int)aSeen.size() >= nLimit)
                        return nLimit;
                }
            }
        return (int)aSeen.size();
    }
    // The pixels of a rectangle (display points) that bKind picks.
    int Pixels(int x, int y, int nW, int nH, bool (*bKind)(unsigned r, unsigned g, unsigned b)) const
    {
        int n = 0;
        for (int yy = y; yy < y + nH; ++yy)
            for (int xx = x; xx < x + nW; ++xx) {
                const unsigned c = At(xx, yy);
                n += bKind(c >> 16, (c >> 8) & 0xFF, c & 0xFF) ? 1 : 0;
            }
        return n;
    }
    // A person drawn where a creature stands (display points of its feet): its figure (12 x 28
    // around them) holds more colours than the ground's two and the selection circle's one.
    bool BodyAt(int x, int y) const { return Colours(x - 6, y - 14, 12, 28) > 4; }
};

// The sample's colours in a photograph: a button's face under the pointer, the parchment of the
// tooltip naming a creature, and the game's own grey pointer (drawn at a point: a frame drawn
// since it moved there).
inline bool PlayedHoverFace(unsigned r, unsigned g, unsigned b)
{
    return r >= 200 && g >= 90 && g <= 170 && b <= 110;
}
inline bool PlayedParchment(unsigned r, unsigned g, unsigned b)
{
    return r >= 200 && g >= 190 && b >= 140;
}
inline bool PlayedPointerGrey(unsigned r, unsigned g, unsigned b)
{
    return r >= 150 && r + 20 > g && g + 20 > r && g + 20 > b && b + 20 > g;
}

class CPlayedProgram {
public:
    // sScreen: Xvfb's screen, "1024x768x24"; the sample's settings, with sSettings appended to
    // its settings file (later keys of a section win over none: give whole sections).
    explicit CPlayedProgram(const std::string& sScreen = "1024x768x24")
        : m_server("-screen 0 " + sScreen)
    {
        m_bMade = !m_server.Display().empty() && MakeSampleDataIn(m_folder.Path());
    }
    ~CPlayedProgram()
    {
        Stop();
        for (const auto& other : m_aOthers)
            if (Read(other.second + ".rc").empty())
                kill(other.first, SIGKILL);
    }
    CPlayedProgram(const CPlayedProgram&) = delete;
    CPlayedProgram& operator=(const CPlayedProgram&) = delete;

    // False when the display or the sample could not be made.
    bool Ready() const { return m_bMade; }
    const std::filesystem::path& Folder() const { return m_folder.Path(); }
    const std::string& Display() const { return m_server.Display(); }
    const CXServer& Server() const { return m_server; }

    // Sets one key of the settings file before Start.
    void SetSetting(const std::string& sSection, const std::string& sKey, const std::string& sValue)
    {
        m_asSettings.push_back({sSection, sKey, sValue});
    }

    // Starts the program in the folder, with the environment words given (NAME=value ...) and
    // the program's own arguments; the log goes to <tag>.err. False when it did not start.
    bool Start(const std::string& sEnvironment = "", const std::string& sArguments = "", const std::string& sTag = "run")
    {
        WriteSettings();
        m_sTag = sTag;
        m_nPid = StartProgramRun(m_folder.Path(), Display(), sEnvironment, sTag, sArguments, 20);
        return m_nPid > 0;
    }

    // One more copy in the same folder, on the same display and under the same lock, beside
    // the one started: its log is <sTag>.err, its exit code <sTag>.rc. Log, Window and Stop
    // still mean the first; this one is ended with the kit if it still runs then.
    bool StartAnother(const std::string& sTag)
    {
        const pid_t nFirst = m_nPid;
        const std::string sFirstTag = m_sTag;
        const bool bStarted = Start("", "", sTag);
        if (bStarted)
            m_aOthers.push_back({m_nPid, sTag});
        m_nPid = nFirst;
        m_sTag = sFirstTag;
        return bStarted;
    }

    // The program's window, once it is mapped (0 until then).
    unsigned long Window()
    {
        if (m_nWindow == 0 && m_nPid > 0) {
            const std::string sOut = Run("xdotool search --onlyvisible --pid " + std::to_string(m_nPid) + " 2>/dev/null");
            std::istringstream words(sOut);
            words >> m_nWindow;
        }
        return m_nWindow;
    }
    // The window's place on the display (its top-left corner's display point).
    bool WindowOrigin(int& x, int& y)
    {
        x = y = 0;
        if (Window() == 0)
            return false;
        const std::string sOut = Run("xdotool getwindowgeometry --shell " + std::to_string(m_nWindow) + " 2>/dev/null");
        bool bX = false, bY = false;
        std::istringstream lines(sOut);
        for (std::string sLine; std::getline(lines, sLine);) {
            if (sLine.rfind("X=", 0) == 0)
                x = std::atoi(sLine.c_str() + 2), bX = true;
            if (sLine.rfind("Y=", 0) == 0)
                y = std::atoi(sLine.c_str() + 2), bY = true;
        }
        return bX && bY;
    }
    // After the program made its window anew (a switch between full screen and a window),
    // Window looks it up again.
    void ForgetWindow() { m_nWindow = 0; }

    // Input, in the window's own points; each waits the pause a person leaves after it.
    void Move(int x, int y, int nPauseMs = 60) { Xdo("mousemove --window " + Win() + " " + Point(x, y), nPauseMs); }
    void Click(int x, int y, int nButton = 1, int nPauseMs = 150)
    {
        Move(x, y, 80);
        Xdo("mousedown " + std::to_string(nButton), 90);
        Xdo("mouseup " + std::to_string(nButton), nPauseMs);
    }
    void DoubleClick(int x, int y, int nPauseMs = 150)
    {
        Move(x, y, 80);
        Xdo("click --repeat 2 --delay 120 1", nPauseMs);
    }
    // Text typed at nDelayMs a key.
    void Type(const std::string& sText, int nDelayMs = 20, int nPauseMs = 150)
    {
        Xdo("type --delay " + std::to_string(nDelayMs) + " -- '" + Quoted(sText) + "'", nPauseMs);
    }
    // Keys by their X names ("Return", "BackSpace", "alt+Return"), at nDelayMs a key.
    void Key(const std::string& sKeys, int nDelayMs = 20, int nPauseMs = 150)
    {
        Xdo("key --delay " + std::to_string(nDelayMs) + " " + sKeys, nPauseMs);
    }

    // A key held down until KeyUp, as a person holds a modifier ("ctrl") over other keys.
    void KeyDown(const std::string& sKey, int nPauseMs = 100) { Xdo("keydown " + sKey, nPauseMs); }
    void KeyUp(const std::string& sKey, int nPauseMs = 100) { Xdo("keyup " + sKey, nPauseMs); }

    // The log so far (standard error).
    std::string Log() const { return Read(m_sTag + ".err"); }
    std::string Read(const std::string& sName) const { return ReadFileBytes(m_folder.Path() / sName); }
    // Waits until the log holds sText (after nFrom, a place in the log); its place, or npos.
    size_t WaitForLog(const std::string& sText, int nSeconds = 60, size_t nFrom = 0)
    {
        size_t nAt = std::string::npos;
        WaitFor([&] { return (nAt = Log().find(sText, nFrom)) != std::string::npos; }, nSeconds);
        return nAt;
    }
    // How often sPart stands in sText: a log line that must come once, or so many times.
    static size_t Count(const std::string& sText, const std::string& sPart)
    {
        size_t n = 0;
        for (size_t at = sText.find(sPart); at != std::string::npos; at = sText.find(sPart, at + 1))
            ++n;
        return n;
    }
    // Waits until the connection screen takes input after a start: first the start itself, until
    // the screen's wait pop-up shows, then the introduction and the title song, each within a
    // bound of its own, so that a start slowed by a busy machine still leaves the movie its whole
    // time. The place in the log of "takes input", or npos.
    size_t WaitForConnectionInput(int nStartSeconds = 120, int nMovieSeconds = 60)
    {
        const size_t nShown = WaitForLog("Connection screen: pop-up 19\n", nStartSeconds);
        return nShown == std::string::npos ? nShown
                                           : WaitForLog("Connection screen: takes input", nMovieSeconds, nShown);
    }
    // Polls bDone every 100 ms for nSeconds.
    static bool WaitFor(const std::function<bool()>& bDone, int nSeconds) { return WaitForRun(bDone, nSeconds); }

    CPlayedShot Shoot() const { return CPlayedShot::Of(m_server); }
    // Photographs until bSeen holds for a photograph (within nSeconds); the last one.
    CPlayedShot ShootUntil(const std::function<bool(const CPlayedShot&)>& bSeen, int nSeconds = 30)
    {
        CPlayedShot shot;
        WaitFor([&] { shot = Shoot(); return !shot.Empty() && bSeen(shot); }, nSeconds);
        return shot;
    }
    // A new game of the sample's party "The Company", started as a person starts it from the
    // connection screen (New Game, the party, Done, at the window's points of 800 x 600): true
    // once the world screen's bar shows after the game's first save, with the window's origin
    // on the display and the log's place of that save.
    bool EnterNewGameOfTheCompany(int& x, int& y, size_t& nFrom)
    {
        if (WaitForLog("Connection screen", 90) == std::string::npos ||
            !WaitFor([&] { return Window() != 0; }, 30) || !WindowOrigin(x, y))
            return false;
        ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 520, y + 150, 100, 300) > 4; });
        Click(630, 229);
        if (WaitForLog("Game file (GAM): read, 0 party", 90) == std::string::npos)
            return false;
        ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 120, y + 100, 250, 140) > 4; });
        Click(244, 219, 1, 600);
        Click(190, 479);
        nFrom = WaitForLog("Auto-Save - Saving the game\": written", 180);
        auto barShown = [&](const CPlayedShot& s) { return s.Colours(x + 594, y + 499, 194, 96) > 4; };
        return nFrom != std::string::npos && barShown(ShootUntil(barShown));
    }

    // Keeps a photograph as a PNG beside the log, for a person to look at when a run fails;
    // with VKR2_KEEP_SHOTS naming a folder, also there as <test>-<name>.png, since the run's own
    // folder goes with it.
    void Keep(const std::string& sName) const
    {
        const std::filesystem::path shot = m_folder.Path() / (sName + ".png");
        Run("import -display " + Display() + " -window root '" + shot.string() + "' 2>/dev/null");
        const char* pszKept = std::getenv("VKR2_KEEP_SHOTS");
        const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
        if (pszKept == nullptr || *pszKept == '\0' || pTest == nullptr)
            return;
        std::error_code error;
        std::filesystem::create_directories(pszKept, error);
        std::filesystem::copy_file(shot, std::filesystem::path(pszKept) / (std::string(pTest->name()) + "-" + sName + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, error);
    }

    bool Running() const { return m_nPid > 0 && kill(m_nPid, 0) == 0 && Read(m_sTag + ".rc").empty(); }
    // Waits for the program's end; its exit code, or -1 when it did not end in time.
    int WaitForExit(int nSeconds = 60)
    {
        if (!WaitFor([&] { return Read(m_sTag + ".rc").find('\n') != std::string::npos; }, nSeconds))
            return -1;
        m_nPid = -1;
        return std::atoi(Read(m_sTag + ".rc").c_str());
    }
    // SIGTERM (a confirmed close) and the exit code.
    int Stop(int nSeconds = 60)
    {
        if (m_nPid <= 0)
            return -1;
        kill(m_nPid, SIGTERM);
        const int nCode = WaitForExit(nSeconds);
        if (nCode < 0 && m_nPid > 0)
            kill(m_nPid, SIGKILL);
        m_nPid = -1;
        m_nWindow = 0;
        return nCode;
    }
    pid_t Pid() const { return m_nPid; }

    static std::string Program() { return RunProgramPath(); }

private:
    struct CSetting {
        std::string sSection, sKey, sValue;
    };
    void WriteSettings()
    {
        // Written by the program's own profile rules: "HD0:=.\\" keeps its colon.
        const std::string sFile = (m_folder.Path() / "Velkara2.ini").string();
        for (const CSetting& setting : m_asSettings)
            WritePrivateProfileStringA(setting.sSection.c_str(), setting.sKey.c_str(), setting.sValue.c_str(),
                                       sFile.c_str());
        m_asSettings.clear();
    }
    std::string Win() { return std::to_string(Window()); }
    static std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    static std::string Quoted(const std::string& s)
    {
        std::string sOut;
        for (char c : s)
            sOut += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return sOut;
    }
    void Xdo(const std::string& sArguments, int nPauseMs)
    {
        Run("DISPLAY=" + Display() + " xdotool " + sArguments + " >/dev/null 2>&1");
        std::this_thread::sleep_for(std::chrono::milliseconds(nPauseMs));
    }
    std::string Run(const std::string& sCommand) const
    {
        std::string sFull = "DISPLAY=" + Display() + " " + sCommand;
        std::string sOut;
        if (FILE* pPipe = popen(sFull.c_str(), "r")) {
            char aBuffer[4096];
            size_t n;
            while ((n = fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0)
                sOut.append(aBuffer, n);
            pclose(pPipe);
        }
        return sOut;
    }

    CXServer m_server;
    CTempFolder m_folder;
    bool m_bMade = false;
    std::vector<CSetting> m_asSettings;
    std::string m_sTag = "run";
    pid_t m_nPid = -1;
    unsigned long m_nWindow = 0;
    std::vector<std::pair<pid_t, std::string>> m_aOthers; // StartAnother's copies and their tags
};

#endif // VKR2_TEST_BINARY_PATH
