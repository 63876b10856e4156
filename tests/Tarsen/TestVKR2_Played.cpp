// The sample played in a real window as a person plays it: X input events, photographs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/SaveFolderWriter.h"
#include "support/PlayedProgram.h"

// The connection screen draws its main panel once its wait message has gone: the window's
// middle shows more than the background.
TEST(VKR2, PlayedWindowShowsTheConnectionScreen)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    play.Move(400, 300);
    const CPlayedShot shot = play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 200, y + 150, 400, 300) > 4; });
    play.Keep("connection");
    EXPECT_GT(shot.Colours(x + 200, y + 150, 400, 300), 4);
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

namespace {

// Colours the sample's screens show at fixed window points (0xRRGGBB).
constexpr unsigned PLAYED_PARTY_POPUP = 0x1E2846;   // the pre-made parties' pop-up, at (588, 316)
constexpr unsigned PLAYED_PARTY_SCREEN = 0x12181E;  // the party screen's background, at (588, 316)
constexpr unsigned PLAYED_QUESTION = 0x283C6E;      // the quit question, at (388, 236)
constexpr unsigned PLAYED_TITLE = 0x181428;         // the title's background, at (188, 116)
constexpr unsigned PLAYED_BUTTON = 0x962828;        // a button's face
constexpr unsigned PLAYED_MENU_SCREEN = 0x1E3C28;   // the top band of the load and movies screens
constexpr unsigned PLAYED_CREATION = 0x161222;      // the creation screen's background, at (388, 316)
constexpr unsigned PLAYED_ARIA = 0x954F77;          // Aria's portrait
constexpr unsigned PLAYED_NO_PORTRAIT = 0x46321E;   // the action panel where no portrait is
constexpr unsigned PLAYED_MESSAGE_BOX = 0x383635;   // a message box's face
constexpr unsigned PLAYED_ROW_CHOSEN = 0x232323;    // the chosen row of a list

size_t PlayedCount(const std::string& sLog, const std::string& sText)
{
    size_t n = 0;
    for (size_t at = sLog.find(sText); at != std::string::npos; at = sLog.find(sText, at + 1))
        ++n;
    return n;
}

} // namespace

