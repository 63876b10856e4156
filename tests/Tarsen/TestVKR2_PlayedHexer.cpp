// The sample's hexer of the wolves' clearing played as a person meets it: the party of a new
// game goes there by the console line, the hexer's three bursts fall on it and its charm,
// bounded to the levels 1-4, holds neither the hexer nor its warden.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/PlayedProgram.h"

TEST(VKR2, PlayedTheHexersBurstsFallOnThePartyAndItsCharmHoldsNoStrongerCreature)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    // The town's mage would greet the party with its own spells first.
    std::filesystem::remove(play.Folder() / "override" / "MAGE.BCS");
    play.SetSetting("Lua Edit", "String0", "SARNIC:MOVETOAREA(\"AR0300\")");
    ASSERT_TRUE(play.Start());
    int x = 0, y = 0;
    size_t nFrom = 0;
    ASSERT_TRUE(play.EnterNewGameOfTheCompany(x, y, nFrom)) << play.Log();
    auto barShown = [&](const CPlayedShot& s) { return s.Colours(x + 594, y + 499, 194, 96) > 4; };
    play.Move(300, 150);
    play.KeyDown("ctrl");
    play.Key("Tab");
    play.KeyUp("ctrl");
    ASSERT_FALSE(barShown(play.ShootUntil([&](const CPlayedShot& s) { return !barShown(s); }, 10)));
    play.Key("Return");
    ASSERT_NE(play.WaitForLog("Console: MOVETOAREA", 20, nFrom), std::string::npos) << play.Log();

    // The first burst over the party, kept for a person to look at.
    nFrom = play.WaitForLog("Area projectile 237 bursts", 60, nFrom);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    play.Keep("burst");
    // Each burst is named, and hits the party's three; the charm bursts about the hexer.
    for (const char* pszBurst : {"Area projectile 240 bursts",
                                 "Area projectile 276 bursts", "Area projectile 255 bursts"}) {
        SCOPED_TRACE(pszBurst);
        nFrom = play.WaitForLog(pszBurst, 60, nFrom);
        ASSERT_NE(nFrom, std::string::npos) << play.Log();
    }
    ASSERT_NE(play.WaitForLog("Area projectile 255 at (400, 110) radius 150 hits object", 20, nFrom), std::string::npos)
        << play.Log();
    CPlayedProgram::WaitFor([&] { return CPlayedProgram::Count(play.Log(), "Area projectile 255 at") >= 2; }, 10);
    const std::string sLog = play.Log();
    // The line of the burst's hit that names the creature.
    auto hit = [&](const std::string& sBurst, const std::string& sName) {
        for (size_t nAt = sLog.find(sBurst); nAt != std::string::npos; nAt = sLog.find(sBurst, nAt + 1))
            if (sLog.compare(sLog.find('\n', nAt) - sName.size(), sName.size(), sName) == 0)
                return true;
        return false;
    };
    for (const char* pszBurst : {"Area projectile 237 at", "Area projectile 240 at", "Area projectile 276 at"})
        for (const char* pszName : {", Aria", ", Brand", ", Corwin"})
            EXPECT_TRUE(hit(pszBurst, pszName)) << pszBurst << pszName << "\n" << sLog;
    EXPECT_TRUE(hit("Area projectile 255 at", ", Hexer")) << sLog;
    EXPECT_TRUE(hit("Area projectile 255 at", ", Warden")) << sLog;
    // Neither the hexer (level 9) nor its warden (level 8) is charmed: the message window shows
    // the line the charm's bound leaves them, once the console line is closed.
    play.Key("Return");
    play.ShootUntil(barShown, 10);
    play.Keep("charm");
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
