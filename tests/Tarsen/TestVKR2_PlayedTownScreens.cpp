// The sample's screens outside the party's own records, each opened as a person opens it and
// judged on the photograph: the connection screen's pop-ups and the multiplayer screen with its
// own; the save and load screens with their name, overwrite and delete pop-ups; each keeper's
// store panels and pop-ups, the container panel, the chapter screen and the world map. Every
// control of a shown panel holds its caption or its picture and lies inside its panel, bar the
// ones a run names bare with the reason, and no text the screens ask for is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackListener.h"
#include "support/PlayedPanels.h"
#include "support/PlayedProgram.h"

namespace {

// Waits for a log line after nFrom, and moves nFrom past it; false when it never comes.
bool Logged(CPlayedProgram& play, const std::string& sLine, size_t& nFrom, int nSeconds = 30)
{
    const size_t nAt = play.WaitForLog(sLine, nSeconds, nFrom);
    if (nAt == std::string::npos)
        return false;
    nFrom = nAt + sLine.size();
    return true;
}

// The panel judged once its picture shows where its file places it: a loaded machine may log
// a pop-up, or hold a frame still, before it has drawn the pop-up whole.
void ExpectShown(CPlayedPanels& panels, const char* pszWhat, const std::string& sFile, uint32_t nPanel,
                 const std::vector<CBareControl>& aBare = {})
{
    EXPECT_TRUE(panels.WaitForPanel(sFile, nPanel)) << pszWhat << ": " << sFile << " panel " << nPanel;
    panels.ExpectPanelShown(pszWhat, sFile, nPanel, aBare);
}

// A pop-up's text display, the list a screen leaves empty and the empty edit: each is drawn bare
// in the state the runs show it.
const char* const EMPTY_LIST = "a list with nothing in it yet";
const char* const EMPTY_EDIT = "an edit nothing was typed into";
const char* const EMPTY_ROW = "a row past the list's end";
const char* const NO_PLAYER = "a player slot nobody holds";

// The party's members of a new game of The Company: three portraits, three rows of a list.
constexpr int PLAYED_MEMBERS = 3;

} // namespace

