// The sample played in a real window as a person plays it: X input events, photographs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/PlayedProgram.h"

// The connection screen draws its main panel once its wait message has gone: the window's
// middle shows more than the background.
TEST(VKR2, PlayedWindowShowsTheConnectionScreen)
{
    CPlayedProgram play;
    ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
    ASSERT_TRUE(play.Ready()) << "the sample";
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

// Keys typed into the party screen's chat line (tools/sample/archives/GUISP.panels: the edit at
// (400, 430), 370 x 24, of the window) reach it each once and in the order typed, at a person's
// 20 ms a key and at xdotool's own 12 ms, each capital with its Shift, and each BackSpace takes
// one character. Return sends the line to the status text above and to the log, and lets go of
// the keyboard: the next line starts with a click into the edit again. Each input waits for the
// state it needs on the log and goes once.
TEST(VKR2, PlayedTypingReachesTheChatLineAsTyped)
{
    CPlayedProgram play;
    ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
    ASSERT_TRUE(play.Ready()) << "the sample";
    // Without the start-up movie: the screen takes input after it in any case.
    std::filesystem::remove(play.Folder() / "override" / "INTRO.mve");
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen: takes input", 120), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    // New game (630, 230); on the pre-made parties, modify (610, 480) takes the first.
    play.Click(630, 230);
    ASSERT_NE(play.WaitForLog("Party screen: pop-up 10\n", 120), std::string::npos) << play.Log();
    play.Click(610, 480);
    // The edit takes clicks once the party is in: the import's loading screen forgets what was
    // pressed while it showed.
    ASSERT_NE(play.WaitForLog("Party 0: 2 characters imported", 120), std::string::npos) << play.Log();
    // The edit's ink: the rightmost column of its text row that holds more than the
    // background, -1 for none.
    auto inkRight = [&](const CPlayedShot& s) {
        int nRight = -1;
        for (int xx = 0; xx < 360; ++xx)
            if (s.Colours(x + 402 + xx, y + 434, 1, 16) > 1)
                nRight = xx;
        return nRight;
    };
    // Each click on a place of its own: two on one place within the double-click time (counted
    // in updates, which a loaded machine makes slowly) are a double click.
    auto startTyping = [&](int nX) {
        const size_t nFrom = play.Log().size();
        play.Click(nX, 442);
        // The pointer off the edit, whose ink the photographs measure.
        play.Move(300, 580);
        return play.WaitForLog("Edit 27 of panel 0: typing", 30, nFrom) != std::string::npos;
    };
    ASSERT_TRUE(startTyping(500)) << play.Log();
    play.Type("Mine", 20);
    play.Key("Return", 20);
    ASSERT_NE(play.WaitForLog("Party screen: chat \"[Player]:  Mine\"\n", 30), std::string::npos) << play.Log();
    ASSERT_TRUE(startTyping(640)) << play.Log();
    // At 12 ms: "Mira Vale", four BackSpaces, "Kest" and Return.
    play.Type("Mira Vale", 12);
    // Photographs until the edit's ink holds still (the same in two photographs in a row) at a
    // width bWanted takes: the frames between keys are not what the test looks at.
    auto settled = [&](const std::function<bool(int)>& bWanted) {
        int nLast = -2;
        return play.ShootUntil(
            [&](const CPlayedShot& s) {
                const int n = inkRight(s);
                const bool bStill = n == nLast;
                nLast = n;
                return bStill && bWanted(n);
            },
            15);
    };
    const CPlayedShot whole = settled([](int n) { return n > 40; });
    play.Keep("typed");
    play.Key("BackSpace BackSpace BackSpace BackSpace", 12);
    const CPlayedShot shorter = settled([&](int n) { return n >= 0 && n < inkRight(whole) - 10; });
    play.Keep("backspaced");
    play.Type("Kest", 12);
    play.Key("Return", 12);
    ASSERT_NE(play.WaitForLog("Party screen: chat \"[Player]:  Mira Kest\"\n", 30), std::string::npos) << play.Log();
    // The edit is empty again, and the status text shows the two lines.
    const CPlayedShot sent = settled([](int n) { return n < 0; });
    play.Keep("sent");
    EXPECT_GT(inkRight(whole), 40);
    EXPECT_LT(inkRight(shorter), inkRight(whole));
    EXPECT_GT(inkRight(shorter), 10) << "\"Mira \" left of \"Mira Vale\"";
    EXPECT_LT(inkRight(sent), 0);
    EXPECT_GT(sent.Colours(x + 400, y + 30, 360, 20), 1) << "the first line of the status text";
    EXPECT_GT(sent.Colours(x + 400, y + 50, 360, 20), 1) << "its second line";
    const std::string sLog = play.Log();
    size_t nLines = 0;
    for (size_t n = sLog.find("Party screen: chat"); n != std::string::npos; n = sLog.find("Party screen: chat", n + 1))
        ++nLines;
    EXPECT_EQ(nLines, 2u) << sLog;
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
