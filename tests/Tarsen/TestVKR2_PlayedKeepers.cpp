// The sample's starting area played as a person plays it: the console line of the world screen,
// then the merchant's shop, the priest's temple and the landlady's inn opened from their talk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "support/PlayedProgram.h"

namespace {

// Window points of the sample at 800 x 600 (GUIW08, GUISTORE, the party screen), and the
// keepers where AR0100 shows them at the start (area point minus (-80, -24)).
struct CPoint {
    int x, y;
};
constexpr CPoint PLAYED_NEW_GAME = {630, 229};
constexpr CPoint PLAYED_THE_COMPANY = {244, 219};
constexpr CPoint PLAYED_PARTY_DONE = {190, 479};
constexpr CPoint PLAYED_MERCHANT = {459, 225};
constexpr CPoint PLAYED_PRIEST = {659, 105};
constexpr CPoint PLAYED_LANDLADY = {259, 225};
constexpr CPoint PLAYED_FIRST_REPLY = {118, 402};
constexpr CPoint PLAYED_STORE_DONE = {640, 549};

} // namespace

// With Cheats on, Ctrl+Tab opens the text line in place of the command bar (its buttons go), the
// line the settings keep comes back in it, Enter runs it, a second Enter closes it and the bar
// comes back; Ctrl+Tab opens it again. Each keeper's first reply opens its screen (the store
// screen's portrait column, right of the panels, where the world screen shows nothing), which
// stays until the player leaves it: by Done, by Esc.
TEST(VKR2, PlayedConsoleLineAndTheKeepersScreens)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    // The mage's spells fall on the keepers and the party while they talk.
    std::filesystem::remove(play.Folder() / "override" / "MAGE.BCS");
    play.SetSetting("Lua Edit", "String0", "SARNIC:ADDGOLD(100)");
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    // The connection screen's buttons are drawn once its wait message has gone.
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 520, y + 150, 100, 300) > 4; });
    play.Click(PLAYED_NEW_GAME.x, PLAYED_NEW_GAME.y);
    ASSERT_NE(play.WaitForLog("Game file (GAM): read, 0 party", 90), std::string::npos) << play.Log();
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 120, y + 100, 250, 140) > 4; });
    play.Click(PLAYED_THE_COMPANY.x, PLAYED_THE_COMPANY.y, 1, 600);
    play.Click(PLAYED_PARTY_DONE.x, PLAYED_PARTY_DONE.y);
    size_t nFrom = play.WaitForLog("Auto-Save - Saving the game\": written", 180);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();

    // The command bar's buttons, right of the message window.
    auto barShown = [&](const CPlayedShot& s) { return s.Colours(x + 594, y + 499, 194, 96) > 4; };
    ASSERT_TRUE(barShown(play.ShootUntil(barShown)));
    play.Move(300, 150);
    auto ctrlTab = [&] {
        play.KeyDown("ctrl");
        play.Key("Tab");
        play.KeyUp("ctrl");
    };
    ctrlTab();
    CPlayedShot shot = play.ShootUntil([&](const CPlayedShot& s) { return !barShown(s); }, 10);
    play.Keep("line-open");
    EXPECT_FALSE(barShown(shot)) << "the text line takes the command bar's place";
    EXPECT_GT(shot.Colours(x + 10, y + 530, 160, 24), 2) << "the kept line in the text line";
    play.Key("Return");
    EXPECT_NE(play.WaitForLog("Console: 100 gold for the party", 20, nFrom), std::string::npos) << play.Log();
    play.Key("Return");
    shot = play.ShootUntil(barShown, 10);
    EXPECT_TRUE(barShown(shot)) << "the second Enter closes the line";
    ctrlTab();
    shot = play.ShootUntil([&](const CPlayedShot& s) { return !barShown(s); }, 10);
    EXPECT_FALSE(barShown(shot)) << "Ctrl+Tab opens the line again";
    play.Key("Escape");
    play.Key("Escape");
    EXPECT_TRUE(barShown(play.ShootUntil(barShown, 10))) << "Esc leaves the edit, then the line";

    // The store screen's portrait column, where the world screen is black beside its area.
    auto storeShown = [&](const CPlayedShot& s) { return s.Colours(x + 725, y, 35, 60) > 1; };
    struct CKeeper {
        const char* pszName;
        CPoint at;
        const char* pszStore;
        bool bReplyByKey;   // the reply's digit, else a click on its line
        bool bLeaveByEscape; // Esc, else the Done button
    };
    const CKeeper aKeepers[] = {
        {"Merchant", PLAYED_MERCHANT, "MERCH01", false, false},
        {"Priest", PLAYED_PRIEST, "TEMPLE01", true, true},
        {"Landlady", PLAYED_LANDLADY, "INN01", false, false},
    };
    for (const CKeeper& keeper : aKeepers) {
        SCOPED_TRACE(keeper.pszName);
        ASSERT_FALSE(storeShown(play.Shoot()));
        play.Click(keeper.at.x, keeper.at.y);
        nFrom = play.WaitForLog(std::string("Dialogue: ") + keeper.pszName + " says", 60, nFrom);
        ASSERT_NE(nFrom, std::string::npos) << play.Log();
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        if (keeper.bReplyByKey)
            play.Key("1");
        else
            play.Click(PLAYED_FIRST_REPLY.x, PLAYED_FIRST_REPLY.y);
        nFrom = play.WaitForLog(std::string("Store screen: ") + keeper.pszStore + " opened", 20, nFrom);
        ASSERT_NE(nFrom, std::string::npos) << play.Log();
        EXPECT_TRUE(storeShown(play.ShootUntil(storeShown, 10)));
        // Still there a while later: nothing but the player ends the visit.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        play.Keep(std::string("store-") + keeper.pszStore);
        EXPECT_TRUE(storeShown(play.Shoot()));
        EXPECT_EQ(play.Log().find("the visit to", nFrom), std::string::npos) << play.Log();
        if (keeper.bLeaveByEscape)
            play.Key("Escape");
        else
            play.Click(PLAYED_STORE_DONE.x, PLAYED_STORE_DONE.y);
        nFrom = play.WaitForLog(std::string("World screen: the visit to ") + keeper.pszStore + " ends", 20, nFrom);
        ASSERT_NE(nFrom, std::string::npos) << play.Log();
        EXPECT_FALSE(storeShown(play.ShootUntil([&](const CPlayedShot& s) { return !storeShown(s); }, 10)));
        // Each keeper speaks once: no member sent along opens the talk again.
        const std::string sLog = play.Log();
        const std::string sSpeaks = std::string("Dialogue: ") + keeper.pszName + " speaks";
        const size_t nFirst = sLog.find(sSpeaks);
        EXPECT_EQ(sLog.find(sSpeaks, nFirst + 1), std::string::npos) << sLog;
    }
    EXPECT_EQ(play.Log().find("Assertion"), std::string::npos) << play.Log();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
