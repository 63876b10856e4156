// The README's tour of the sample played end to end as a person plays it, once with The Company
// and once with The Wardens: the new game in the town, the console line, the merchant's shop, the
// inn's rest and the rest key, the innkeeper's chapter, the east edge's travel pointer and world
// map, the road's conjurer (its bolt, then the party walked out of its walls, as the README
// says) and the way back under its travel pointer. Each step is judged by what the window shows;
// at the end every member of the party lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "support/PlayedProgram.h"

namespace {

// Window points of the README's tour (800 x 600, the view the game starts with).
struct CTourPoint {
    int x, y;
};
constexpr CTourPoint TOUR_NEW_GAME = {630, 229};
constexpr CTourPoint TOUR_PARTY_DONE = {190, 479};
constexpr CTourPoint TOUR_MAGE = {180, 416};
constexpr CTourPoint TOUR_MERCHANT = {479, 175};
constexpr CTourPoint TOUR_LANDLADY = {259, 225};
constexpr CTourPoint TOUR_INNKEEPER = {330, 176};
constexpr CTourPoint TOUR_FIRST_REPLY = {118, 402};
// The innkeeper's fifth reply ("Is there another way north?"), where his talk shows it.
constexpr CTourPoint TOUR_FIFTH_REPLY = {200, 470};
constexpr CTourPoint TOUR_STORE_DONE = {640, 549};
constexpr CTourPoint TOUR_RENT = {70, 434};
constexpr CTourPoint TOUR_REST_HERE = {309, 364};
constexpr CTourPoint TOUR_CHAPTER_DONE = {620, 539};
constexpr CTourPoint TOUR_EAST_EDGE = {704, 419};
constexpr CTourPoint TOUR_ROAD_ICON = {342, 52};
constexpr CTourPoint TOUR_CONJURER = {400, 89};
constexpr CTourPoint TOUR_UP_THE_CORRIDOR = {400, 196};
constexpr CTourPoint TOUR_DOWN_THE_CORRIDOR = {400, 420};
// The road's way back, west of the corridor's opening (AR0200's ToTown, 200..240 x 400..440).
constexpr CTourPoint TOUR_WAY_BACK = {300, 340};
// Where the pointer rests when it is to show nothing: right of the area, beside the side bar.
constexpr CTourPoint TOUR_ASIDE = {790, 300};
// The first portrait's middle; the next lie 44 pixels to the right.
constexpr CTourPoint TOUR_PORTRAIT = {26, 460};
constexpr int TOUR_PORTRAIT_STEP = 44;
constexpr int TOUR_KEPT_LINE_LENGTH = 17;

struct CTourParty {
    const char* pszName;
    CTourPoint row; // its row in the party pop-up
    int nMembers;
};

// A hostile creature's selection circle.
bool HostileRed(unsigned r, unsigned g, unsigned b) { return r >= 180 && g <= 80 && b <= 80; }
// The bolt's light streak over the road's dusty ground.
bool BoltLight(unsigned r, unsigned g, unsigned b) { return r >= 180 && g >= 180 && b >= 200; }

// The travel pointer at a window point: its arrow leaves the doorway to the right, past where
// the plain pointer (12 pixels wide) ends.
bool TravelPointerAt(const CPlayedShot& s, int x, int y, const CTourPoint& at)
{
    return s.Pixels(x + at.x + 12, y + at.y + 3, 6, 10, PlayedPointerGrey) >= 12;
}

// A member that lives keeps its portrait's own colour; a dead one's portrait is grey.
bool MemberLives(const CPlayedShot& s, int x, int y, int nSlot)
{
    const unsigned c = s.At(x + TOUR_PORTRAIT.x + nSlot * TOUR_PORTRAIT_STEP, y + TOUR_PORTRAIT.y);
    const int r = (int)(c >> 16), g = (int)((c >> 8) & 0xFF), b = (int)(c & 0xFF);
    return std::max({r, g, b}) - std::min({r, g, b}) >= 30;
}

void PlayTheTour(const CTourParty& party)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen: takes input", 120), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    auto keep = [&](const std::string& sName) { play.Keep(std::string(party.pszName) + "-" + sName); };
    size_t nFrom = 0;
    // A click, and the log line it leads to after what the log held.
    auto clickFor = [&](const CTourPoint& at, const std::string& sText, int nSeconds) {
        play.Click(at.x, at.y);
        nFrom = play.WaitForLog(sText, nSeconds, nFrom);
        return nFrom != std::string::npos;
    };
    auto allLive = [&](const CPlayedShot& s) {
        for (int n = 0; n < party.nMembers; ++n)
            if (!MemberLives(s, x, y, n))
                return false;
        return true;
    };