// The connection screen's protocol choice, its exit question, the join question and the address
// pop-up, the hosting pop-up with its three edits typed into; the multiplayer screen it leads
// to, the permissions with their options, a slot's controller and character pop-ups, and the
// leave question that takes the player back to the connection screen.
TEST(VKR2, PlayedTheConnectionScreensPopUpsAndTheMultiplayerScreen)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    // A port of its own, where other sessions of the machine may hold the usual one.
    play.SetSetting("Multiplayer", "Port", std::to_string(CLoopbackListener::UnusedPort()));
    ASSERT_TRUE(play.Start());
    size_t nFrom = play.WaitForConnectionInput();
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    CPlayedPanels panels(play);
    ASSERT_TRUE(panels.Placed());
    const int ox = panels.OriginX(), oy = panels.OriginY();
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 520, oy + 150, 100, 300) > 4; });
    // Its buttons; its picture is the day's or the night's by the hour, not the one its file
    // names.
    panels.ExpectCaptioned("connection", "GUICONN", SamplePanelControls("GUICONN", 0));

    // A pop-up of the connection screen opened by a press, shown whole, then left. The screen
    // is watched right of the night picture's torch (40 points at (106, 383)), which flickers.
    auto popUp = [&](const std::function<void()>& open, uint32_t nPanel, const char* pszWhat,
                     const std::vector<CBareControl>& aBare) {
        panels.Changes(open, pszWhat, 150, 100, 550, 400);
        EXPECT_TRUE(Logged(play, "Connection screen: pop-up " + std::to_string(nPanel) + "\n", nFrom)) << play.Log();
        ExpectShown(panels, pszWhat, "GUICONN", nPanel, aBare);
    };
    auto closed = [&](uint32_t nPanel) {
        EXPECT_TRUE(Logged(play, "Connection screen: pop-up " + std::to_string(nPanel) + " closed", nFrom))
            << play.Log();
    };

    // The protocol choice: TCP/IP chosen, then Done.
    popUp([&] { play.Click(630, 170); }, 1, "protocol", {});
    panels.Changes([&] { play.Click(490, 295); }, "protocol-tcp", 150, 100, 550, 400);
    play.Click(490, 410);
    closed(1);
    // The exit question, answered no.
    popUp([&] { play.Click(630, 500); }, 22, "exit-question", {});
    play.Click(470, 320);
    closed(22);
    // The join question, then the address pop-up, left by its Cancel.
    popUp([&] { play.Click(630, 380); }, 22, "join-question", {});
    play.Click(330, 320);
    closed(22);
    EXPECT_TRUE(Logged(play, "Connection screen: pop-up 5\n", nFrom)) << play.Log();
    ExpectShown(panels, "address", "GUICONN", 5, {{1, EMPTY_EDIT}, {6, EMPTY_LIST}});
    play.Keep("address");
    play.Click(310, 410);
    closed(5);

    // The hosting pop-up: the session's name, the player's and a password typed in.
    popUp([&] { play.Click(630, 230); }, 6, "host", {{0, EMPTY_EDIT}, {1, EMPTY_EDIT}, {4, EMPTY_EDIT}});
    for (const auto& edit : std::vector<std::pair<int, const char*>>{{132, "Town"}, {172, "Hosty"}, {212, "pass"}}) {
        play.Click(320, edit.first);
        play.Type(edit.second, 60);
    }
    ExpectShown(panels, "host-typed", "GUICONN", 6);
    play.Keep("host-typed");
    play.Click(560, 460);
    ASSERT_TRUE(Logged(play, "Multiplayer screen (mode 1)", nFrom, 90)) << play.Log();

    // The multiplayer screen: its six rows hold the host's name and empty slots.
    std::vector<CBareControl> aMain = {{25, EMPTY_LIST}, {27, EMPTY_EDIT}};
    for (uint32_t nRow = 0; nRow < 6; ++nRow) {
        aMain.push_back({6 + nRow, "the portrait of a slot without a character"});
        aMain.push_back({0x1000001E + nRow, "the player label, hidden while the player cell is shown"});
        aMain.push_back({0x10000024 + nRow, "the character label, hidden while the character cell is shown"});
    }
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 115, oy + 31, 120, 40) > 2; }, 30);
    ExpectShown(panels, "multiplayer", "GUIMP", 0, aMain);
    play.Keep("multiplayer");
    auto mpPopUp = [&](const std::function<void()>& open, uint32_t nPanel, const char* pszWhat,
                       const std::vector<CBareControl>& aBare) {
        panels.Changes(open, pszWhat);
        EXPECT_TRUE(Logged(play, "Multiplayer screen: pop-up " + std::to_string(nPanel) + "\n", nFrom)) << play.Log();
        ExpectShown(panels, pszWhat, "GUIMP", nPanel, aBare);
    };
    // The permissions: the host's row and five rows of nobody.
    std::vector<CBareControl> aPermissions = {{72, EMPTY_LIST}, {74, EMPTY_EDIT}};
    for (uint32_t nHeader = 64; nHeader <= 70; ++nHeader)
        aPermissions.push_back({nHeader, "a column's hot area, which its label names"});
    for (uint32_t nPlayer = 1; nPlayer < 6; ++nPlayer)
        aPermissions.push_back({0x10000005 + nPlayer, NO_PLAYER});
    mpPopUp([&] { play.Click(510, 550); }, 1, "permissions", aPermissions);
    mpPopUp([&] { play.Click(110, 520); }, 2, "multiplayer-options", {});
    panels.Changes([&] { play.Click(560, 460); }, "permissions-again");
    panels.Changes([&] { play.Click(690, 520); }, "multiplayer-again");
    // The first slot's player cell and character cell.
    std::vector<CBareControl> aControllers;
    for (uint32_t nPlayer = 1; nPlayer < 6; ++nPlayer)
        aControllers.push_back({nPlayer, NO_PLAYER});
    mpPopUp([&] { play.Click(175, 51); }, 4, "controller", aControllers);
    panels.Changes([&] { play.Click(400, 440); }, "multiplayer-after-controller");
    mpPopUp([&] { play.Click(315, 51); }, 3, "character", {});
    panels.Changes([&] { play.Click(510, 280); }, "multiplayer-after-character");
    // Leave: its question, then yes; the connection screen says the session has ended, and its
    // box is left by its button.
    mpPopUp([&] { play.Click(90, 550); }, 7, "leave-question", {});
    play.Click(330, 360);
    EXPECT_TRUE(Logged(play, "Connection screen: pop-up 20\n", nFrom, 60)) << play.Log();
    ExpectShown(panels, "session-ended", "GUICONN", 20);
    play.Keep("session-ended");
    play.Click(400, 320);
    closed(20);

    panels.ExpectNoMissingTexts();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

