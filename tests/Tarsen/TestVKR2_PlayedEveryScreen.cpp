// Every screen and pop-up of a game in progress and of character creation, opened as a person
// opens them (X input at a person's pace, each input sent once the screen it needs is drawn):
// each shown panel of the sample is judged on the photograph (every control holds its caption
// or its picture and lies inside its panel, bar the ones named bare with their reason), and no
// text the screens asked for is missing from the talk table. Places are the window points of
// tools/sample/archives/*.panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/PlayedPanels.h"
#include "support/PlayedProgram.h"

namespace {

// The centre of a control of a sample panel, in window points.
struct CCentre {
    int x = 0, y = 0;
};
CCentre CentreOf(const std::string& sFile, uint32_t nPanel, uint32_t nControl)
{
    const CSampleControl c = SampleControls(sFile, nPanel, {nControl})[0];
    return {c.x + c.nWidth / 2, c.y + c.nHeight / 2};
}

// A pop-up opened by an input, judged, and left by its control nLeave (a GUIBUTT button,
// pressed once it lights); its photographs are kept as <pszWhat>.png and after-<pszWhat>.png.
void LookAtPopup(CPlayedPanels& panels, const std::function<void()>& open, const char* pszWhat,
                 const std::string& sFile, uint32_t nPanel, uint32_t nLeave, const std::vector<CBareControl>& aBare = {})
{
    panels.Changes(open, pszWhat);
    panels.ExpectPanelShown(pszWhat, sFile, nPanel, aBare);
    const CCentre leave = CentreOf(sFile, nPanel, nLeave);
    panels.Changes([&] { panels.ClickLit(leave.x, leave.y); }, (std::string("after-") + pszWhat).c_str());
}

// The pixels of a control's box of one colour (0xRRGGBB), in a photograph of the window at
// (ox, oy): GUIBUTT's faces are solid (tools/sample/art.txt), 150 40 40 normal and 90 90 90
// disabled.
int FacePixels(const CPlayedShot& shot, int ox, int oy, const CSampleControl& c, unsigned nColour)
{
    int n = 0;
    for (int y = c.y; y < c.y + c.nHeight; ++y)
        for (int x = c.x; x < c.x + c.nWidth; ++x)
            n += shot.At(ox + x, oy + y) == nColour ? 1 : 0;
    return n;
}
constexpr unsigned PLAYED_FACE_NORMAL = 0x962828, PLAYED_FACE_DISABLED = 0x5A5A5A;

// Creation's choices once one is clicked: the chosen buttons of a GUICG pop-up rest on
// GUIBUTT's chosen face (110, 140, 70; tools/sample/art.txt), its other choices on the normal
// one. A chosen button on the grey of a barred one tells the player the opposite of the truth.
void ExpectChosen(CPlayedProgram& play, const CPlayedPanels& panels, const char* pszWhat, uint32_t nPanel,
                  const std::vector<uint32_t>& aChosen, const std::vector<uint32_t>& aOthers)
{
    auto restsOn = [&](const CPlayedShot& shot, uint32_t nControl, unsigned nColour) {
        const CSampleControl c = SampleControls("GUICG", nPanel, {nControl})[0];
        return FacePixels(shot, panels.OriginX(), panels.OriginY(), c, nColour) > c.nWidth * c.nHeight / 2;
    };
    const CPlayedShot shot = play.ShootUntil([&](const CPlayedShot& s) {
        return std::all_of(aChosen.begin(), aChosen.end(), [&](uint32_t n) { return restsOn(s, n, 0x6E8C46); });
    }, 10);
    for (uint32_t n : aChosen)
        EXPECT_TRUE(restsOn(shot, n, 0x6E8C46)) << pszWhat << ": the chosen button " << n << " is not on the chosen face";
    for (uint32_t n : aOthers)
        EXPECT_TRUE(restsOn(shot, n, PLAYED_FACE_NORMAL)) << pszWhat << ": button " << n << " is not on the normal face";
}

// The controls nFirst to nLast, each bare for the one reason.
std::vector<CBareControl> BareRange(uint32_t nFirst, uint32_t nLast, const char* pszWhy)
{
    std::vector<CBareControl> a;
    for (uint32_t n = nFirst; n <= nLast; ++n)
        a.push_back({n, pszWhy});
    return a;
}
std::vector<CBareControl> Joined(std::initializer_list<std::vector<CBareControl>> aLists)
{
    std::vector<CBareControl> a;
    for (const auto& list : aLists)
        a.insert(a.end(), list.begin(), list.end());
    return a;
}

// The side bar of portraits on a screen of a game of three: the last three portraits stand
// for nobody; where the bar has hit-point bars, the three members' are full (GUIHPBAR's
// sequence 0, one colour) and the last three stand for nobody.
std::vector<CBareControl> PortraitsOfThree(bool bBars = true)
{
    if (!bBars)
        return BareRange(3, 5, "no fourth to sixth member");
    return Joined({BareRange(50, 52, "a full hit-point bar, one colour"), BareRange(3, 5, "no fourth to sixth member"),
                   BareRange(53, 55, "no fourth to sixth member")});
}

// A new game of the sample's company, started as a person starts it, paused on the world screen;
// false with the test's failure when it does not get there.
bool EnterTheCompanysGame(CPlayedProgram& play)
{
    int ox = 0, oy = 0;
    size_t nFrom = 0;
    if (play.Display().empty() || !play.Ready() || !play.Start() || !play.EnterNewGameOfTheCompany(ox, oy, nFrom)) {
        ADD_FAILURE() << "the company's new game does not start\n" << play.Log();
        return false;
    }
    play.Key("space"); // paused, so that the world holds still between the screens
    if (play.WaitForLog("World screen: paused", 60, nFrom) == std::string::npos) {
        ADD_FAILURE() << "the game does not pause\n" << play.Log();
        return false;
    }
    return true;
}

// Character creation (tools/sample/archives/GUICG.panels): the step buttons down the main
// panel's left, the pop-ups over it at (150, 100) with their done at (260, 350).
constexpr int CREATION_STEP_X = 100, CREATION_DONE_X = 460, CREATION_DONE_Y = 465;
int CreationStepY(int nStep)
{
    return 60 + 50 * nStep;
}

// A click that the log answers with sText (after the click); false with the test's failure
// when it does not within a minute.
bool ClickAnswered(CPlayedProgram& play, int x, int y, const std::string& sText)
{
    const size_t nAt = play.Log().size();
    play.Click(x, y);
    if (play.WaitForLog(sText, 60, nAt) != std::string::npos)
        return true;
    ADD_FAILURE() << "a click at (" << x << ", " << y << ") is not answered by \"" << sText << "\"\n" << play.Log();
    return false;
}

// The creation screen of a single-player new game, reached from the connection screen as a
// person reaches it: New Game, the party screen's quit question answered, the title screen's
// single player and its new game.
bool EnterCreation(CPlayedProgram& play)
{
    if (play.Display().empty() || !play.Ready() || !play.Start() ||
        play.WaitForConnectionInput() == std::string::npos ||
        !CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30)) {
        ADD_FAILURE() << "the connection screen does not show\n" << play.Log();
        return false;
    }
    // The party screen opens on its list of parties (pop-up 10); Escape asks whether to quit it
    // (pop-up 7), Return answers yes.
    if (!ClickAnswered(play, 630, 229, "Party screen: pop-up 10\n"))
        return false;
    size_t nAt = play.Log().size();
    play.Key("Escape");
    if (play.WaitForLog("Party screen: pop-up 7\n", 60, nAt) == std::string::npos) {
        ADD_FAILURE() << "the party screen asks nothing\n" << play.Log();
        return false;
    }
    nAt = play.Log().size();
    play.Key("Return");
    if (play.WaitForLog("Title screen: menu 0", 60, nAt) == std::string::npos) {
        ADD_FAILURE() << "the title screen does not show\n" << play.Log();
        return false;
    }
    // Each menu is read before its button is pressed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    if (!ClickAnswered(play, 400, 240, "Title screen: menu 1"))
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return ClickAnswered(play, 400, 240, "Creation screen: step 0");
}

