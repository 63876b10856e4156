// Roads of the sample played in a real window as a person plays them, each met where a player
// meets it: the chapter screen of a game loaded from the title, and the road's way back to the
// town. X input events, photographs, the log.
#include <gtest/gtest.h>

#include <chrono>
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
    bool Shows(int x, int y, unsigned nColour, int nSeconds = 30)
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
        if (!Shows(588, 316, ROADS_PARTY_POPUP))
            return false;
        play.Click(244, 219);
        play.Click(189, 479);
        return play.WaitForLog("Save \"000000000-Auto-Save - Saving the game\": written", 90) != std::string::npos &&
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
    // The innkeeper (its view as the save left it, the start's) talks; its fifth reply begins
    // chapter two.
    play.Move(330, 176, 600);
    play.Click(330, 176);
    ASSERT_NE(play.WaitForLog("Dialogue: Innkeeper says \"", 120, nBeforeLoad), std::string::npos) << play.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    play.Key("5");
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