// After a played game the title's roads hold: the party screen's quit ends the game (its
// area's scripts stop), a damaged save says which and why and leaves the list, the party's
// automatic save loads with its three members and no more, the movies return to the title,
// and a new game starts again.
TEST(VKR2, PlayedQuitLoadMoviesAndNewGameAgain)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    std::vector<fixtures::SaveFolderDescription> aSaves;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseSaveFolders("folder 000000005-Broken\nfault short-header\n", aSaves, &sError)) << sError;
    ASSERT_TRUE(fixtures::WriteSaveFolder((play.Folder() / "mpsave").string() + "/",
                                          (play.Folder() / "outside").string() + "/", aSaves[0], &sError))
        << sError;
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int ox = 0, oy = 0;
    ASSERT_TRUE(play.WindowOrigin(ox, oy));
    // Window points: the photograph shows them at the window's origin.
    auto shows = [&](int x, int y, unsigned nColour, int nSeconds = 30) {
        const CPlayedShot shot = play.ShootUntil([&](const CPlayedShot& s) { return s.At(ox + x, oy + y) == nColour; },
                                                 nSeconds);
        return shot.At(ox + x, oy + y) == nColour;
    };
    auto region = [&](const CPlayedShot& s, int x, int y) {
        std::vector<unsigned> a;
        for (int yy = y; yy < y + 40; ++yy)
            for (int xx = x; xx < x + 200; ++xx)
                a.push_back(s.At(ox + xx, oy + yy));
        return a;
    };
    auto quitToTitle = [&](size_t nTitles) {
        play.Click(625, 585); // the side bar's party button
        ASSERT_TRUE(shows(588, 316, PLAYED_PARTY_SCREEN)) << "the party screen";
        play.Click(89, 549);
        ASSERT_TRUE(shows(388, 236, PLAYED_QUESTION)) << "the quit question";
        play.Click(329, 359);
        ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return PlayedCount(play.Log(), "Title screen\n") == nTitles; }, 30))
            << play.Log();
        ASSERT_TRUE(shows(188, 116, PLAYED_TITLE));
    };
    auto openSinglePlayerMenu = [&] {
        // The first button's new label tells the menus apart, its hover look the same in both.
        play.Move(399, 239, 400);
        std::vector<unsigned> aMain;
        play.ShootUntil([&](const CPlayedShot& s) {
            std::vector<unsigned> a = region(s, 300, 220);
            const bool bSettled = a == aMain;
            aMain.swap(a);
            return bSettled;
        });
        play.Click(399, 239);
        const CPlayedShot menu =
            play.ShootUntil([&](const CPlayedShot& s) { return region(s, 300, 220) != aMain; });
        ASSERT_NE(region(menu, 300, 220), aMain) << "the single-player menu";
    };

    // A new game with the pre-made company of three.
    ASSERT_TRUE(shows(588, 229, PLAYED_BUTTON, 60)) << "the connection screen's New Game";
    play.Click(588, 229);
    ASSERT_TRUE(shows(588, 316, PLAYED_PARTY_POPUP)) << "the parties' pop-up";
    play.Click(244, 219);
    ASSERT_TRUE(shows(138, 219, PLAYED_ROW_CHOSEN)) << "the company's row";
    play.Click(189, 479);
    ASSERT_NE(play.WaitForLog("Save \"000000000-Auto-Save - Saving the game\": written", 90), std::string::npos)
        << play.Log();
    ASSERT_TRUE(shows(25, 461, PLAYED_ARIA)) << "the world screen";
    quitToTitle(1);

    // The load screen: the damaged save first, then the company's automatic save.
    openSinglePlayerMenu();
    play.Click(399, 289);
    ASSERT_NE(play.WaitForLog("Load screen: mode 0, 4 saves"), std::string::npos) << play.Log();
    ASSERT_TRUE(shows(699, 39, PLAYED_BUTTON)) << "the load screen";
    play.Click(699, 249); // Broken's Load
    ASSERT_NE(play.WaitForLog("Load \"000000005-Broken\": refused"), std::string::npos) << play.Log();
    // The box is centred on the display, over the window's middle; its OK closes it.
    ASSERT_TRUE(shows(188, 166, PLAYED_MESSAGE_BOX)) << "the message box";
    play.Keep("damaged-save");
    play.Click(399, 230);
    ASSERT_NE(play.WaitForLog("Load screen: \"000000005-Broken\" was not loaded, back to the list of 4 saves"),
              std::string::npos)
        << play.Log();
    std::string sLog = play.Log();
    EXPECT_NE(sLog.find("MessageBox [VKR2]: The saved game \"Broken\" (folder \"000000005-Broken\") cannot be loaded:\n"
                        "its game file VELKARA2.GAM is damaged (shorter than its header).\nChoose another saved game."),
              std::string::npos)
        << sLog;
    ASSERT_TRUE(shows(699, 39, PLAYED_BUTTON)) << "the list again, not the title";
    EXPECT_EQ(PlayedCount(sLog, "Title screen\n"), 1u);
    const size_t nLoads = PlayedCount(sLog, "read, 3 party");
    play.Click(699, 39); // the automatic save's Load
    ASSERT_NE(play.WaitForLog("Load screen: \"000000000-Auto-Save - Saving the game\" loaded, on to the world"),
              std::string::npos)
        << play.Log();
    ASSERT_TRUE(shows(25, 461, PLAYED_ARIA)) << "the world screen";
    play.Keep("loaded");
    sLog = play.Log();
    EXPECT_EQ(PlayedCount(sLog, "read, 3 party"), nLoads + 1) << sLog;
    EXPECT_EQ(play.Shoot().At(ox + 157, oy + 461), PLAYED_NO_PORTRAIT) << "three members, not six";
    // Nothing of the game left at the title acted while the title showed.
    const size_t nTitle = sLog.find("Title screen\n"), nLoadScreen = sLog.find("Load screen: mode 0");
    ASSERT_LT(nTitle, nLoadScreen);
    EXPECT_EQ(sLog.substr(nTitle, nLoadScreen - nTitle).find("Area projectile"), std::string::npos) << sLog;
    quitToTitle(2);

    // The movies and back to the title, then a new game after the played one.
    play.Click(399, 339);
    ASSERT_TRUE(shows(699, 39, PLAYED_MENU_SCREEN)) << "the movies screen";
    play.Click(589, 519);
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return PlayedCount(play.Log(), "Title screen\n") == 3; }, 30)) << play.Log();
    ASSERT_TRUE(shows(188, 116, PLAYED_TITLE)) << "the title, not a world without a game";
    openSinglePlayerMenu();
    // A person reads the new menu first: a second press at once, on the same spot, would be
    // a double click, which the title ignores.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const size_t nBefore = play.Log().size();
    play.Click(399, 239);
    ASSERT_NE(play.WaitForLog("Creation screen: step 0", 60, nBefore), std::string::npos) << play.Log();
    ASSERT_TRUE(shows(388, 316, PLAYED_CREATION)) << "the creation screen";
    sLog = play.Log().substr(nBefore);
    EXPECT_EQ(sLog.find("refused"), std::string::npos) << sLog;
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
