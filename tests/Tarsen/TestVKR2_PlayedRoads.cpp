// Roads of the sample played in a real window as a person plays them, each met where a player
// meets it: the chapter screen of a game loaded from the title, and the road's way back to the
// town. X input events, photographs, the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/PlayedProgram.h"

namespace {

// Colours the sample's screens show at fixed window points (0xRRGGBB, tools/sample/art.txt).
constexpr unsigned ROADS_PARTY_POPUP = 0x1E2846;  // the pre-made parties' pop-up, at (588, 316)
constexpr unsigned ROADS_PARTY_SCREEN = 0x12181E; // the party screen's background, at (588, 316)
constexpr unsigned ROADS_QUESTION = 0x283C6E;     // the quit question, at (388, 236)
constexpr unsigned ROADS_TITLE = 0x181428;        // the title's background, at (188, 116)
constexpr unsigned ROADS_BUTTON = 0x962828;       // a button's face
constexpr unsigned ROADS_ARIA = 0x954F77;         // Aria's portrait, at (25, 461)

// The program on the sample, its window found; the points below are the window's.
struct CRoadsRun {
    CPlayedProgram play;
    int ox = 0, oy = 0;

    bool Start()
    {
        if (play.Display().empty() || !play.Ready() || !play.Start())
            return false;
        return play.WaitForLog("Connection screen: takes input", 90) != std::string::npos &&
               CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30) && play.WindowOrigin(ox, oy);
    }
    bool Shows(int x, int y, unsigned nColour, int nSeconds = 60)
    {
        const CPlayedShot shot =
            play.ShootUntil([&](const CPlayedShot& s) { return s.At(ox + x, oy + y) == nColour; }, nSeconds);
        return shot.At(ox + x, oy + y) == nColour;
    }
    // The connection screen's New Game with the pre-made company, up to its start save.
    bool NewGame()
    {
        if (!Shows(588, 229, ROADS_BUTTON, 60))
            return false;
        play.Click(588, 229);
        // The new game reads its world and game files before the parties' pop-up opens.
        if (play.WaitForLog("Party screen: pop-up 10\n", 180) == std::string::npos || !Shows(588, 316, ROADS_PARTY_POPUP))
            return false;
        play.Click(244, 219);
        play.Click(189, 479);
        return play.WaitForLog("Save \"000000000-Auto-Save - Saving the game\": written", 180) != std::string::npos &&
               Shows(25, 461, ROADS_ARIA);
    }
};

} // namespace

// A game loaded from the title is played as one begun there: in the single-player session
// this machine hosts. Its chapter screen's Done (the host's) is lit and takes the party back
// to the world, where it had stayed grey with Enter doing nothing, the player kept there.
TEST(VKR2, AGameLoadedFromTheTitleLeavesItsChapterScreenByDone)
{
    CRoadsRun run;
    CPlayedProgram& play = run.play;
    ASSERT_TRUE(run.Start()) << play.Log();
    ASSERT_TRUE(run.NewGame()) << play.Log();
    // The party screen's quit leads to the title, whose single-player menu loads the save.
    play.Click(625, 585);
    ASSERT_TRUE(run.Shows(588, 316, ROADS_PARTY_SCREEN)) << "the party screen";
    play.Click(89, 549);
    ASSERT_TRUE(run.Shows(388, 236, ROADS_QUESTION)) << "the quit question";
    play.Click(329, 359);
    ASSERT_NE(play.WaitForLog("Title screen\n"), std::string::npos) << play.Log();
    ASSERT_TRUE(run.Shows(188, 116, ROADS_TITLE));
    play.Move(399, 239, 400);
    play.Click(399, 239);
    ASSERT_NE(play.WaitForLog("Title screen: menu 1"), std::string::npos) << play.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    play.Click(399, 289);
    ASSERT_NE(play.WaitForLog("Load screen: mode 0"), std::string::npos) << play.Log();
    ASSERT_TRUE(run.Shows(699, 39, ROADS_BUTTON)) << "the load screen";
    const size_t nBeforeLoad = play.Log().size();
    play.Click(699, 39); // the automatic save's Load
    ASSERT_NE(play.WaitForLog("Load screen: \"000000000-Auto-Save - Saving the game\" loaded, on to the world", 90),
              std::string::npos)
        << play.Log();
    EXPECT_NE(play.Log().find("Session \"Session\" hosted by \"Player\"", nBeforeLoad), std::string::npos)
        << play.Log();
    ASSERT_TRUE(run.Shows(25, 461, ROADS_ARIA)) << "the world screen";
    play.Keep("loaded-from-the-title");
    // Chapter two begins from the console line (Ctrl+Tab; the sample's settings allow it), its
    // kept line cleared first.
    play.KeyDown("ctrl");
    play.Key("Tab");
    play.KeyUp("ctrl");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 40; ++i)
        play.Key("BackSpace", 20, 20);
    play.Type("SARNIC:STARTCHAPTER(2)");
    play.Key("Return");
    ASSERT_NE(play.WaitForLog("Chapter screen: chapter 2 of CHAPTERS", 120, nBeforeLoad), std::string::npos)
        << play.Log();
    // Done (540, 520, 160 x 40) shows its face, not the grey of a button that cannot be used.
    ASSERT_TRUE(run.Shows(690, 525, ROADS_BUTTON)) << "Done is lit";
    play.Keep("chapter-after-load");
    play.Click(620, 540);
    ASSERT_NE(play.WaitForLog("Chapter screen: done, the world screen goes on", 60, nBeforeLoad), std::string::npos)
        << play.Log();
    EXPECT_TRUE(run.Shows(25, 461, ROADS_ARIA)) << "the world screen again";
    play.Keep("world-after-chapter");
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

