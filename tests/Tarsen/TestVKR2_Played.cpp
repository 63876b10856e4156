// The sample played in a real window as a person plays it: X input events, photographs.
#include <gtest/gtest.h>

#include <algorithm>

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

// The display points of one colour: how many, and the rectangle they lie in.
struct CColourPatch {
    int nCount = 0;
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
};

CColourPatch FindColour(const CPlayedShot& shot, unsigned nColour)
{
    CColourPatch patch;
    for (int y = 0; y < shot.nHeight; ++y)
        for (int x = 0; x < shot.nWidth; ++x) {
            if (shot.At(x, y) != nColour)
                continue;
            if (patch.nCount++ == 0) {
                patch.nLeft = patch.nRight = x;
                patch.nTop = patch.nBottom = y;
            }
            patch.nLeft = std::min(patch.nLeft, x);
            patch.nRight = std::max(patch.nRight, x);
            patch.nTop = std::min(patch.nTop, y);
            patch.nBottom = std::max(patch.nBottom, y);
        }
    return patch;
}

// SDL's message box on X: its background and the face of its buttons.
constexpr unsigned PLAYED_BOX_BACKGROUND = 0x383635;
constexpr unsigned PLAYED_BOX_BUTTON = 0x696663;

} // namespace

// Full screen on a 1024x768 display, as the settings' default has it, with the pointer moving
// and Alt+Enter pressed while the start-up movie plays: the movie's frames come from the update
// thread, and where they met the window's erase on the main thread SDL crashed. The game goes
// to a window and back to full screen; then a second copy started beside it shows the box that
// says why it ends, and ends with 1 once the box is read, while the first plays on.
TEST(VKR2, PlayedFullScreenSwitchesAndASecondCopySaysWhyItEnds)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    play.SetSetting("Program Options", "Full Screen", "1");
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    for (int i = 0; i < 6; ++i)
        play.Move(150 + 120 * i, 120 + 90 * i, 40);
    play.Key("alt+Return");
    const size_t nWindowed = play.WaitForLog("Screen mode: a window", 60);
    ASSERT_NE(nWindowed, std::string::npos) << play.Log();
    play.ForgetWindow();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    play.Move(400, 300);
    // A window: the display's corner is bare, the window's middle drawn.
    // The switch closes the movie and plays it again from its start, so this can take a while
    // on a sanitizer build.
    CPlayedShot shot = play.ShootUntil(
        [&](const CPlayedShot& s) { return s.At(4, 4) == 0 && s.Colours(x + 200, y + 150, 400, 300) > 4; }, 90);
    EXPECT_EQ(shot.At(4, 4), 0u);
    EXPECT_GT(shot.Colours(x + 200, y + 150, 400, 300), 4);
    play.Key("alt+Return");
    ASSERT_NE(play.WaitForLog("Screen mode: full screen", 60, nWindowed), std::string::npos) << play.Log();
    play.ForgetWindow();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    play.Move(300, 700);
    // Full screen: the picture reaches the display's top corners and the panel is drawn.
    auto fullScreen = [](const CPlayedShot& s) {
        return s.At(4, 4) != 0 && s.At(s.nWidth - 5, 4) != 0 && s.Colours(600, 150, 400, 550) > 4;
    };
    shot = play.ShootUntil(fullScreen, 90);
    play.Keep("fullscreen");
    ASSERT_TRUE(fullScreen(shot));
    EXPECT_EQ(FindColour(shot, PLAYED_BOX_BACKGROUND).nCount, 0);

    ASSERT_TRUE(play.StartAnother("second"));
    // The box: its background, its button, and its text (one colour of its own) above the button.
    auto boxShown = [](const CPlayedShot& s) {
        const CColourPatch box = FindColour(s, PLAYED_BOX_BACKGROUND);
        const CColourPatch button = FindColour(s, PLAYED_BOX_BUTTON);
        return box.nCount > 20000 && button.nCount > 500 &&
               s.Colours(box.nLeft, box.nTop, box.nRight - box.nLeft, button.nTop - box.nTop) >= 2;
    };
    shot = play.ShootUntil(boxShown);
    play.Keep("second-copy");
    ASSERT_TRUE(boxShown(shot)) << play.Read("second.err");
    const CColourPatch button = FindColour(shot, PLAYED_BOX_BUTTON);
    play.Click((button.nLeft + button.nRight) / 2, (button.nTop + button.nBottom) / 2);
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Read("second.rc").find('\n') != std::string::npos; }, 60));
    EXPECT_EQ(play.Read("second.rc"), "1\n");
    const std::string sSecond = play.Read("second.err");
    EXPECT_NE(sSecond.find("Another copy of the game is running"), std::string::npos) << sSecond;
    EXPECT_NE(sSecond.find("VKR2_LOCK_DIR"), std::string::npos) << sSecond;
    EXPECT_EQ(sSecond.find("Key table"), std::string::npos) << sSecond;

    // The first copy plays on, its picture back where the box was.
    shot = play.ShootUntil(
        [&](const CPlayedShot& s) { return fullScreen(s) && FindColour(s, PLAYED_BOX_BACKGROUND).nCount == 0; });
    EXPECT_EQ(FindColour(shot, PLAYED_BOX_BACKGROUND).nCount, 0);
    EXPECT_TRUE(play.Running());
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