namespace {

// Window points of the sample at 800 x 600: the keepers where AR0100 shows them at the start,
// the first reply of a talk, and the store screen's bottom bar (GUISTORE panel 3: its second
// panel button and Done).
struct CTownPoint {
    int x, y;
};
constexpr CTownPoint TOWN_MERCHANT = {479, 175};
constexpr CTownPoint TOWN_PRIEST = {659, 105};
constexpr CTownPoint TOWN_BARKEEP = {659, 175};
constexpr CTownPoint TOWN_LANDLADY = {259, 225};
constexpr CTownPoint TOWN_FIRST_REPLY = {118, 402};
constexpr CTownPoint STORE_SECOND_PANEL = {225, 550};
constexpr CTownPoint STORE_DONE = {640, 549};

// A new game of The Company started from the connection screen, its party pop-up shown whole
// once the party is chosen: true once the world screen's bar shows after the game's first save.
bool EnterTheTownShowingTheParties(CPlayedProgram& play, CPlayedPanels& panels, size_t& nFrom)
{
    const int ox = panels.OriginX(), oy = panels.OriginY();
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 520, oy + 150, 100, 300) > 4; });
    play.Click(630, 229);
    if (!Logged(play, "Party screen: pop-up 10\n", nFrom, 90))
        return false;
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 120, oy + 100, 250, 140) > 4; });
    play.Click(244, 219, 1, 600);
    // The chosen party's description fills the pop-up's text.
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 390, oy + 100, 270, 300) > 2; }, 10);
    ExpectShown(panels, "parties", "GUISP", 10, {{2, EMPTY_ROW}, {3, EMPTY_ROW}, {4, EMPTY_ROW}, {5, EMPTY_ROW}});
    play.Keep("parties");
    play.Click(190, 479);
    if (!Logged(play, "Auto-Save - Saving the game\": written", nFrom, 180))
        return false;
    auto barShown = [&](const CPlayedShot& s) { return s.Colours(ox + 594, oy + 499, 194, 96) > 4; };
    return barShown(play.ShootUntil(barShown));
}

// The store screen's portraits (GUISTORE panel 1) of the party's three members.
std::vector<CBareControl> StorePortraitsBare()
{
    std::vector<CBareControl> aBare;
    for (uint32_t n = PLAYED_MEMBERS; n < 6; ++n)
        aBare.push_back({n, "the portrait of a party slot nobody fills"});
    return aBare;
}

} // namespace

