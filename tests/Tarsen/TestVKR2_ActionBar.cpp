// The world screen's keys and action bar in the program itself, under Xvfb with its real
// threads on the sample data. After a new game of party 0 (both members selected, the group's
// bar) Space pauses and draws the red "Paused" line in the message window; '1' gives the first
// member's own bar, whose button 1 shows the sword of its quick weapon, and '2' moves the
// portrait's green frame to the second member; a click on the quick weapon presses it, a click
// on the hostile mage then sends the member against it; '7' selects both again, and the group
// bar's attack button and the mage send both; Down held scrolls the view.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/XServer.h"

namespace fs = std::filesystem;

namespace {

// The 800 x 600 window's origin on the 1024 x 768 display.
constexpr int BAR_WINDOW_X = 112;
constexpr int BAR_WINDOW_Y = 84;

// The window's places (tools/sample/archives/GUIW08.panels): panel 1 at (0, 433) with the
// portraits 0.. at (5 + 44 n, 4), 40 x 50, and the bar's buttons 6.. at (280 + 42 n, 10), 40 x
// 40; panel 0's message window at (10, 8) of (0, 493), 560 x 91; the area above row 433. A
// portrait's frame is 45 wide, its right edge on the next portrait's: only the middle of its
// top and bottom edges is its own.
struct CBarRect {
    int x, y, w, h;
};
constexpr CBarRect BAR_PORTRAIT_1{5 + 3, 433 + 4, 35, 46};
constexpr CBarRect BAR_PORTRAIT_2{49 + 3, 433 + 4, 35, 46};
constexpr CBarRect BAR_BUTTON_1{280 + 42, 433 + 10, 40, 40};
constexpr CBarRect BAR_MESSAGES{10, 493 + 8, 560, 91};
constexpr CBarRect BAR_AREA{0, 0, 800, 433};

struct CBarColour {
    int r, g, b;
};
// The selection's green (portrait frames and the circles under the members), the sword's icon
// (tools/sample/art.txt ISWORD), the pressed face of bar button 1 (GUIBTBUT frame 24 + 2 * 1)
// and the pause line's red.
constexpr CBarColour BAR_SELECTED{0, 250, 0};
constexpr CBarColour BAR_SWORD{200, 200, 220};
constexpr CBarColour BAR_PRESSED{172, 98, 210};
constexpr CBarColour BAR_PAUSE_RED{255, 0, 0};
// The circle under a hostile creature.
constexpr CBarColour BAR_HOSTILE{255, 0, 32};

class CBarScreen {
public:
    explicit CBarScreen(CXServer& server) : m_server(server) {}

    void Grab() { m_aRoot = m_server.Photograph(m_nWidth, m_nHeight); }

    // Pixels of the rectangle within a few steps of the colour (the mode's brightness
    // correction may move each channel a little).
    int Count(const CBarRect& r, const CBarColour& c, int nSlack = 4) const
    {
        int n = 0;
        ForEach(r, [&](int, int, const unsigned char* p) {
            n += std::abs(p[0] - c.r) <= nSlack && std::abs(p[1] - c.g) <= nSlack && std::abs(p[2] - c.b) <= nSlack;
        });
        return n;
    }

    // The centre of the area's pixels of that colour (the members' green circles, the mage's
    // red one), false while fewer than 20 show.
    bool Centre(const CBarColour& c, double& x, double& y) const
    {
        double sx = 0, sy = 0;
        int n = 0;
        ForEach(BAR_AREA, [&](int wx, int wy, const unsigned char* p) {
            if (p[0] == c.r && p[1] == c.g && p[2] == c.b) {
                sx += wx;
                sy += wy;
                ++n;
            }
        });
        if (n < 20)
            return false;
        x = sx / n;
        y = sy / n;
        return true;
    }

    // The rectangle's pixels, three bytes each, and how many of them differ from such a copy.
    std::vector<unsigned char> Pixels(const CBarRect& r) const
    {
        std::vector<unsigned char> aPixels;
        ForEach(r, [&](int, int, const unsigned char* p) { aPixels.insert(aPixels.end(), p, p + 3); });
        return aPixels;
    }
    int Differing(const CBarRect& r, const std::vector<unsigned char>& aBefore) const
    {
        const std::vector<unsigned char> aNow = Pixels(r);
        int n = 0;
        for (size_t i = 0; i + 2 < aNow.size() && i + 2 < aBefore.size(); i += 3)
            n += aNow[i] != aBefore[i] || aNow[i + 1] != aBefore[i + 1] || aNow[i + 2] != aBefore[i + 2];
        return n;
    }

private:
    void ForEach(const CBarRect& r, const std::function<void(int, int, const unsigned char*)>& fn) const
    {
        for (int wy = r.y; wy < r.y + r.h; ++wy)
            for (int wx = r.x; wx < r.x + r.w; ++wx) {
                const int px = BAR_WINDOW_X + wx, py = BAR_WINDOW_Y + wy;
                if (px >= m_nWidth || py >= m_nHeight || m_aRoot.empty())
                    continue;
                fn(wx, wy, &m_aRoot[((size_t)py * m_nWidth + px) * 3]);
            }
    }

