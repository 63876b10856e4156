// The sample's starting area played as a person plays it, as the README's tour goes: the
// town's people drawn as people and the hostile mage waiting in its corner, the console line of
// the world screen, the merchant's shop, the priest's temple and the landlady's inn opened from
// their talk; then the east edge's world map, the road north, and its conjurer's bolt when the
// party walks up the corridor.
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
constexpr CPoint PLAYED_MERCHANT = {479, 175};
constexpr CPoint PLAYED_PRIEST = {659, 105};
constexpr CPoint PLAYED_LANDLADY = {259, 225};
constexpr CPoint PLAYED_FIRST_REPLY = {118, 402};
constexpr CPoint PLAYED_STORE_DONE = {640, 549};
// The inn's Rent under its rooms, and the Rest of the question it asks.
constexpr CPoint PLAYED_RENT = {70, 434};
constexpr CPoint PLAYED_REST_HERE = {309, 364};
// Open ground north of the pond and east of the chest, clear of the keepers and of the trapped
// patch (whose glyph holds whoever it hits, and a held party may not travel); then west of the chest.
constexpr CPoint PLAYED_WALK_TO = {560, 250};
constexpr CPoint PLAYED_WALK_BACK = {380, 240};
// The town's east edge (its travel cells at the bottom right of the start's view), the world
// map's icon of the North Road, and on the road (AR0200, its view where the world map leaves
// the party) the conjurer at the corridor's north end and a point nine cells below it.
constexpr CPoint PLAYED_EAST_EDGE = {704, 419};
constexpr CPoint PLAYED_ROAD_ICON = {342, 52};
constexpr CPoint PLAYED_CONJURER = {400, 89};
constexpr CPoint PLAYED_UP_THE_CORRIDOR = {400, 196};

// The sample's settings keep the console line "/Hello, everyone." (17 characters).
constexpr int PLAYED_KEPT_LINE_LENGTH = 17;


} // namespace