// Each keeper's store screen, panel by panel, as the README's tour reaches them: the merchant's
// buy and sell panel with an item's description and the quantity pop-up, and his identify panel;
// the priest's healing with a spell's description; the barkeep's drinks and a rumour; the
// landlady's rooms, the rest they ask about, and her drinks. Each visit ends by Done.
TEST(VKR2, PlayedTheKeepersStorePanelsAndTheirPopUps)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    ASSERT_TRUE(play.Start());
    size_t nFrom = play.WaitForConnectionInput();
    ASSERT_NE(nFrom, std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    CPlayedPanels panels(play);
    ASSERT_TRUE(panels.Placed());
    const int ox = panels.OriginX(), oy = panels.OriginY();
    ASSERT_TRUE(EnterTheTownShowingTheParties(play, panels, nFrom)) << play.Log();

    // The store screen's portrait column, where the world screen is black beside its area.
    auto storeShown = [&](const CPlayedShot& s) { return s.Colours(ox + 725, oy, 35, 60) > 1; };
    auto visit = [&](const char* pszKeeper, const CTownPoint& at, const char* pszStore) {
        // The click talks once the area knows the keeper is under the pointer: its tooltip shows.
        play.Move(at.x, at.y);
        play.ShootUntil([&](const CPlayedShot& s) {
            return s.Pixels(ox + at.x - 60, oy + at.y - 40, 160, 80, PlayedParchment) > 100;
        });
        play.Click(at.x, at.y);
        if (!Logged(play, std::string("Dialogue: ") + pszKeeper + " says", nFrom, 60))
            return false;
        // The reply is clicked once its line is drawn.
        play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 110, oy + 395, 200, 16) > 2; }, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        play.Click(TOWN_FIRST_REPLY.x, TOWN_FIRST_REPLY.y);
        if (!Logged(play, std::string("Store screen: ") + pszStore + " opened", nFrom))
            return false;
        play.ShootUntil(storeShown, 10);
        ExpectShown(panels, pszStore, "GUISTORE", 1, StorePortraitsBare());
        return true;
    };
    auto leave = [&](const char* pszStore) {
        play.Click(STORE_DONE.x, STORE_DONE.y);
        EXPECT_TRUE(Logged(play, std::string("World screen: the visit to ") + pszStore + " ends", nFrom)) << play.Log();
        play.ShootUntil([&](const CPlayedShot& s) { return !storeShown(s); }, 10);
    };
    // A pop-up of the store screen: opened, shown whole, then left by its button.
    auto popUp = [&](const std::function<void()>& open, uint32_t nPanel, const char* pszWhat,
                     const std::vector<CBareControl>& aBare, const CTownPoint& close) {
        panels.Changes(open, pszWhat);
        ExpectShown(panels, pszWhat, "GUISTORE", nPanel, aBare);
        panels.Changes([&] { play.Click(close.x, close.y); }, (std::string(pszWhat) + "-closed").c_str());
    };
    const CBareControl aTwoPanelsOnly[] = {{3, "a bottom button of a panel the store does not offer"},
                                           {4, "a bottom button of a panel the store does not offer"}};

    // The merchant: buy and sell, with five wares (a sixth row past the list) and Aria's six
    // backpack items.
    ASSERT_TRUE(visit("Merchant", TOWN_MERCHANT, "MERCH01")) << play.Log();
    ExpectShown(panels, "merchant-bar", "GUISTORE", 3, {aTwoPanelsOnly[0], aTwoPanelsOnly[1]});
    ExpectShown(panels, "merchant", "GUISTORE", 2,
                            {{10, EMPTY_ROW}, {0x10000017, EMPTY_ROW}, {50, "the bag's close button, hidden while no bag is open"}});
    play.Keep("merchant");
    // The first ware's description by a right click, left by its Done; its quantity by a
    // double click, left by its Cancel.
    popUp([&] { play.Click(45, 85, 3); }, 12, "merchant-description",
          {{9, "the open-bag button of an item that is no bag"}, {0x10000007, "the unidentified mark of a known item"}},
          {570, 465});
    popUp([&] { play.DoubleClick(45, 85); }, 20, "merchant-quantity", {}, {330, 327});
    panels.Changes([&] { play.Click(STORE_SECOND_PANEL.x, STORE_SECOND_PANEL.y); }, "merchant-identify");
    ExpectShown(panels, "merchant-identify", "GUISTORE", 4, {{23, "the text of the items identified, none yet"}});
    leave("MERCH01");

    // The priest: healing, three spells of six rows; a spell's description by a right click.
    ASSERT_TRUE(visit("Priest", TOWN_PRIEST, "TEMPLE01")) << play.Log();
    ExpectShown(panels, "temple-bar", "GUISTORE", 3, {aTwoPanelsOnly[0], aTwoPanelsOnly[1]});
    std::vector<CBareControl> aTemple = {{23, "the text of the services bought, none yet"}};
    for (uint32_t nRow = 3; nRow < 6; ++nRow) {
        aTemple.push_back({8 + nRow, EMPTY_ROW});
        aTemple.push_back({0x1000000D + nRow, EMPTY_ROW});
    }
    ExpectShown(panels, "temple", "GUISTORE", 5, aTemple);
    play.Keep("temple");
    popUp([&] { play.Click(170, 85, 3); }, 14, "temple-description", {}, {570, 465});
    // A click on the first spell's name chooses its row: the row, plain before, rests on its
    // chosen face, green (GUITMPL frame 0, tools/sample/art.txt), once the pointer has left it and
    // no longer lights it; no other row looks chosen (the two spells nobody here needs are barred).
    auto facePixels = [&](const CPlayedShot& shot, uint32_t nRow, unsigned nColour) {
        const CSampleControl c = SampleControls("GUISTORE", 5, {8 + nRow})[0];
        int n = 0;
        for (int y = c.y; y < c.y + c.nHeight; ++y)
            for (int x = c.x; x < c.x + c.nWidth; ++x)
                n += shot.At(ox + x, oy + y) == nColour ? 1 : 0;
        return n > c.nWidth * c.nHeight / 3;
    };
    constexpr unsigned FACE_CHOSEN = 0x6E8C46, FACE_NORMAL = 0x962828;
    const CPlayedShot before = play.ShootUntil([&](const CPlayedShot& s) { return facePixels(s, 0, FACE_NORMAL); }, 10);
    EXPECT_TRUE(facePixels(before, 0, FACE_NORMAL)) << "the first temple row is not on the plain face before a click";
    play.Click(170, 85);
    play.Move(500, 250);
    const CPlayedShot chosen = play.ShootUntil([&](const CPlayedShot& s) { return facePixels(s, 0, FACE_CHOSEN); }, 10);
    EXPECT_TRUE(facePixels(chosen, 0, FACE_CHOSEN)) << "the chosen temple row is not on the chosen face";
    for (uint32_t nRow = 1; nRow < 6; ++nRow)
        EXPECT_FALSE(facePixels(chosen, nRow, FACE_CHOSEN)) << "temple row " << nRow << " looks chosen";
    play.Keep("temple-chosen");
    leave("TEMPLE01");

    // The barkeep: drinks, and a rumour with the stout, which brings one with every glass.
    ASSERT_TRUE(visit("Barkeep", TOWN_BARKEEP, "TAVERN01")) << play.Log();
    ExpectShown(panels, "tavern-bar", "GUISTORE", 3,
                            {{2, "a bottom button of a panel the store does not offer"}, aTwoPanelsOnly[0], aTwoPanelsOnly[1]});
    ExpectShown(panels, "tavern", "GUISTORE", 8, {{13, "the rumours heard, none yet"}});
    panels.Changes([&] { play.Click(145, 105); }, "tavern-rumour");
    ExpectShown(panels, "tavern-rumour", "GUISTORE", 8);
    leave("TAVERN01");

    // The landlady: her rooms, the rest the first asks about, left by Cancel; her drinks.
    ASSERT_TRUE(visit("Landlady", TOWN_LANDLADY, "INN01")) << play.Log();
    ExpectShown(panels, "inn-bar", "GUISTORE", 3, {aTwoPanelsOnly[0], aTwoPanelsOnly[1]});
    ExpectShown(panels, "inn", "GUISTORE", 7);
    play.Keep("inn");
    // The members sent along may still be on their way, and a party on its way may not rest:
    // the refusal says so in the message pop-up, whose OK leaves it; Rent again once they
    // stand.
    bool bAsked = false;
    for (int nTry = 0; nTry < 10 && !bAsked; ++nTry) {
        const size_t nBefore = play.Log().size();
        play.Click(70, 434);
        std::string sAnswer;
        CPlayedProgram::WaitFor([&] {
            sAnswer = play.Log().substr(nBefore);
            return sAnswer.find("Store screen: rest in room 1 of INN01?") != std::string::npos ||
                   sAnswer.find("Store screen: no rest in INN01") != std::string::npos;
        }, 30);
        bAsked = sAnswer.find("Store screen: rest in room 1 of INN01?") != std::string::npos;
        if (bAsked || sAnswer.find("Store screen: no rest in INN01") == std::string::npos)
            break;
        ExpectShown(panels, "inn-no-rest", "GUISTORE", 10);
        play.Keep("inn-no-rest");
        panels.Changes([&] { play.Click(310, 365); }, "inn-no-rest-ok");
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    ASSERT_TRUE(bAsked) << play.Log();
    ExpectShown(panels, "inn-rest", "GUISTORE", 11);
    play.Keep("inn-rest");
    panels.Changes([&] { play.Click(490, 364); }, "inn-rest-cancelled");
    panels.Changes([&] { play.Click(STORE_SECOND_PANEL.x, STORE_SECOND_PANEL.y); }, "inn-drinks");
    // The inn pours two drinks of the eight rows.
    std::vector<CBareControl> aInnDrinks = {{13, "the rumours heard, none yet"}};
    for (uint32_t nRow = 2; nRow < 8; ++nRow) {
        aInnDrinks.push_back({40 + nRow, EMPTY_ROW});
        aInnDrinks.push_back({0x1000001D + nRow, EMPTY_ROW});
    }
    ExpectShown(panels, "inn-drinks", "GUISTORE", 8, aInnDrinks);
    leave("INN01");

    panels.ExpectNoMissingTexts();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

namespace {

// The sample started in a window and a new game of The Company entered, nFrom the log's place
// of its first save.
::testing::AssertionResult EnterTheTown(CPlayedProgram& play, size_t& nFrom)
{
    int x = 0, y = 0;
    if (!play.Ready())
        return ::testing::AssertionFailure() << "Xvfb or the sample";
    if (!play.Start() || !play.EnterNewGameOfTheCompany(x, y, nFrom))
        return ::testing::AssertionFailure() << play.Log();
    return ::testing::AssertionSuccess();
}

// The saves' rows of the load and save screens (GUILOAD and GUISAVE panel 0): five rows of a
// screenshot (control 1 + row), six portraits (25 + 6 row ..), the name, chapter and date labels
// (0x10000005, 0x1000000A, 0x1000000F + row) and the row's two buttons. A row of a save shows as
// many portraits as the save has members; the save screen's first row past the saves is the
// empty slot, named and nothing more; the rows below stand empty, their buttons disabled.
std::vector<CBareControl> SaveRowsBare(const std::vector<uint32_t>& aMembers, bool bEmptySlot)
{
    std::vector<CBareControl> aBare;
    for (uint32_t nRow = 0; nRow < 5; ++nRow) {
        const bool bSave = nRow < aMembers.size();
        for (uint32_t nMember = bSave ? aMembers[nRow] : 0; nMember < 6; ++nMember)
            aBare.push_back({25 + 6 * nRow + nMember, "the portrait of a member the save does not hold"});
        if (bSave)
            continue;
        aBare.push_back({1 + nRow, "the screenshot of a row without a save"});
        aBare.push_back({0x1000000A + nRow, "the chapter of a row without a save"});
        aBare.push_back({0x1000000F + nRow, "the date of a row without a save"});
        if (!(bEmptySlot && nRow == aMembers.size()))
            aBare.push_back({0x10000005 + nRow, "the name of a row past the empty slot"});
    }
    return aBare;
}

// A save's row buttons in the window: the first (load or save) and delete.
CTownPoint SaveRowButton(int nRow, bool bDelete)
{
    return {700, 40 + 105 * nRow + (bDelete ? 45 : 0)};
}

} // namespace

// The save screen from the options, with its name pop-up over a save, its delete question, the
// message that refuses a name no folder may have, and a new save named into the empty slot;
// then the load screen through the options' question, with its delete question. The sample's
// three saves hold three, two and one members.
TEST(VKR2, PlayedTheSaveAndLoadScreensAndTheirPopUps)
{
    CPlayedProgram play;
    size_t nFrom = 0;
    ASSERT_TRUE(EnterTheTown(play, nFrom));
    CPlayedPanels panels(play);
    ASSERT_TRUE(panels.Placed());
    const int ox = panels.OriginX(), oy = panels.OriginY();
    std::vector<uint32_t> aMembers = {PLAYED_MEMBERS, 2, 1};

    // The save screen: the quick save's row asks for the name to save over it, left by Cancel.
    panels.Changes([&] { play.Key("o"); }, "options");
    panels.Changes([&] { play.Click(400, 130); }, "save");
    ExpectShown(panels, "save", "GUISAVE", 0, SaveRowsBare(aMembers, true));
    // The name pop-up shows the row's portraits 3, 4, 5, 0, 1, 2 in its controls 40 to 45.
    auto namePortraitsBare = [](uint32_t nMembers) {
        std::vector<CBareControl> aBare;
        for (uint32_t nPortrait = nMembers; nPortrait < 6; ++nPortrait)
            aBare.push_back({40 + (nPortrait + 3) % 6, "the portrait of a member the save does not hold"});
        return aBare;
    };
    panels.Changes([&] { play.Click(SaveRowButton(1, false).x, SaveRowButton(1, false).y); }, "save-name");
    ExpectShown(panels, "save-name", "GUISAVE", 1, namePortraitsBare(2));
    play.Keep("save-name");
    panels.Changes([&] { play.Click(490, 430); }, "save-name-cancelled");
    // The third row's delete question, answered no.
    panels.Changes([&] { play.Click(SaveRowButton(2, true).x, SaveRowButton(2, true).y); }, "save-delete");
    ExpectShown(panels, "save-delete", "GUISAVE", 2);
    panels.Changes([&] { play.Click(470, 320); }, "save-delete-no");
    // The empty slot: a name no folder may have is refused in a message, and the name typed
    // again saves the game there.
    std::vector<CBareControl> aNew = namePortraitsBare(0);
    aNew.push_back({0, "the screenshot of the empty slot"});
    panels.Changes([&] { play.Click(SaveRowButton(3, false).x, SaveRowButton(3, false).y); }, "save-new");
    aNew.push_back({3, EMPTY_EDIT});
    ExpectShown(panels, "save-new", "GUISAVE", 1, aNew);
    aNew.pop_back();
    play.Type("Har?bour", 60);
    panels.Changes([&] { play.Click(310, 430); }, "save-name-refused");
    ExpectShown(panels, "save-name-refused", "GUISAVE", 3);
    panels.Changes([&] { play.Click(400, 320); }, "save-after-refusal");
    panels.Changes([&] { play.Click(SaveRowButton(3, false).x, SaveRowButton(3, false).y); }, "save-new-again");
    for (int i = 0; i < 8; ++i)
        play.Key("BackSpace", 20, 20);
    play.Type("Harbour", 60);
    ExpectShown(panels, "save-new-named", "GUISAVE", 1, aNew);
    play.Keep("save-new-named");
    play.Click(310, 430);
    ASSERT_TRUE(Logged(play, "Save screen: saved \"", nFrom, 60)) << play.Log();
    EXPECT_EQ(play.Log().find("-Harbour\"", nFrom), nFrom + 9) << play.Log();
    aMembers.push_back(PLAYED_MEMBERS);

    // The options' load asks first; the load screen lists the four saves, and the delete of the
    // third asks too, answered no.
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 594, oy + 499, 194, 96) > 4; });
    panels.Changes([&] { play.Key("o"); }, "options-again");
    panels.Changes([&] { play.Click(400, 80); }, "load-question");
    ExpectShown(panels, "load-question", "GUIOPT", 4);
    play.Click(330, 327);
    ASSERT_TRUE(Logged(play, "Load screen: mode", nFrom)) << play.Log();
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 400, oy + 335, 240, 20) > 2; }, 20);
    ExpectShown(panels, "load", "GUILOAD", 0, SaveRowsBare(aMembers, false));
    play.Keep("load");
    panels.Changes([&] { play.Click(SaveRowButton(2, true).x, SaveRowButton(2, true).y); }, "load-delete");
    ExpectShown(panels, "load-delete", "GUILOAD", 1);
    panels.Changes([&] { play.Click(470, 320); }, "load-delete-no");

    panels.ExpectNoMissingTexts();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