    // 1. New Game, the party, Done: the party in the town, the mage's red circle waiting.
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 520, y + 150, 100, 300) > 4; });
    play.Move(TOUR_NEW_GAME.x, TOUR_NEW_GAME.y);
    play.ShootUntil([&](const CPlayedShot& s) { return s.Pixels(x + 520, y + 210, 220, 40, PlayedHoverFace) > 400; });
    play.Click(TOUR_NEW_GAME.x, TOUR_NEW_GAME.y);
    ASSERT_NE(play.WaitForLog("Game file (GAM): read, 0 party", 90), std::string::npos) << play.Log();
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 120, y + 100, 250, 140) > 4; });
    play.Click(party.row.x, party.row.y, 1, 600);
    play.Click(TOUR_PARTY_DONE.x, TOUR_PARTY_DONE.y);
    nFrom = play.WaitForLog("Auto-Save - Saving the game\": written", 180);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    EXPECT_NE(play.Log().find("New game: " + std::to_string(party.nMembers) + " party members in AR0100"),
              std::string::npos);
    auto barShown = [&](const CPlayedShot& s) { return s.Colours(x + 594, y + 499, 194, 96) > 4; };
    CPlayedShot shot = play.ShootUntil(barShown);
    keep("1-town");
    EXPECT_TRUE(allLive(shot)) << "every member's portrait";
    EXPECT_GT(shot.Pixels(x + TOUR_MAGE.x - 20, y + TOUR_MAGE.y - 12, 40, 24, HostileRed), 10)
        << "the mage's red circle";

    // 2. The console line: Ctrl+Tab, the kept line cleared, the command, Enter twice.
    play.Move(300, 150);
    play.KeyDown("ctrl");
    play.Key("Tab");
    play.KeyUp("ctrl");
    shot = play.ShootUntil([&](const CPlayedShot& s) { return !barShown(s); }, 10);
    keep("2-console");
    EXPECT_FALSE(barShown(shot)) << "the line in place of the buttons";
    for (int i = 0; i < TOUR_KEPT_LINE_LENGTH; ++i)
        play.Key("BackSpace", 20, 20);
    play.Type("SARNIC:ADDGOLD(100)");
    play.Key("Return");
    nFrom = play.WaitForLog("Console: 100 gold for the party", 20, nFrom);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    play.Key("Return");
    EXPECT_TRUE(barShown(play.ShootUntil(barShown, 10))) << "the second Enter closes the line";

    // 3. The merchant's shop and the landlady's inn from their first replies; the rest key; the
    // innkeeper's fifth reply and chapter two.
    auto storeShown = [&](const CPlayedShot& s) { return s.Colours(x + 725, y, 35, 60) > 1; };
    auto talkTo = [&](const char* pszName, const CTourPoint& at) {
        play.Move(at.x, at.y);
        play.ShootUntil([&](const CPlayedShot& s) {
            return s.Pixels(x + at.x - 60, y + at.y - 40, 160, 80, PlayedParchment) > 100;
        });
        play.Click(at.x, at.y);
        nFrom = play.WaitForLog(std::string("Dialogue: ") + pszName + " says", 60, nFrom);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    };
    talkTo("Merchant", TOUR_MERCHANT);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    ASSERT_TRUE(clickFor(TOUR_FIRST_REPLY, "Store screen: MERCH01 opened", 20)) << play.Log();
    EXPECT_TRUE(storeShown(play.ShootUntil(storeShown, 10))) << "the shop";
    keep("3-shop");
    ASSERT_TRUE(clickFor(TOUR_STORE_DONE, "World screen: the visit to MERCH01 ends", 20)) << play.Log();
    EXPECT_FALSE(storeShown(play.ShootUntil([&](const CPlayedShot& s) { return !storeShown(s); }, 10)));

    talkTo("Landlady", TOUR_LANDLADY);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    ASSERT_TRUE(clickFor(TOUR_FIRST_REPLY, "Store screen: INN01 opened", 20)) << play.Log();
    EXPECT_TRUE(storeShown(play.ShootUntil(storeShown, 10))) << "the inn";
    // A person reads the rooms first; meanwhile the members sent along stop walking, and a party
    // on its way may not rest.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    ASSERT_TRUE(clickFor(TOUR_RENT, "Store screen: rest in room 1 of INN01?", 20)) << play.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    keep("3-rest-here");
    ASSERT_TRUE(clickFor(TOUR_REST_HERE, "Rest: 36000 ticks pass", 20)) << play.Log();
    ASSERT_TRUE(clickFor(TOUR_STORE_DONE, "World screen: the visit to INN01 ends", 20)) << play.Log();
    play.ShootUntil([&](const CPlayedShot& s) { return !storeShown(s); }, 10);
    play.Key("z");
    nFrom = play.WaitForLog("Rest: 36000 ticks pass", 20, nFrom);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));

    talkTo("Innkeeper", TOUR_INNKEEPER);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    // His replies are listed under his greeting; the fifth's ink is where the README sends the click.
    // The dialogue panel rises over the bar first: the click waits until the reply is drawn.
    auto fifthReply = [&](const CPlayedShot& s) {
        return s.Colours(x + TOUR_FIFTH_REPLY.x - 150, y + TOUR_FIFTH_REPLY.y - 8, 250, 16) > 2;
    };
    shot = play.ShootUntil(fifthReply, 20);
    keep("3-innkeeper");
    EXPECT_TRUE(fifthReply(shot)) << "the fifth reply";
    ASSERT_TRUE(clickFor(TOUR_FIFTH_REPLY, "Chapter screen: chapter 2 of CHAPTERS", 20)) << play.Log();
    // The chapter's text rises above its Done; the pointer, left on the reply's place, would stand
    // in for it there.
    play.Move(TOUR_ASIDE.x, TOUR_ASIDE.y);
    shot = play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 100, y + 430, 600, 60) > 2; }, 20);
    keep("3-chapter");
    EXPECT_GT(shot.Colours(x + 100, y + 430, 600, 60), 2) << "the chapter's text";
    ASSERT_TRUE(clickFor(TOUR_CHAPTER_DONE, "Chapter screen: done, the world screen goes on", 20)) << play.Log();
    EXPECT_TRUE(barShown(play.ShootUntil(barShown, 10))) << "back in the town";

    // 4. The east edge shows the travel pointer; a click there opens the world map, whose road
    // icon travels to the North Road.
    play.Move(TOUR_EAST_EDGE.x - 4, TOUR_EAST_EDGE.y - 4);
    play.Move(TOUR_EAST_EDGE.x, TOUR_EAST_EDGE.y);
    shot = play.ShootUntil([&](const CPlayedShot& s) { return TravelPointerAt(s, x, y, TOUR_EAST_EDGE); }, 10);
    keep("4-east-edge");
    EXPECT_TRUE(TravelPointerAt(shot, x, y, TOUR_EAST_EDGE)) << "the travel pointer over the east edge";
    ASSERT_TRUE(clickFor(TOUR_EAST_EDGE, "World map: opened in mode 1 from AR0100", 120)) << play.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    keep("4-world-map");
    ASSERT_TRUE(clickFor(TOUR_ROAD_ICON, "World map: the party arrived in AR0200 after 18000 ticks", 60)) << play.Log();

    // 5. The conjurer waits at the corridor's end; up the corridor its bolt flies down; once its
    // wall of fire burns (the message window says so) the party walks back down out of it.
    play.Move(TOUR_ASIDE.x, TOUR_ASIDE.y);
    shot = play.ShootUntil([&](const CPlayedShot& s) { return s.BodyAt(x + TOUR_CONJURER.x, y + TOUR_CONJURER.y); },
                           30);
    keep("5-road");
    EXPECT_TRUE(shot.BodyAt(x + TOUR_CONJURER.x, y + TOUR_CONJURER.y)) << "the conjurer";
    play.Click(TOUR_UP_THE_CORRIDOR.x, TOUR_UP_THE_CORRIDOR.y);
    play.Move(TOUR_ASIDE.x, TOUR_ASIDE.y);
    nFrom = play.WaitForLog("Bouncing bolt 207 from", 60, nFrom);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    shot = play.ShootUntil([&](const CPlayedShot& s) { return s.Pixels(x + 272, y, 256, 433, BoltLight) >= 8; },
                           10);
    keep("5-bolt");
    EXPECT_GE(shot.Pixels(x + 272, y, 256, 433, BoltLight), 8) << "the bolt in flight";
    nFrom = play.WaitForLog("Projectile 370 strikes", 60, nFrom);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    play.Click(TOUR_DOWN_THE_CORRIDOR.x, TOUR_DOWN_THE_CORRIDOR.y);
    play.Move(TOUR_ASIDE.x, TOUR_ASIDE.y);
    // The walls fall and the whirlwind, which follows the party over the road, goes; until then
    // the party is busy and may not travel.
    const size_t nWalkedOut = nFrom;
    ASSERT_NE(play.WaitForLog("Wall 370 falls", 120, nWalkedOut), std::string::npos) << play.Log();
    ASSERT_NE(play.WaitForLog("Whirlwind 305 is gone", 120, nWalkedOut), std::string::npos) << play.Log();
    nFrom = play.Log().size();
    shot = play.Shoot();
    keep("5-after-the-fight");
    EXPECT_TRUE(allLive(shot)) << "the party lives through the conjurer's spells";

    // The way back shows the travel pointer and leads the party to the town.
    play.Move(TOUR_WAY_BACK.x - 4, TOUR_WAY_BACK.y - 4);
    play.Move(TOUR_WAY_BACK.x, TOUR_WAY_BACK.y);
    shot = play.ShootUntil([&](const CPlayedShot& s) { return TravelPointerAt(s, x, y, TOUR_WAY_BACK); }, 10);
    keep("5-way-back");
    EXPECT_TRUE(TravelPointerAt(shot, x, y, TOUR_WAY_BACK)) << "the travel pointer over the way back";
    play.Click(TOUR_WAY_BACK.x, TOUR_WAY_BACK.y);
    play.Move(TOUR_ASIDE.x, TOUR_ASIDE.y);
    nFrom = play.WaitForLog("of the party arrived in AR0100", 60, nFrom);
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    shot = play.Shoot();
    keep("5-town-again");
    EXPECT_TRUE(allLive(shot)) << "the party lives at the tour's end";
    EXPECT_EQ(play.Log().find("missing from the talk table"), std::string::npos) << play.Log();
    EXPECT_EQ(play.Log().find("Assertion"), std::string::npos) << play.Log();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

} // namespace

TEST(VKR2, PlayedTheReadmesTourWithTheCompany)
{
    PlayTheTour({"company", {244, 219}, 3});
}

TEST(VKR2, PlayedTheReadmesTourWithTheWardens)
{
    PlayTheTour({"wardens", {244, 119}, 2});
}