    CXServer& m_server;
    std::vector<unsigned char> m_aRoot;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// Grabs every quarter second until bSeen holds or the time is up; the last grab stays.
bool BarLookUntil(CBarScreen& screen, const std::function<bool()>& bSeen, int nSeconds)
{
    return WaitForRun([&] { screen.Grab(); return bSeen(); }, nSeconds, 250);
}

// Replay lines appended once, then the screen watched until it shows what they do: each is sent
// when the screen is in the state the input needs, so a second send would only undo the first.
bool BarSendThenLook(const fs::path& folder, CBarScreen& screen, const std::string& sLines,
                     const std::function<bool()>& bSeen, int nSeconds)
{
    std::ofstream(folder / "replay.txt", std::ios::app) << sLines;
    return BarLookUntil(screen, bSeen, nSeconds);
}

std::string BarKey(int nKey, int nHeldFrames = 2)
{
    return "+1 key " + std::to_string(nKey) + " down\n+" + std::to_string(1 + nHeldFrames) + " key " +
           std::to_string(nKey) + " up\n";
}

std::string BarClick(int x, int y)
{
    const std::string sAt = std::to_string(x) + " " + std::to_string(y) + "\n";
    return "+1 move " + sAt + "+3 left down " + sAt + "+5 left up " + sAt;
}

} // namespace

TEST(VKR2, TheWorldScreensKeysAndActionBarActOnTheSampleParty)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    // The connection screen's new game at (630, 230); Enter twice on the party screen (import
    // party 0, start) follows the log below.
    std::ofstream(folder.Path() / "replay.txt") << "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n";
    const pid_t nPid = StartProgramRun(folder.Path(), server.Display(), "VKR2_INPUT_REPLAY=replay.txt");
    ASSERT_GT(nPid, 0);
    const fs::path log = folder.Path() / "run.err";
    // The first Enter once the parties wait for it (it imports party 0 and closes them), the
    // second once the main panel is back (it starts the game).
    ASSERT_TRUE(WaitForRunText(log, "Party screen: pop-up 10\n", 240)) << ReadFileBytes(log);
    std::ofstream(folder.Path() / "replay.txt", std::ios::app) << BarKey(13);
    ASSERT_TRUE(WaitForRunText(log, "Party screen: pop-up 10 closed", 120)) << ReadFileBytes(log);
    ASSERT_TRUE(WaitForRunText(log, "Party 0: 2 characters imported", 60)) << ReadFileBytes(log);
    std::ofstream(folder.Path() / "replay.txt", std::ios::app) << BarKey(13);
    ASSERT_TRUE(WaitForRunText(log, "New game: 2 party members in AR0100", 240)) << ReadFileBytes(log);
    // The world screen's keys wait for the start's automatic save: its loading screen forgets
    // the keys pressed while it shows.
    ASSERT_TRUE(WaitForRunText(log, "Auto-Save - Saving the game\": written", 240)) << ReadFileBytes(log);

    CBarScreen screen(server);
    // Space (32) pauses at once, before the mage's spells reach the party: the message window
    // shows the red line.
    EXPECT_TRUE(BarSendThenLook(folder.Path(), screen, BarKey(32),
                             [&] { return screen.Count(BAR_MESSAGES, BAR_PAUSE_RED, 40) > 30; }, 120))
        << "the \"Paused\" line\n" << ReadFileBytes(log);
    // The new game selects both members: both portraits framed green, the group's bar, whose
    // button 1 is the attack face, not a sword.
    double x0 = 0, y0 = 0;
    EXPECT_TRUE(BarLookUntil(
        screen,
        [&] {
            return screen.Centre(BAR_SELECTED, x0, y0) && screen.Count(BAR_PORTRAIT_1, BAR_SELECTED) > 20 &&
                   screen.Count(BAR_PORTRAIT_2, BAR_SELECTED) > 20;
        },
        30))
        << screen.Count(BAR_PORTRAIT_1, BAR_SELECTED) << " " << screen.Count(BAR_PORTRAIT_2, BAR_SELECTED);
    EXPECT_LT(screen.Count(BAR_BUTTON_1, BAR_SWORD), 50) << "the group's bar shows no quick weapon";