// The chest beside the start and its container panel; the innkeeper's fifth reply and the
// chapter screen it opens, left by Done; the town's east edge and the world map it opens, with
// the side bar and the portraits beside it, and the road the map travels to.
TEST(VKR2, PlayedTheContainerTheChapterAndTheWorldMap)
{
    CPlayedProgram play;
    size_t nFrom = 0;
    ASSERT_TRUE(EnterTheTown(play, nFrom));
    CPlayedPanels panels(play);
    ASSERT_TRUE(panels.Placed());
    const int ox = panels.OriginX(), oy = panels.OriginY();

    // The chest: its panel once a member reaches it.
    play.Move(442, 276);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    play.Click(442, 276);
    ASSERT_TRUE(Logged(play, "Container panel: 5 items of kind 2", nFrom, 60)) << play.Log();
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 250, oy + 486, 100, 80) == 1; }, 10);
    std::vector<CBareControl> aContainer;
    for (uint32_t nSlot = 5; nSlot < 10; ++nSlot)
        aContainer.push_back({nSlot, "a slot past the chest's five items"});
    // The member who opens it carries two items in the four slots shown of its own.
    for (uint32_t nSlot = 12; nSlot < 14; ++nSlot)
        aContainer.push_back({nSlot, "an empty slot of the opener's own"});
    ExpectShown(panels, "container", "GUIW08", 8, aContainer);
    play.Keep("container");
    // Close: the chest's picture (its face (140, 90, 40), tools/sample/art.txt) goes with the
    // panel; the world goes on moving behind it.
    play.Click(740, 575);
    auto chestShown = [&](const CPlayedShot& s) {
        return s.Pixels(ox + 250, oy + 486, 100, 80, [](unsigned r, unsigned g, unsigned b) {
            return r == 140 && g == 90 && b == 40;
        }) > 1000;
    };
    EXPECT_FALSE(chestShown(play.ShootUntil([&](const CPlayedShot& s) { return !chestShown(s); }, 20)))
        << "the container panel closes";

    // The innkeeper's fifth reply begins chapter two; its screen's Done brings the town back.
    play.Move(330, 176);
    play.ShootUntil([&](const CPlayedShot& s) {
        return s.Pixels(ox + 270, oy + 136, 160, 80, PlayedParchment) > 100;
    });
    play.Click(330, 176);
    ASSERT_TRUE(Logged(play, "Dialogue: Innkeeper says \"", nFrom, 60)) << play.Log();
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 110, oy + 395, 200, 16) > 2; }, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    play.Key("5");
    ASSERT_TRUE(Logged(play, "Chapter screen: chapter 2 of CHAPTERS", nFrom, 60)) << play.Log();
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 100, oy + 90, 600, 400) > 2; }, 20);
    ExpectShown(panels, "chapter", "GUICHAP", 2);
    play.Keep("chapter");
    play.Click(620, 540);
    ASSERT_TRUE(Logged(play, "Chapter screen: done, the world screen goes on", nFrom, 60)) << play.Log();

    // The east edge: the world map, its side bar and the party's portraits.
    play.Move(704, 419);
    play.ShootUntil([&](const CPlayedShot& s) {
        return s.Pixels(ox + 704, oy + 419, 12, 16, PlayedPointerGrey) > 15;
    });
    play.Click(704, 419);
    ASSERT_TRUE(Logged(play, "World map: opened in mode 1 from AR0100", nFrom, 120)) << play.Log();
    play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 10, oy + 10, 780, 370) > 4; }, 20);
    ExpectShown(panels, "world-map", "GUIWMAP", 2);
    std::vector<CBareControl> aPortraits;
    for (uint32_t nSlot = PLAYED_MEMBERS; nSlot < 6; ++nSlot) {
        aPortraits.push_back({nSlot, "the portrait of a party slot nobody fills"});
        aPortraits.push_back({50 + nSlot, "the hit points of a party slot nobody fills"});
    }
    // The side bar and the portraits stand greyed under the map: their controls are judged, not
    // their ground.
    panels.ExpectCaptioned("world-map-portraits", "GUIWMAP", SamplePanelControls("GUIWMAP", 1, aPortraits));
    panels.ExpectCaptioned("world-map-side-bar", "GUIWMAP", SamplePanelControls("GUIWMAP", 0));
    play.Keep("world-map");
    play.Click(342, 52);
    EXPECT_TRUE(Logged(play, "World map: the party arrived in AR0200", nFrom, 60)) << play.Log();

    panels.ExpectNoMissingTexts();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