// One creation step's pop-up opened by its step button.
bool OpenStep(CPlayedProgram& play, int nStep, unsigned nPopup)
{
    return ClickAnswered(play, CREATION_STEP_X, CreationStepY(nStep),
                         "Creation screen: pop-up " + std::to_string(nPopup) + " opened");
}
bool Done(CPlayedProgram& play, const std::string& sText)
{
    return ClickAnswered(play, CREATION_DONE_X, CREATION_DONE_Y, sText);
}

// The first five steps of a man, a human of the second subrace, a wizard of the first school
// (abjuration), lawful good, his abilities rolled again; with bLook each pop-up is judged as it
// shows and each choice once it is chosen. The pop-ups' first two choices stand at (230, 135)
// and (355, 135).
bool MakeTheFirstFiveSteps(CPlayedProgram& play, CPlayedPanels& panels, bool bLook)
{
    auto look = [&](const char* pszWhat, uint32_t nPanel, const std::vector<CBareControl>& aBare = {}) {
        if (bLook) {
            panels.ExpectPanelShown(pszWhat, "GUICG", nPanel, aBare);
            play.Keep(std::string("creation-") + pszWhat);
        } else {
            EXPECT_TRUE(panels.WaitForPanel("GUICG", nPanel)) << pszWhat;
        }
    };
    // The gender, then the portrait it offers.
    if (!OpenStep(play, 0, 1))
        return false;
    look("gender", 1);
    play.Click(230, 135);
    if (bLook)
        ExpectChosen(play, panels, "gender", 1, {2, 7}, {3, 8});
    if (!Done(play, "Creation screen: pop-up 11 opened"))
        return false;
    look("portrait", 11);
    if (!Done(play, "Creation screen: step 1"))
        return false;
    // The race; the human's subraces.
    if (!OpenStep(play, 1, 8))
        return false;
    look("race", 8);
    if (!ClickAnswered(play, 230, 135, "Creation screen: pop-up 54 opened"))
        return false;
    look("subrace", 54, {{4, "a fourth subrace, which the human has not"}});
    play.Click(355, 135);
    if (bLook)
        ExpectChosen(play, panels, "subrace", 54, {2}, {1, 3});
    if (!Done(play, "Creation screen: step 2"))
        return false;
    // The class; the wizard's schools.
    if (!OpenStep(play, 2, 2))
        return false;
    look("class", 2);
    if (!ClickAnswered(play, 230, 305, "Creation screen: pop-up 12 opened"))
        return false;
    look("school", 12);
    play.Click(230, 135);
    if (bLook)
        ExpectChosen(play, panels, "school", 12, {2}, {3, 4, 5, 6, 7, 8, 9, 13});
    if (!Done(play, "Creation screen: step 3"))
        return false;
    // The alignment; the abilities.
    if (!OpenStep(play, 3, 3))
        return false;
    look("alignment", 3);
    play.Click(230, 135);
    if (bLook)
        ExpectChosen(play, panels, "alignment", 3, {2}, {3, 4, 5, 6, 7, 8, 9, 10});
    if (!Done(play, "Creation screen: step 4"))
        return false;
    if (!OpenStep(play, 4, 4))
        return false;
    look("abilities", 4);
    play.Click(220, 465); // roll again
    return Done(play, "Creation screen: step 5");
}

} // namespace