    // '1' (49): the first member alone, its own bar with the sword on button 1.
    EXPECT_TRUE(BarSendThenLook(folder.Path(), screen, BarKey(49),
                             [&] {
                                 return screen.Count(BAR_BUTTON_1, BAR_SWORD) > 200 &&
                                        screen.Count(BAR_PORTRAIT_2, BAR_SELECTED) == 0;
                             },
                             60))
        << "the first member's bar: " << screen.Count(BAR_BUTTON_1, BAR_SWORD) ;
    EXPECT_GT(screen.Count(BAR_PORTRAIT_1, BAR_SELECTED), 20);

    // '2' (50): the frame moves to the second portrait; its bar shows its sword as well.
    EXPECT_TRUE(BarSendThenLook(folder.Path(), screen, BarKey(50),
                             [&] {
                                 return screen.Count(BAR_PORTRAIT_2, BAR_SELECTED) > 20 &&
                                        screen.Count(BAR_PORTRAIT_1, BAR_SELECTED) == 0;
                             },
                             60))
        << "portrait 2 framed";
    EXPECT_GT(screen.Count(BAR_BUTTON_1, BAR_SWORD), 200);

    // The quick weapon clicked: its button takes the pressed face around the sword.
    EXPECT_TRUE(BarSendThenLook(folder.Path(), screen, BarClick(BAR_BUTTON_1.x + 20, BAR_BUTTON_1.y + 20),
                             [&] { return screen.Count(BAR_BUTTON_1, BAR_PRESSED) > 100; }, 60))
        << "the quick weapon pressed: " << screen.Count(BAR_BUTTON_1, BAR_PRESSED);
    // Then the mage, where its red circle is (its figure stands centred on it): the one
    // selected member is sent against it.
    double xMage = 0, yMage = 0;
    EXPECT_TRUE(screen.Centre(BAR_HOSTILE, xMage, yMage)) << "the mage in view";
    EXPECT_TRUE(BarSendThenLook(folder.Path(), screen, BarClick((int)(xMage + 0.5), (int)(yMage + 0.5)),
                             [&] { return ReadFileBytes(log).find("Party: attack on object") != std::string::npos; },
                             60))
        << ReadFileBytes(log);

    // '7' ("Multiselect 1-2" of the sample's key map): both members, the group's bar again;
    // its button 1 is the attack button, whose click changes its face and whose target, the
    // mage, both members are then sent against.
    EXPECT_TRUE(BarSendThenLook(folder.Path(), screen, BarKey(55),
                             [&] {
                                 return screen.Count(BAR_PORTRAIT_1, BAR_SELECTED) > 20 &&
                                        screen.Count(BAR_PORTRAIT_2, BAR_SELECTED) > 20 &&
                                        screen.Count(BAR_BUTTON_1, BAR_SWORD) < 50;
                             },
                             60))
        << "both members selected";
    const std::vector<unsigned char> aAttackFace = screen.Pixels(BAR_BUTTON_1);
    EXPECT_TRUE(BarSendThenLook(folder.Path(), screen, BarClick(BAR_BUTTON_1.x + 20, BAR_BUTTON_1.y + 20),
                             [&] { return screen.Differing(BAR_BUTTON_1, aAttackFace) > 300; }, 60))
        << "the attack button pressed";
    EXPECT_TRUE(BarSendThenLook(folder.Path(), screen, BarClick((int)(xMage + 0.5), (int)(yMage + 0.5)),
                             [&] { return ReadFileBytes(log).find("queued for 2 members") != std::string::npos; },
                             60))
        << ReadFileBytes(log);

    // Down (40) held for 30 frames: the view moves south, the members' circles north, until
    // the view meets the area's bottom (some 16 pixels below where the start save leaves it).
    // (AR0100 is 640 wide, narrower than the window: its view moves only up and down.)
    double xBefore = 0, yBefore = 0, x1 = 0, y1 = 0;
    screen.Grab();
    EXPECT_TRUE(screen.Centre(BAR_SELECTED, xBefore, yBefore)) << "the members' circles";
    EXPECT_TRUE(BarSendThenLook(folder.Path(), screen, BarKey(40, 30),
                             [&] { return screen.Centre(BAR_SELECTED, x1, y1) && y1 < yBefore - 10; }, 60))
        << "from " << yBefore << " to " << y1;
    EXPECT_NEAR(x1, xBefore, 2) << "the view moved up and down only";

    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n");
    const std::string sLog = ReadFileBytes(log);
    // One member ordered through its quick weapon, both through the attack button.
    EXPECT_NE(sLog.find("queued for 1 members"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}