namespace {

// The selection circles' green (CMarker) in the area's part of the window: their count and the
// rectangle they lie in, which moves when a member walks.
struct CCircles {
    int nCount = 0;
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    // The same place give or take a member's turn on the spot; a walk moves a circle far.
    bool Near(const CCircles& o) const
    {
        constexpr int SLACK = 16;
        return std::abs(nLeft - o.nLeft) <= SLACK && std::abs(nTop - o.nTop) <= SLACK &&
               std::abs(nRight - o.nRight) <= SLACK && std::abs(nBottom - o.nBottom) <= SLACK;
    }
};

CCircles CirclesOf(const CPlayedShot& shot, int ox, int oy)
{
    CCircles c;
    c.nLeft = c.nTop = 1 << 30;
    for (int y = 0; y < 433; ++y)
        for (int x = 0; x < 800; ++x)
            if (shot.At(ox + x, oy + y) == 0x00FA00) {
                ++c.nCount;
                c.nLeft = std::min(c.nLeft, x), c.nTop = std::min(c.nTop, y);
                c.nRight = std::max(c.nRight, x), c.nBottom = std::max(c.nBottom, y);
            }
    return c;
}

} // namespace

// The road's way back to the town: the members sent to the region arrive at the town's start
// and stand there. None walks on in the town to the point the region lay at on the road (beside
// the hostile mage, whose fight it would start).
TEST(VKR2, TheWayBackFromTheRoadLeavesThePartyStandingAtTheTownsStart)
{
    CRoadsRun run;
    CPlayedProgram& play = run.play;
    ASSERT_TRUE(run.Start()) << play.Log();
    ASSERT_TRUE(run.NewGame()) << play.Log();
    // The town's east edge, the pointer resting on it first, opens the world map; the North
    // Road's icon travels there.
    play.Move(704, 419, 600);
    play.Click(704, 419);
    ASSERT_NE(play.WaitForLog("World map: opened in mode 1 from AR0100", 180), std::string::npos) << play.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    play.Move(342, 52, 400);
    play.Click(342, 52);
    ASSERT_NE(play.WaitForLog("World map: the party arrived in AR0200", 180), std::string::npos) << play.Log();
    // The way back (AR0200's region 200..240, 400..440, at the window's (300, 341) with the view
    // the arrival gives), clicked before the conjurer up the corridor sees the party.
    CPlayedShot shot = play.ShootUntil([&](const CPlayedShot& s) { return CirclesOf(s, run.ox, run.oy).nCount > 20; }, 60);
    play.Move(300, 341, 600);
    const size_t nBefore = play.Log().size();
    play.Click(300, 341);
    ASSERT_NE(play.WaitForLog("of the party arrived in AR0100 at Start", 180, nBefore), std::string::npos)
        << play.Log();
    // The circles once the town is drawn, then again after a while: the party has not moved.
    shot = play.ShootUntil([&](const CPlayedShot& s) { return CirclesOf(s, run.ox, run.oy).nCount > 20; }, 60);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const CCircles arrived = CirclesOf(play.Shoot(), run.ox, run.oy);
    play.Keep("arrived-in-the-town");
    std::this_thread::sleep_for(std::chrono::seconds(8));
    const CPlayedShot later = play.Shoot();
    play.Keep("in-the-town-later");
    const CCircles still = CirclesOf(later, run.ox, run.oy);
    EXPECT_GT(arrived.nCount, 20) << "the party's circles in the town";
    EXPECT_TRUE(arrived.Near(still)) << "a member walked on: from " << arrived.nLeft << "," << arrived.nTop << " - "
                                  << arrived.nRight << "," << arrived.nBottom << " to " << still.nLeft << ","
                                  << still.nTop << " - " << still.nRight << "," << still.nBottom;
    const std::string sLog = play.Log().substr(nBefore);
    EXPECT_EQ(sLog.find("Fireball"), std::string::npos) << "the mage's fight began\n" << sLog;
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
