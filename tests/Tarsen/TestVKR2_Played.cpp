// The sample played in a real window as a person plays it: X input events, photographs.
#include <gtest/gtest.h>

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