// With Cheats on, Ctrl+Tab opens the text line in place of the command bar (its buttons go), the
// line the settings keep comes back in it, Enter runs it, a second Enter closes it and the bar
// comes back; Ctrl+Tab opens it again. Each keeper's first reply opens its screen (the store
// screen's portrait column, right of the panels, where the world screen shows nothing), which
// stays until the player leaves it: by Done, by Esc, and names its store and its first row. Each
// talk shows the speaker's portrait; the inn's room rests the party, and so does the rest key,
// and after each rest the party walks where the player clicks. No text the walk asks for is
// missing from the talk table.
TEST(VKR2, PlayedConsoleLineAndTheKeepersScreens)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen: takes input", 120), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    // The connection screen's buttons are drawn once its wait message has gone.
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 520, y + 150, 100, 300) > 4; });
    // A loaded machine draws seconds behind the pointer: the press waits until the button shows
    // the pointer on it, as a person waits to see it light.
    play.Move(PLAYED_NEW_GAME.x, PLAYED_NEW_GAME.y);
    play.ShootUntil([&](const CPlayedShot& s) { return s.Pixels(x + 520, y + 210, 220, 40, PlayedHoverFace) > 400; });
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
    // The keepers stand as people where they are; the message window's lines have their ink.
    CPlayedShot town = play.Shoot();
    play.Keep("town");
    for (const CPoint& at : {PLAYED_MERCHANT, PLAYED_PRIEST, PLAYED_LANDLADY})
        EXPECT_TRUE(town.BodyAt(x + at.x, y + at.y)) << "a body at " << at.x << "," << at.y;
    EXPECT_GT(town.Colours(x + 10, y + 500, 300, 80), 2) << "the message window's text";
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
    // The kept line cleared as the README says, and the command typed in its place.
    for (int i = 0; i < PLAYED_KEPT_LINE_LENGTH; ++i)
        play.Key("BackSpace", 20, 20);
    play.Type("SARNIC:ADDGOLD(100)");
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

    auto portraitShown = [&](const CPlayedShot& s) { return s.Colours(x + 594, y + 326, 60, 76) > 1; };
    // The store screen's portrait column, where the world screen is black beside its area.
    auto storeShown = [&](const CPlayedShot& s) { return s.Colours(x + 725, y, 35, 60) > 1; };
    struct CKeeper {
        const char* pszName;
        CPoint at;
        const char* pszStore;
        bool bReplyByKey;   // the reply's digit, else a click on its line
        bool bLeaveByEscape; // Esc, else the Done button
        bool bRows;          // its first panel lists items or spells
        bool bRentRoom;      // the inn's first room rented, which rests the party
    };
    const CKeeper aKeepers[] = {
        {"Merchant", PLAYED_MERCHANT, "MERCH01", false, false, true, false},
        {"Priest", PLAYED_PRIEST, "TEMPLE01", true, true, true, false},
        {"Landlady", PLAYED_LANDLADY, "INN01", false, false, false, true},
    };
    for (const CKeeper& keeper : aKeepers) {
        SCOPED_TRACE(keeper.pszName);
        ASSERT_FALSE(storeShown(play.Shoot()));
        // The click talks once the area knows the keeper is under the pointer: its tooltip shows.
        play.Move(keeper.at.x, keeper.at.y);
        play.ShootUntil([&](const CPlayedShot& s) {
            return s.Pixels(x + keeper.at.x - 60, y + keeper.at.y - 40, 160, 80, PlayedParchment) > 100;
        });
        play.Click(keeper.at.x, keeper.at.y);
        nFrom = play.WaitForLog(std::string("Dialogue: ") + keeper.pszName + " says", 60, nFrom);
        ASSERT_NE(nFrom, std::string::npos) << play.Log();
        // The speaker's portrait beside the talk, on the dialogue panel's plain ground.
        EXPECT_TRUE(portraitShown(play.ShootUntil(portraitShown, 10))) << "the speaker's portrait";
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
        const CPlayedShot store = play.Shoot();
        EXPECT_TRUE(storeShown(store));
        // Every main panel names its store at its top left; the shop and the temple name their
        // first row's item or spell.
        EXPECT_GT(store.Colours(x + 20, y + 5, 300, 20), 2) << "the store's name";
        if (keeper.bRows)
            EXPECT_GT(store.Colours(x + 75, y + 75, 240, 20), 2) << "the first row's name";
        EXPECT_EQ(play.Log().find("the visit to", nFrom), std::string::npos) << play.Log();
        if (keeper.bRentRoom) {
            play.Click(PLAYED_RENT.x, PLAYED_RENT.y);
            nFrom = play.WaitForLog("Store screen: rest in room 1 of INN01?", 20, nFrom);
            ASSERT_NE(nFrom, std::string::npos) << play.Log();
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            play.Click(PLAYED_REST_HERE.x, PLAYED_REST_HERE.y);
            nFrom = play.WaitForLog("Rest: 36000 ticks pass", 20, nFrom);
            ASSERT_NE(nFrom, std::string::npos) << play.Log();
        }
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
    // After the inn's rest, the party walks where the player clicks; the rest key rests it where
    // it stands (eight hours pass), and it walks again.
    auto walkedTo = [&](const CPoint& at) {
        return [&, at](const CPlayedShot& s) { return s.Colours(x + at.x - 16, y + at.y - 30, 32, 40) > 4; };
    };
    const CPoint aWalks[] = {PLAYED_WALK_TO, PLAYED_WALK_BACK};
    for (int nWalk = 0; nWalk < 2; ++nWalk) {
        SCOPED_TRACE(nWalk == 0 ? "after the inn's rest" : "after the rest key");
        if (nWalk == 1) {
            play.Key("z");
            nFrom = play.WaitForLog("Rest: 36000 ticks pass", 20, nFrom);
            ASSERT_NE(nFrom, std::string::npos) << play.Log();
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
        }
        const CPoint& at = aWalks[nWalk];
        ASSERT_FALSE(walkedTo(at)(play.Shoot())) << "a body already stands at " << at.x << "," << at.y;
        play.Click(at.x, at.y);
        play.Move(790, 300);
        EXPECT_TRUE(walkedTo(at)(play.ShootUntil(walkedTo(at), 20))) << "the party walks to " << at.x << "," << at.y;
    }
    play.Keep("walked");
    // The town was walked in peace: the mage in its corner has cast nothing.
    EXPECT_EQ(play.Log().find("Cone spray 97"), std::string::npos) << play.Log();

    // The east edge gathers the party and opens the world map; the road's icon travels there.
    // A travel region shows no name: the press waits for a frame drawn with the pointer on it.
    play.Move(PLAYED_EAST_EDGE.x, PLAYED_EAST_EDGE.y);
    play.ShootUntil([&](const CPlayedShot& s) {
        return s.Pixels(x + PLAYED_EAST_EDGE.x, y + PLAYED_EAST_EDGE.y, 12, 16, PlayedPointerGrey) > 15;
    });
    play.Click(PLAYED_EAST_EDGE.x, PLAYED_EAST_EDGE.y);
    nFrom = play.WaitForLog("World map: opened in mode 1 from AR0100", 120, nFrom);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    play.Keep("world-map");
    play.Click(PLAYED_ROAD_ICON.x, PLAYED_ROAD_ICON.y);
    nFrom = play.WaitForLog("World map: the party arrived in AR0200", 60, nFrom);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    // The conjurer stands as a person at the corridor's end and waits for the party.
    play.Move(790, 300);
    CPlayedShot road = play.ShootUntil(
        [&](const CPlayedShot& s) { return s.BodyAt(x + PLAYED_CONJURER.x, y + PLAYED_CONJURER.y); }, 30);
    play.Keep("road");
    EXPECT_TRUE(road.BodyAt(x + PLAYED_CONJURER.x, y + PLAYED_CONJURER.y)) << "the conjurer's body";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(play.Log().find("Bouncing bolt 207", nFrom), std::string::npos) << "the conjurer waits";
    // Up the corridor: its bolt flies down at the party, a light streak over the dusty ground.
    play.Click(PLAYED_UP_THE_CORRIDOR.x, PLAYED_UP_THE_CORRIDOR.y);
    play.Move(790, 300);
    nFrom = play.WaitForLog("Bouncing bolt 207 from", 60, nFrom);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    auto boltShown = [&](const CPlayedShot& s) {
        int n = 0;
        for (int yy = y; yy < y + 433; ++yy)
            for (int xx = x + 272; xx < x + 528; ++xx) {
                const unsigned c = s.At(xx, yy);
                n += (c >> 16) >= 180 && ((c >> 8) & 0xFF) >= 180 && (c & 0xFF) >= 200 ? 1 : 0;
            }
        return n >= 8;
    };
    EXPECT_TRUE(boltShown(play.ShootUntil(boltShown, 10))) << "the bolt in flight";
    play.Keep("bolt");
    EXPECT_EQ(play.Log().find("travel cell"), std::string::npos) << play.Log();
    EXPECT_EQ(play.Log().find("missing from the talk table"), std::string::npos) << play.Log();
    EXPECT_EQ(play.Log().find("Assertion"), std::string::npos) << play.Log();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