// The record of each member and Brand's level-up with its class and skill steps, then the
// inventory with an item's information and the split of a stack.
TEST(VKR2, PlayedRecordLevelUpAndInventoryShowEveryPanel)
{
    CPlayedProgram play;
    ASSERT_TRUE(EnterTheCompanysGame(play));
    CPlayedPanels panels(play);
    ASSERT_TRUE(panels.Placed());
    const int ox = panels.OriginX(), oy = panels.OriginY();

    // The record: Aria's sheet, then Brand's, whose experience earns his second level.
    panels.Changes([&] { play.Key("r"); }, "record");
    panels.ExpectPanelShown("record", "GUIREC", 2);
    panels.ExpectPanelShown("record's screen buttons", "GUIREC", 0);
    panels.ExpectPanelShown("record's portraits", "GUIREC", 1, PortraitsOfThree());
    size_t nAt = play.Log().size();
    play.Key("2");
    ASSERT_NE(play.WaitForLog("Character record: member 1", 60, nAt), std::string::npos) << play.Log();
    const CCentre levelUp = CentreOf("GUIREC", 2, 37);
    nAt = play.Log().size();
    panels.Changes([&] { panels.ClickLit(levelUp.x, levelUp.y); }, "level-up-class");
    ASSERT_NE(play.WaitForLog("level-up of member 1 begins", 60, nAt), std::string::npos) << play.Log();
    // Brand is a first-level barbarian: every other class's level label is empty.
    panels.ExpectPanelShown("level-up class", "GUIREC", 54,
                            BareRange(0x10000010, 0x10000019, "the level of a class he has none of"));
    // A true neutral fighter may take every class but the monk's and the paladin's, which ask
    // for a lawful alignment (the sample's ALIGNMNT.2DA): their buttons are disabled, the
    // others not, in every run.
    const CPlayedShot classes = play.Shoot();
    for (uint32_t nControl = 2; nControl <= 12; ++nControl) {
        const CSampleControl c = SampleControls("GUIREC", 54, {nControl})[0];
        const bool bBarred = nControl == 7 || nControl == 8;
        EXPECT_GT(FacePixels(classes, ox, oy, c, bBarred ? PLAYED_FACE_DISABLED : PLAYED_FACE_NORMAL), c.nWidth * 4)
            << "class button " << nControl << (bBarred ? " is not disabled" : " is disabled");
    }
    const CCentre barbarian = CentreOf("GUIREC", 54, 2), classDone = CentreOf("GUIREC", 54, 0);
    nAt = play.Log().size();
    play.Click(barbarian.x, barbarian.y);
    ASSERT_NE(play.WaitForLog("Character record: class 1 chosen", 60, nAt), std::string::npos) << play.Log();
    nAt = play.Log().size();
    panels.Changes([&] { panels.ClickLit(classDone.x, classDone.y); }, "level-up-skills");
    ASSERT_NE(play.WaitForLog("Character record: level-up step 55", 60, nAt), std::string::npos) << play.Log();
    panels.ExpectPanelShown("level-up skills", "GUIREC", 55);
    const CCentre plus = CentreOf("GUIREC", 55, 14), skillsDone = CentreOf("GUIREC", 55, 0);
    for (int n = 0; n < 3; ++n)
        play.Click(plus.x, plus.y, 1, 400);
    nAt = play.Log().size();
    play.Click(skillsDone.x, skillsDone.y);
    ASSERT_NE(play.WaitForLog("Character record: member 1 raised to level 2", 60, nAt), std::string::npos)
        << play.Log();
    panels.Changes([&] { play.Key("Escape"); }, "world-after-record");

    // The inventory: a right click on the backpack's potion tells of it, a double click on the
    // goodberries splits their stack.
    panels.Changes([&] { play.Key("i"); }, "inventory");
    // Aria's empty quick-item, backpack and ground slots have no empty-slot picture.
    const std::vector<CBareControl> aEmptySlots =
        Joined({BareRange(6, 7, "an empty quick-item slot"), BareRange(32, 33, "an empty backpack slot"),
                BareRange(40, 45, "an empty backpack slot"), BareRange(73, 80, "an empty backpack slot"),
                BareRange(68, 72, "an empty place of the ground pile"),
                {{0x1000003F, "the message line, empty until something is told"}}});
    panels.ExpectPanelShown("inventory", "GUIINV", 2, aEmptySlots);
    // Her first weapon set is the one in use: its button alone rests on INVSET's selected face
    // (110, 140, 70; tools/sample/art.txt).
    const CPlayedShot sets = play.Shoot();
    for (uint32_t nControl = 109; nControl <= 112; ++nControl) {
        const CSampleControl c = SampleControls("GUIINV", 2, {nControl})[0];
        const int nSelected = FacePixels(sets, ox, oy, c, 0x6E8C46);
        EXPECT_TRUE(nControl == 109 ? nSelected > c.nWidth * c.nHeight / 2 : nSelected == 0)
            << "weapon-set button " << nControl << ": " << nSelected << " pixels of the selected face";
    }
    panels.ExpectPanelShown("inventory's screen buttons", "GUIINV", 0);
    panels.ExpectPanelShown("inventory's portraits", "GUIINV", 1, PortraitsOfThree());
    const CCentre potion = CentreOf("GUIINV", 2, 34);
    nAt = play.Log().size();
    LookAtPopup(panels, [&] { play.Click(potion.x, potion.y, 3); }, "item-information", "GUIINV", 5, 4,
                {{8, "the button of an action the potion has none of, hidden"},
                 {0x1000000B, "the line an identified potion leaves empty"}});
    EXPECT_NE(play.WaitForLog("Inventory screen: the item information of slot 34", 60, nAt), std::string::npos)
        << play.Log();
    const CCentre berries = CentreOf("GUIINV", 2, 35);
    LookAtPopup(panels, [&] { play.DoubleClick(berries.x, berries.y); }, "split", "GUIINV", 4, 2);
    panels.Changes([&] { play.Key("Escape"); }, "world-after-inventory");

    panels.ExpectNoMissingTexts();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

// The spellbook of the company's wizard, the journal, and the area map with its note pop-up.
TEST(VKR2, PlayedSpellbookJournalAndMapShowEveryPanel)
{
    CPlayedProgram play;
    ASSERT_TRUE(EnterTheCompanysGame(play));
    CPlayedPanels panels(play);
    ASSERT_TRUE(panels.Placed());

    // The spellbook of the wizard, Corwin, with his class's tab.
    panels.Changes([&] { play.Key("s"); }, "spellbook");
    panels.Changes([&] { play.Key("3"); }, "spellbook-corwin");
    // He has one class, memorises no first-level spell and knows two of that level: his slots
    // and the icons' boxes show on the ground's frames.
    panels.ExpectPanelShown(
        "spellbook", "GUISPL08", 2,
        Joined({BareRange(89, 91, "the tab of a class he does not have: its face is the ground"),
                BareRange(30, 31, "a known spell's icon fills its box: judged by the icon's colour below"),
                BareRange(0x1000003F, 0x10000056, "the count of a memorised slot without a spell"),
                BareRange(48, 53, "a known-list row past his two spells"),
                BareRange(0x10000027, 0x1000002C, "a known-list row past his two spells")}));
    // His two known spells' icons fill their rows' boxes (SPWI101C and SPWI105C in
    // tools/sample/art.txt), in place of the face.
    const CPlayedShot known = play.Shoot();
    for (const auto& [nControl, nIcon] : {std::pair<uint32_t, unsigned>{30u, 0xE65A28u}, {31u, 0xC878E6u}}) {
        const CSampleControl c = SampleControls("GUISPL08", 2, {nControl})[0];
        EXPECT_EQ(FacePixels(known, panels.OriginX(), panels.OriginY(), c, nIcon), c.nWidth * c.nHeight)
            << "the known spell's icon of row " << nControl;
    }
    // His tab and the first level are chosen: they alone rest on the selected face (110, 140,
    // 70; GUISPTAB and GUISPLVL in tools/sample/art.txt), the other levels on the normal one.
    const CPlayedShot book = play.Shoot();
    for (uint32_t nControl : {88u, 55u, 56u, 57u, 58u, 59u, 60u, 61u, 62u, 63u}) {
        const CSampleControl c = SampleControls("GUISPL08", 2, {nControl})[0];
        const int nSelected = FacePixels(book, panels.OriginX(), panels.OriginY(), c, 0x6E8C46);
        const int nNormal = FacePixels(book, panels.OriginX(), panels.OriginY(), c, PLAYED_FACE_NORMAL);
        const bool bChosen = nControl == 88 || nControl == 55;
        EXPECT_TRUE(bChosen ? nSelected > c.nWidth * c.nHeight / 2 : nNormal > c.nWidth * c.nHeight / 2)
            << "spellbook button " << nControl << ": " << nSelected << " pixels of the selected face, " << nNormal
            << " of the normal one";
    }
    panels.ExpectPanelShown("spellbook's screen buttons", "GUISPL08", 0);
    panels.ExpectPanelShown("spellbook's portraits", "GUISPL08", 1, PortraitsOfThree(false));
    panels.Changes([&] { play.Key("Escape"); }, "world-after-spellbook");

    // The journal.
    panels.Changes([&] { play.Key("j"); }, "journal");
    panels.ExpectPanelShown("journal", "GUIJRNL", 2);
    panels.ExpectPanelShown("journal's screen buttons", "GUIJRNL", 0);
    panels.ExpectPanelShown("journal's portraits", "GUIJRNL", 1, PortraitsOfThree(false));
    panels.Changes([&] { play.Key("Escape"); }, "world-after-journal");

    // The area map and a note on an explored place (the picture's north-west, where the party
    // starts; the 160 x 120 picture stands centred in control 2).
    panels.Changes([&] { play.Key("m"); }, "area-map");
    panels.ExpectPanelShown("area map", "GUIMAP", 2, {{0x10000003, "the line a note shows its text in, empty"}});
    panels.ExpectPanelShown("area map's screen buttons", "GUIMAP", 0);
    panels.ExpectPanelShown("area map's portraits", "GUIMAP", 1, PortraitsOfThree());
    const CSampleControl picture = SampleControls("GUIMAP", 2, {2})[0];
    const int nNoteX = picture.x + (picture.nWidth - 160) / 2 + 15, nNoteY = picture.y + (picture.nHeight - 120) / 2 + 30;
    LookAtPopup(panels, [&] { play.Click(nNoteX, nNoteY, 3); }, "area-map-note", "GUIMAP", 5, 2);
    panels.Changes([&] { play.Key("Escape"); }, "world-at-the-end");

    panels.ExpectNoMissingTexts();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

// The creation screen and its first steps' pop-ups, and the import pop-up of its first step.
TEST(VKR2, PlayedCreationsFirstStepsShowEveryPanel)
{
    CPlayedProgram play;
    ASSERT_TRUE(EnterCreation(play));
    CPlayedPanels panels(play);
    ASSERT_TRUE(panels.Placed());
    panels.ExpectPanelShown("creation", "GUICG", 0, {{12, "the portrait, chosen after the gender"}});
    play.Keep("creation");
    // The import of a character, left by its cancel.
    ASSERT_TRUE(ClickAnswered(play, 250, 560, "Creation screen: pop-up 20 opened"));
    panels.ExpectPanelShown("import", "GUICG", 20);
    play.Keep("creation-import");
    panels.Changes([&] { play.Click(570, 465); }, "creation-after-import");
    EXPECT_TRUE(MakeTheFirstFiveSteps(play, panels, true));
    panels.ExpectNoMissingTexts();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

// Creation's later steps for the wizard: skills, feats, the spells he learns and those he
// memorises, his colours and their choices, his sound set, his name and biography; then the
// finished character's summary, accepted into the game.
TEST(VKR2, PlayedCreationsLastStepsShowEveryPanel)
{
    CPlayedProgram play;
    ASSERT_TRUE(EnterCreation(play));
    CPlayedPanels panels(play);
    ASSERT_TRUE(panels.Placed());
    ASSERT_TRUE(MakeTheFirstFiveSteps(play, panels, false));
    auto look = [&](const char* pszWhat, uint32_t nPanel, const std::vector<CBareControl>& aBare = {}) {
        panels.ExpectPanelShown(pszWhat, "GUICG", nPanel, aBare);
        play.Keep(std::string("creation-") + pszWhat);
    };
    // Skills: every row's raise twice (10 rows, 26 pixels apart), then the feats: the first
    // row's raise.
    ASSERT_TRUE(OpenStep(play, 5, 6));
    look("skills", 6);
    for (int nRow = 0; nRow < 10; ++nRow)
        for (int n = 0; n < 2; ++n)
            play.Click(312, 131 + 26 * nRow, 1, 250);
    ASSERT_TRUE(Done(play, "Creation screen: pop-up 55 opened"));
    look("feats", 55, BareRange(36, 85, "a rank pip, one colour: filled or empty"));
    ASSERT_TRUE(ClickAnswered(play, 312, 131, "Creation screen: feat row 0 at rank 1"));
    // The spells he learns, picked by the auto-pick button, and those his book memorises.
    ASSERT_TRUE(Done(play, "Creation screen: pop-up 7 opened"));
    look("spells", 7, BareRange(11, 25, "a place past the level's nine spells"));
    ASSERT_TRUE(ClickAnswered(play, 230, 465, "Creation screen: spells picked"));
    ASSERT_TRUE(Done(play, "Creation screen: pop-up 16 opened"));
    look("memorised", 16, BareRange(5, 13, "a place past the three spells he learnt"));
    play.Click(195, 142, 1, 300);
    play.Click(255, 142, 1, 300);
    ASSERT_TRUE(Done(play, "Creation screen: step 6"));
    // His colours: part 1's choices beside the figure, a swatch, then the sound set.
    ASSERT_TRUE(OpenStep(play, 6, 13));
    look("colours", 13);
    ASSERT_TRUE(ClickAnswered(play, 410, 255, "Creation screen: pop-up 14 opened"));
    look("colour-choice", 14);
    ASSERT_TRUE(ClickAnswered(play, 368, 148, "Creation screen: colour part 1 is"));
    ASSERT_TRUE(Done(play, "Creation screen: pop-up 19 opened"));
    look("sound-set", 19);
    ASSERT_TRUE(ClickAnswered(play, 230, 445, "Creation screen: sound sample"));
    ASSERT_TRUE(Done(play, "Creation screen: step 7"));
    // His name, typed into the edit that has the keyboard.
    ASSERT_TRUE(OpenStep(play, 7, 5));
    look("name", 5);
    play.Type("hero", 80);
    ASSERT_TRUE(Done(play, "Creation screen: step 8"));
    // His biography, left as it was.
    ASSERT_TRUE(ClickAnswered(play, 710, 260, "Creation screen: pop-up 51 opened"));
    look("biography", 51);
    // The finished summary, accepted.
    panels.Changes([&] { play.Click(350, 465); }, "creation-summary");
    panels.ExpectPanelShown("summary", "GUICG", 0);
    ASSERT_TRUE(ClickAnswered(play, 710, 560, "EnterStartArea: slot 0"));
    panels.ExpectNoMissingTexts();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
