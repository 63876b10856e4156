// The creation screen's identity steps on the sample "GUICG": gender, race and subrace over
// small subrace tables, then alignment, abilities and the question over limit tables whose
// rows each show one case: a race minimum or maximum that binds, a
// race with modifiers, and rows no roll can satisfy (a minimum above 18, a maximum below 3, a
// sum that cannot reach 75, a class minimum beyond the race maximum).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenGender.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/CreatureWriter.h"
#include "platform/Random.h"
#include "support/CreateCharScreenTest.h"

namespace {

// The base-score byte of each ability in the screen's order (strength, dexterity,
// constitution, intelligence, wisdom, charisma).
constexpr DWORD STEPS_OFFSETS[6] = {0, 3, 4, 1, 2, 5};

// One race or subrace row, used twice: RaceTables writes it into the game's tables, and the tests
// read it back as the expected limits. A changed number therefore moves both sides, but not the
// literal results written in the cases.
struct RaceLimits {
    const char* pszKey;
    // OpenStep copies this pair into the creature's type, so it has to agree with the RACE and
    // SUBRACE columns of SRLIST for the same key.
    BYTE nRace;
    BYTE nSubRace;
    // Minimum and maximum apply to the score before the race modifier is added. The elf's
    // dexterity of 6 to 18 with +2 is a final score of 8 to 20.
    int aMin[6];
    int aMax[6];
    int aMod[6];
};
// Minimum and maximum in the screen's order; the tables' columns are written from these.
const RaceLimits s_aRaces[] = {
    {"HUMAN", 1, 0, {3, 3, 3, 3, 3, 3}, {18, 18, 18, 18, 18, 18}, {0, 0, 0, 0, 0, 0}},
    {"HUMAN_AASIMAR", 1, 1, {3, 3, 3, 3, 3, 3}, {2, 18, 18, 18, 18, 18}, {0, 0, 0, 0, 0, 0}},
    {"ELF", 2, 0, {3, 6, 3, 3, 3, 3}, {18, 18, 16, 18, 18, 18}, {0, 2, -2, 0, 0, 0}},
    {"HALF_ELF", 3, 0, {3, 3, 3, 3, 3, 3}, {12, 12, 12, 12, 12, 12}, {0, 0, 0, 0, 0, 0}},
    {"DWARF", 4, 0, {12, 3, 3, 3, 3, 3}, {18, 18, 18, 18, 18, 18}, {0, 0, 0, 0, 0, 0}},
    {"HALFLING", 5, 0, {3, 3, 3, 3, 3, 3}, {10, 18, 18, 18, 18, 18}, {0, 0, 0, 0, 0, 0}},
    {"GNOME", 6, 0, {10, 3, 3, 3, 3, 3}, {18, 18, 18, 18, 18, 18}, {0, 0, 0, 0, 0, 0}},
    {"HALF_ORC", 7, 0, {19, 3, 3, 3, 3, 3}, {20, 18, 18, 18, 18, 18}, {0, 0, 0, 0, 0, 0}},
};
// The order must match that of aMin, aMax and aMod, since RaceTables pairs names and numbers by
// position only.
const char* const s_aColumns[6] = {"STR", "DEX", "CON", "INT", "WIS", "CHR"};

// Looks a row up by its table key. The result refers to the static table, so callers may keep the
// reference.
const RaceLimits& Race(const char* pszKey)
{
    for (const RaceLimits& race : s_aRaces)
        if (std::string(race.pszKey) == pszKey)
            return race;
    // An unknown key yields the human row instead of a failure, so a misspelt key in a case
    // quietly tests a human.
    return s_aRaces[0];
}

// Builds the text of a race table from s_aRaces: one MOD_ column for each ability when bModifiers
// is set, otherwise a MIN_ and MAX_ pair. The elf row becomes "ELF 0 2 -2 0 0 0" or "ELF 3 18 6 18
// 3 16 3 18 3 18 3 18".
std::string RaceTables(BOOL bModifiers)
{
    std::string s = "2DA V1.0\n0\n";
    // The conditional binds looser than +, so the MAX_ part belongs to the second arm alone. The
    // row loop below relies on the same grouping, which keeps the header and the rows at equal
    // column counts.
    for (const char* pszColumn : s_aColumns)
        s += bModifiers ? std::string(" MOD_") + pszColumn : std::string(" MIN_") + pszColumn + " MAX_" + pszColumn;
    s += "\n";
    for (const RaceLimits& race : s_aRaces) {
        s += race.pszKey;
        for (int i = 0; i < 6; ++i)
            s += bModifiers ? " " + std::to_string(race.aMod[i])
                            : " " + std::to_string(race.aMin[i]) + " " + std::to_string(race.aMax[i]);
        s += "\n";
    }
    return s;
}

// Drives the real screen object through its pop-ups and reads the results from the creature and
// the panels' controls. Control numbers in the tests are those of the panel named beside them.
class CScreenCreateCharStepsTest : public CCreateCharScreenTest {
protected:
    // Starts from CMenuScreenTest's set-up and does the creation part itself, so that this test's
    // tables are written before the game is made and its talk table is open before the creation
    // starts.
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteCreationFiles();
        WriteText("override/ABRACERQ.2DA", RaceTables(FALSE));
        WriteText("override/ABRACEAD.2DA", RaceTables(TRUE));
        // The wizard's intelligence minimum lies beyond every race's maximum.
        WriteText("override/ABCLASRQ.2DA", "2DA V1.0\n3\n MIN_STR MIN_DEX MIN_CON MIN_INT MIN_WIS MIN_CHR\n"
                                           "FIGHTER 3 3 3 3 3 3\nWIZARD 3 3 3 19 3 3\n");
        // A 1 opens the alignment to the class. The columns run through law first, while the
        // pop-up's buttons run through good first, so the monk's three leading columns are buttons
        // 2, 5 and 8.
        WriteText("override/ALIGNMNT.2DA", "2DA V1.0\n0\n L_G L_N L_E N_G N_N N_E C_G C_N C_E\n"
                                           "FIGHTER 1 1 1 1 1 1 1 1 1\nPALADIN 1 0 0 0 0 0 0 0 0\n"
                                           "MONK 1 1 1 0 0 0 0 0 0\n");
        // Humans have three subraces, elves only the pure race; the halflings' table has more
        // rows than the pop-up has buttons.
        WriteText("override/SRTABLE.2DA", "2DA V1.0\n*\n SRFILE\nHUMAN SRHUMAN\nELF SRELF\nHALFLING SRHALFL\n");
        // The master list of subraces. The per-race tables below hold row numbers of this list,
        // not subrace numbers: the elf's entry 3 is the row of race 2, subrace 0.
        WriteText("override/SRLIST.2DA", "2DA V1.0\n0\n RACE KEY NAME HELP SUBRACE C1 C2\n"
                                         "0 1 HUMAN 1096 9550 0 * *\n1 1 HUMAN_AASIMAR 40300 40301 1 * *\n"
                                         "2 1 HUMAN_TIEFLING 40302 40303 2 * *\n3 2 ELF 1097 9552 0 * *\n"
                                         "4 5 HALFLING 5374 9554 0 * *\n");
        WriteText("override/SRHUMAN.2DA", "2DA V1.0\n0\n ENTRY\n0 0\n1 1\n2 2\n");
        WriteText("override/SRELF.2DA", "2DA V1.0\n0\n ENTRY\n0 3\n");
        // Five entries against the pop-up's four buttons; they all name the same row because only
        // their number matters.
        WriteText("override/SRHALFL.2DA", "2DA V1.0\n0\n ENTRY\n0 4\n1 4\n2 4\n3 4\n4 4\n");
        WriteStartAreaAndMakeTheGame();
        CGameSprite::s_nConstructionYield = 0;
        // The help texts the steps show read as their numbers, so that each case names the text it expects.
        OpenSampleTalkTable({{25, "#25"}, {1552, "#1552"}, {9550, "#9550"}, {9551, "#9551"}, {9552, "#9552"},
                             {9553, "#9553"}, {9554, "#9554"}, {9555, "#9555"}, {9602, "#9602"}, {9603, "#9603"},
                             {9604, "#9604"}, {9605, "#9605"}, {9606, "#9606"}, {9607, "#9607"}, {9608, "#9608"},
                             {9609, "#9609"}, {9610, "#9610"}, {9611, "#9611"}, {13083, "#13083"},
                             {13084, "#13084"}, {14838, "#14838"}, {14840, "#14840"}, {17236, "#17236"},
                             {17237, "#17237"}, {17247, "#17247"}, {40275, "#40275"}, {40301, "#40301"},
                             {40303, "#40303"}, {40305, "#40305"}, {9582, "#9582 <MINIMUM>-<MAXIMUM>"},
                             {9583, "#9583 <MINIMUM>-<MAXIMUM>"}, {9584, "#9584 <MINIMUM>-<MAXIMUM>"},
                             {9585, "#9585 <MINIMUM>-<MAXIMUM>"}, {9586, "#9586 <MINIMUM>-<MAXIMUM>"},
                             {9587, "#9587 <MINIMUM>-<MAXIMUM>"}});
        StartCreationFromFile();
    }
    // The creature made a level-1 character of the race and class, then step n's pop-up opened.
    void OpenStep(int nStep, const RaceLimits& race, BYTE nClass)
    {
        CGameSprite* pSprite = Sprite();
        ASSERT_NE(pSprite, nullptr);
        // Cancelling one pop-up can bring back the one it was opened from, as the subrace pop-up
        // does with the race pop-up, so the loop runs until the stack is empty.
        while (!m_create.GetPopups().empty())
            m_create.OnPopupCancel();
        // Written before NextStep because the pop-up works out its limits and buttons from these
        // fields as it opens. Some pop-ups also clear their own field then: after OpenStep(1, ...)
        // the race reads 0, whatever was passed in.
        pSprite->m_typeAI.m_nRace = race.nRace;
        pSprite->m_typeAI.m_nSubRace = race.nSubRace;
        pSprite->m_typeAI.m_nClass = nClass;
        // Every class is written, not just the chosen one, so no level is left over from an
        // earlier case. Class 0 leaves them all at 0, which is the state wanted for the class
        // step.
        for (BYTE n = 1; n <= 11; ++n)
            pSprite->m_derivedStats.SetClassLevel(n, n == nClass ? 1 : 0);
        // NextStep opens the pop-up of the step that is current, so the number set here is the one
        // that gets shown.
        m_create.m_nCurrentStep = nStep;
        m_create.NextStep();
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_NE(m_create.GetTopPopup(), nullptr);
    }
    // Takes the ability's place on the screen, not its place in the creature data: 1 is dexterity,
    // read from byte 3 of the abilities. The stored score already includes the race modifier.
    int Score(int nAbility) { return Sprite()->m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + STEPS_OFFSETS[nAbility]); }
    std::vector<int> Scores()
    {
        std::vector<int> a;
        for (int i = 0; i < 6; ++i)
            a.push_back(Score(i));
        return a;
    }
    CUIPanel* Panel(DWORD nId) { return m_create.m_cUIManager.GetPanel(nId); }
    std::vector<std::string> Help(DWORD nPanel, DWORD nId)
    {
        return Items(dynamic_cast<CUIControlTextDisplay*>(Panel(nPanel)->GetControl(nId)));
    }
    // Calls the repeat handler directly, as a held button would, so one call is one step without a
    // press or release. On the ability panel control 16 raises strength and 17 lowers it.
    void Repeat(DWORD nControl)
    {
        auto* pButton = dynamic_cast<CUIControlButtonAutoRepeat*>(Panel(4)->GetControl(nControl));
        ASSERT_NE(pButton, nullptr);
        pButton->OnAutoRepeat();
    }
    std::string Label(DWORD nId)
    {
        auto* pLabel = dynamic_cast<CUIControlLabel*>(Panel(4)->GetControl(nId));
        // A missing label gives a text that no expected number equals, so the comparison fails
        // instead of a null pointer being read.
        return pLabel != nullptr ? Text(pLabel->m_sText) : std::string("(none)");
    }
};

// Each score starts at 10, moved only as far as the race limits demand, and a step costs one
// point. Class 5 is the fighter, whose minimums are all 3, so the race alone sets the bounds here.
TEST_F(CScreenCreateCharStepsTest, PointBuyMovesPointsInsideTheLimits)
{
    enum Action { OPEN, RAISE, LOWER_THREE_TIMES, RAISE_WITHOUT_POINTS, STORE_CHANGE_RECALL };
    struct Case {
        const char* pszName;
        const char* pszRace;
        Action action;
        int nStrength;
        int nPool;
        std::vector<std::string> aHelp; // the help text area's items afterwards
    };
    // The dwarf starts at 12 with the full 16 points, so being lifted to a minimum costs nothing.
    // The halfling's maximum and the gnome's minimum are both 10, the starting score, so their
    // very first step is refused.
    const Case aCases[] = {
        {"defaults, no modifiers", "HUMAN", OPEN, 10, 16, {"#17247"}},
        {"race minimum 12 for strength", "DWARF", OPEN, 12, 16, {"#17247"}},
        {"raise at the maximum", "HALFLING", RAISE, 10, 16, {"#14838"}},
        {"lower at the minimum", "GNOME", LOWER_THREE_TIMES, 10, 16, {"#14840"}},
        {"0 points, raise held", "HUMAN", RAISE_WITHOUT_POINTS, 10, 0, {"#17247"}},
        {"store, change, recall", "HUMAN", STORE_CHANGE_RECALL, 12, 14, {"#17247"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        OpenStep(4, Race(c.pszRace), 5);
        ASSERT_EQ(m_create.GetTopPopup()->m_nID, CSCREENCREATECHAR_POPUP_ABILITIES);
        switch (c.action) {
        case OPEN:
            break;
        case RAISE:
            Repeat(16);
            break;
        case LOWER_THREE_TIMES:
            for (int i = 0; i < 3; ++i) {
                // Puts the opening text back before each step, so the refusal has to be shown anew
                // every time and cannot be left over from the step before.
                m_create.SetHelpText(4, 29, 17247);
                Repeat(17);
                EXPECT_EQ(Help(4, 29), std::vector<std::string>{"#14840"}) << "repeat " << i;
            }
            break;
        case RAISE_WITHOUT_POINTS:
            // The pool is changed behind the pop-up's back, so the pop-up must be updated for its
            // label to read 0. The held button then changes nothing, and unlike a raise at the
            // maximum it puts up no message.
            m_create.m_nAbilityPointsLeft = 0;
            m_create.UpdatePopup(CSCREENCREATECHAR_POPUP_ABILITIES, *Sprite());
            for (int i = 0; i < 30; ++i)
                Repeat(16);
            break;
        case STORE_CHANGE_RECALL:
            // Two raises give strength 12 with 14 points, and that is stored. Four more give 16
            // with 10 points, and the recall must bring back both numbers together, since a score
            // without its pool would create or lose points.
            Repeat(16);
            Repeat(16);
            m_create.OnAbilityStore();
            for (int i = 0; i < 4; ++i)
                Repeat(16);
            Repeat(19);
            m_create.OnAbilityRecall();
            break;
        }
        EXPECT_EQ(Score(0), c.nStrength);
        // Holds for the dwarf, gnome and halfling too, because their unusual limits are on
        // strength only.
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(Score(i), 10) << "ability " << i;
        EXPECT_EQ(m_create.m_nAbilityPointsLeft, c.nPool);
        EXPECT_EQ(Help(4, 29), c.aHelp);
        // The first label shows the points left and the second the strength; both must follow the
        // creature after every action.
        EXPECT_EQ(Label(0x10000002), std::to_string(c.nPool));
        EXPECT_EQ(Label(0x10000003), std::to_string(c.nStrength));
    }
}

// The help texts carry <MINIMUM> and <MAXIMUM> tokens, and the numbers filled in must be those of
// the ability pointed at. The elf suits this because its dexterity limits differ from its strength
// limits.
TEST_F(CScreenCreateCharStepsTest, AbilityHelpNamesTheAbilitysOwnLimits)
{
    OpenStep(4, Race("ELF"), 5);
    // The hot spot and the lower button both show the ability's limits with its modifier.
    auto* pHotSpot = dynamic_cast<CUIControlButton*>(Panel(4)->GetControl(31));
    ASSERT_NE(pHotSpot, nullptr);
    pHotSpot->OnLButtonDown(0, 0);
    // Dexterity: 6 and 18 from the table, each raised by the modifier of 2.
    EXPECT_EQ(Help(4, 29), std::vector<std::string>{"#9584 8-20"});
    auto* pLower = dynamic_cast<CUIControlButton*>(Panel(4)->GetControl(17));
    ASSERT_NE(pLower, nullptr);
    // A full press and release, unlike Repeat: the score drops from 10 to 9 and the help turns to
    // strength, whose modifier is 0, so its limits stay 3 to 18.
    pLower->OnLButtonDown(0, 0);
    pLower->OnLButtonUp(0, 0);
    EXPECT_EQ(Score(0), 9);
    EXPECT_EQ(Help(4, 29), std::vector<std::string>{"#9582 3-18"});
}

// A roll must satisfy the race limits on each score before modifiers and a total of at least 75
// after them. The elf's +2 and -2 cancel out, so its total is the same either way.
TEST_F(CScreenCreateCharStepsTest, RollsKeepEveryScoreInsideTheRaceLimits)
{
    const RaceLimits& elf = Race("ELF");
    OpenStep(4, elf, 5);
    // The fixed seed makes every run check the same thousand sets.
    CrtSrand(107);
    for (int nSet = 0; nSet < 1000; ++nSet) {
        m_create.OnAbilityReroll();
        const std::vector<int> aScores = Scores();
        int nSum = 0;
        for (int i = 0; i < 6; ++i) {
            // Takes the modifier off again, because the limits apply to the raw roll. A
            // constitution of 14 is a raw 16, the elf's highest.
            const int nRaw = aScores[(size_t)i] - elf.aMod[i];
            ASSERT_GE(nRaw, std::max(3, elf.aMin[i])) << "set " << nSet << " ability " << i;
            ASSERT_LE(nRaw, std::min(18, elf.aMax[i])) << "set " << nSet << " ability " << i;
            nSum += aScores[(size_t)i];
        }
        ASSERT_GE(nSum, 75) << "set " << nSet;
        // A rolled set leaves no points to spend, so the point-buy pool cannot be added on top of
        // it.
        ASSERT_EQ(m_create.m_nAbilityPointsLeft, 0);
    }
}

// When no set of rolls can meet the limits, RollAbilities has to return, not roll forever, and
// leave both the scores and the pool as they were.
TEST_F(CScreenCreateCharStepsTest, RollsThatNothingSatisfiesLeaveThePointBuyStart)
{
    struct Case {
        const char* pszName;
        const char* pszRace;
        BYTE nClass;
    };
    // In order: strength needs 19 where a roll gives 18 at most; strength may be 2 at most where a
    // roll gives 3 at least; six scores of 12 make 72, short of 75; and the wizard needs
    // intelligence 19 where the human stops at 18.
    const Case aCases[] = {
        {"race minimum above 18", "HALF_ORC", 5},
        {"race maximum below 3", "HUMAN_AASIMAR", 5},
        {"sum below 75 at best", "HALF_ELF", 5},
        {"class minimum beyond the race maximum", "HUMAN", 11},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        OpenStep(4, Race(c.pszRace), c.nClass);
        const std::vector<int> aStart = Scores();
        const int nPool = m_create.m_nAbilityPointsLeft;
        m_create.RollAbilities(*Sprite());
        EXPECT_EQ(Scores(), aStart);
        EXPECT_EQ(m_create.m_nAbilityPointsLeft, nPool);
        // Shows that the unchanged pool is the full point-buy pool and not the 0 that a finished
        // roll leaves.
        EXPECT_EQ(nPool, 16);
    }
}

// The store belongs to the screen and outlives the pop-up, so a recall has to check it against the
// limits of the creature now being made.
TEST_F(CScreenCreateCharStepsTest, RecallOfAStoreMadeForOtherLimitsStartsOver)
{
    OpenStep(4, Race("HUMAN"), 5);
    // Recall before any store changes nothing.
    Repeat(16);
    m_create.OnAbilityRecall();
    EXPECT_EQ(Score(0), 11);
    EXPECT_EQ(m_create.m_nAbilityPointsLeft, 15);
    // Strength goes from 11 to 18 and the pool from 15 to 8.
    for (int i = 0; i < 7; ++i)
        Repeat(16);
    m_create.OnAbilityStore();
    // Kept across the creation: a halfling's strength cannot be 18, nor its pool 8.
    OpenStep(4, Race("HALFLING"), 5);
    m_create.OnAbilityRecall();
    // Six scores of 10, hence the parentheses: braces would make a vector of the two numbers 6 and
    // 10. The misfit store is dropped as a whole, not trimmed to the halfling's limits.
    EXPECT_EQ(Scores(), std::vector<int>(6, 10));
    EXPECT_EQ(m_create.m_nAbilityPointsLeft, 16);
    // Within this human's limits the store comes back whole.
    OpenStep(4, Race("HUMAN"), 5);
    // The refused recall did not erase the store, so a human can still take it back.
    m_create.OnAbilityRecall();
    EXPECT_EQ(Score(0), 18);
    EXPECT_EQ(m_create.m_nAbilityPointsLeft, 8);
}

// All 16 points are unspent, so done opens the question instead of ending the step. The question's
// own done is the "Yes" that accepts this.
TEST_F(CScreenCreateCharStepsTest, DoneWithPointsLeftAsksFirst)
{
    OpenStep(4, Race("HUMAN"), 5);
    m_create.OnPopupDone();
    ASSERT_EQ(m_create.GetTopPopup()->m_nID, CSCREENCREATECHAR_POPUP_QUESTION);
    EXPECT_EQ(Help(53, 2), std::vector<std::string>{"#1552"});
    auto* pDone = dynamic_cast<CUIControlButton*>(Panel(53)->GetControl(0));
    ASSERT_NE(pDone, nullptr);
    EXPECT_EQ(Text(pDone->m_sText), "Yes");
    // The same call now answers the question: both pop-ups close and the creation goes from step 4
    // to step 5.
    m_create.OnPopupDone();
    EXPECT_TRUE(m_create.GetPopups().empty());
    EXPECT_EQ(m_create.m_nCurrentStep, 5);
}

TEST_F(CScreenCreateCharStepsTest, AlignmentButtonsFollowTheClassTable)
{
    struct Case {
        const char* pszName;
        BYTE nClass;
        std::vector<DWORD> aEnabled;
    };
    // The buttons stand in threes by good, neutral and evil, each three starting with the lawful
    // one. The paladin's single column is button 2, and the monk's lawful three are 2, 5 and 8.
    const Case aCases[] = {
        {"fighter", 5, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"paladin", 7, {2}},
        {"monk", 6, {2, 5, 8}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        OpenStep(3, Race("HUMAN"), c.nClass);
        ASSERT_EQ(m_create.GetTopPopup()->m_nID, CSCREENCREATECHAR_POPUP_ALIGNMENT);
        std::vector<DWORD> aEnabled;
        for (DWORD nId = 2; nId <= 10; ++nId) {
            auto* pToggle = dynamic_cast<CUIControlButtonToggle*>(Panel(3)->GetControl(nId));
            ASSERT_NE(pToggle, nullptr);
            if (pToggle->m_bEnabled)
                aEnabled.push_back(nId);
        }
        EXPECT_EQ(aEnabled, c.aEnabled);
        auto* pDone = dynamic_cast<CUIControlButton*>(Panel(3)->GetControl(0));
        EXPECT_FALSE(pDone->m_bEnabled);
        // Button 2 is the one enabled for all three classes, so the same choice can be tried in
        // every case.
        m_create.OnAlignmentButton(2);
        EXPECT_EQ(Sprite()->m_typeAI.m_nAlignment, 0x11);
        EXPECT_TRUE(dynamic_cast<CUIControlButtonToggle*>(Panel(3)->GetControl(2))->m_bSelected);
        EXPECT_TRUE(pDone->m_bEnabled);
        EXPECT_EQ(Help(3, 11), std::vector<std::string>{"#9603"});
        // Reopening clears the choice.
        OpenStep(3, Race("HUMAN"), c.nClass);
        EXPECT_EQ(Sprite()->m_typeAI.m_nAlignment, 0);
        EXPECT_FALSE(dynamic_cast<CUIControlButtonToggle*>(Panel(3)->GetControl(2))->m_bSelected);
    }
}

// Controls 2 and 7 stand for one gender and 3 and 8 for the other; clicking either of a pair must
// select both and clear the other pair.
TEST_F(CScreenCreateCharStepsTest, GenderControlsSevenAndEightChooseAsTwoAndThree)
{
    OpenStep(0, Race("HUMAN"), 5);
    ASSERT_EQ(m_create.GetTopPopup()->m_nID, CSCREENCREATECHAR_POPUP_GENDER);
    EXPECT_EQ(Sprite()->m_typeAI.m_nGender, 0);
    auto* pDone = dynamic_cast<CUIControlButton*>(Panel(1)->GetControl(0));
    EXPECT_FALSE(pDone->m_bEnabled);
    EXPECT_EQ(Text(dynamic_cast<CUIControlButton*>(Panel(1)->GetControl(2))->m_sText), "Male");
    struct Case {
        DWORD nControl;
        BYTE nGender;
        const char* pszHelp;
    };
    // The order switches gender with every click (1, 2, 1, 2), so a click that did nothing would
    // leave the wrong gender and fail.
    for (const Case& c : {Case{7, 1, "#13083"}, Case{3, 2, "#13084"}, Case{2, 1, "#13083"}, Case{8, 2, "#13084"}}) {
        SCOPED_TRACE(c.nControl);
        auto* pGender = dynamic_cast<CUIControlButtonCharGenGender*>(Panel(1)->GetControl(c.nControl));
        ASSERT_NE(pGender, nullptr);
        pGender->OnLButtonClick(0, 0);
        EXPECT_EQ(Sprite()->m_typeAI.m_nGender, c.nGender);
        EXPECT_EQ(Help(1, 5), std::vector<std::string>{c.pszHelp});
        EXPECT_TRUE(pDone->m_bEnabled);
        // A control is selected exactly when its pair matches the gender. After control 3 gives
        // gender 2, controls 3 and 8 are on while 2 and 7 are off.
        for (DWORD nId : {2u, 3u, 7u, 8u})
            EXPECT_EQ(dynamic_cast<CUIControlButtonToggle*>(Panel(1)->GetControl(nId))->m_bSelected,
                      (nId == 2 || nId == 7) == (c.nGender == 1))
                << nId;
    }
}

TEST_F(CScreenCreateCharStepsTest, RaceOpensTheSubracesOfRacesThatHaveThem)
{
    struct Case {
        DWORD nControl;
        BYTE nRace;
        BOOL bSubraces;
        std::vector<std::string> aHelp; // of panel 8 afterwards
    };
    // Button order is not race order: button 4 is race 2, 6 is race 3, 7 is race 7 and 8 is race
    // 5. Races with a row in SRTABLE open the subrace pop-up, even the elf with a single entry;
    // the others stay and show their own help text.
    const Case aCases[] = {
        {2, 1, TRUE, {"#17237"}},  {4, 2, TRUE, {"#17237"}},  {8, 5, TRUE, {"#17237"}},
        {6, 3, FALSE, {"#9555"}},  {7, 7, FALSE, {"#25"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nControl);
        OpenStep(1, Race("HUMAN"), 5);
        ASSERT_EQ(m_create.GetTopPopup()->m_nID, CSCREENCREATECHAR_POPUP_RACE);
        EXPECT_EQ(Sprite()->m_typeAI.m_nRace, 0);
        m_create.OnRaceButton(c.nControl);
        EXPECT_EQ(Sprite()->m_typeAI.m_nRace, c.nRace);
        EXPECT_EQ(m_create.GetTopPopup()->m_nID, c.bSubraces ? CSCREENCREATECHAR_POPUP_SUBRACE : CSCREENCREATECHAR_POPUP_RACE);
        EXPECT_EQ(Help(8, 9), c.aHelp);
    }
}

TEST_F(CScreenCreateCharStepsTest, SubraceButtonsFollowTheRacesTable)
{
    struct Case {
        DWORD nRaceControl;
        std::vector<std::string> aButtons; // the texts of the shown buttons
    };
    const Case aCases[] = {
        {2, {"Human", "Aasimar", "Tiefling"}},
        {4, {"Elf"}},
        {8, {"Halfling", "Halfling", "Halfling", "Halfling"}},
    };
    // Opens the talk table again with readable names, which the pop-ups opened from here on show
    // on their buttons.
    OpenSampleTalkTable({{1096, "Human"}, {1097, "Elf"}, {5374, "Halfling"}, {40300, "Aasimar"}, {40302, "Tiefling"},
                         {40303, "#40303"}, {9550, "#9550"}});
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nRaceControl);
        OpenStep(1, Race("HUMAN"), 5);
        m_create.OnRaceButton(c.nRaceControl);
        ASSERT_EQ(m_create.GetTopPopup()->m_nID, CSCREENCREATECHAR_POPUP_SUBRACE);
        std::vector<std::string> aShown;
        // Rows are counted off onto the four buttons. Three human rows leave the last one unused,
        // and the halflings' fifth row gets no button.
        for (DWORD nId = 1; nId <= 4; ++nId) {
            auto* pToggle = dynamic_cast<CUIControlButtonToggle*>(Panel(54)->GetControl(nId));
            ASSERT_NE(pToggle, nullptr);
            if (pToggle->m_bActive && pToggle->m_bEnabled)
                aShown.push_back(Text(pToggle->m_sText));
            // The first subrace is chosen from the start, so done is enabled at once, unlike in
            // the gender and alignment pop-ups.
            EXPECT_EQ(pToggle->m_bSelected, nId == 1) << nId;
        }
        EXPECT_EQ(aShown, c.aButtons);
        EXPECT_TRUE(dynamic_cast<CUIControlButton*>(Panel(54)->GetControl(0))->m_bEnabled);
    }
    // A subrace is chosen; reopening 54 clears only it, reopening 8 clears both.
    OpenStep(1, Race("HUMAN"), 5);
    m_create.OnRaceButton(2);
    // Button 3 is the third entry of SRHUMAN, row 2 of the list, which holds subrace 2 and help
    // text 40303.
    m_create.OnSubraceButton(3);
    EXPECT_EQ(Sprite()->m_typeAI.m_nSubRace, 2);
    EXPECT_EQ(Help(54, 6), std::vector<std::string>{"#40303"});
    EXPECT_TRUE(dynamic_cast<CUIControlButtonToggle*>(Panel(54)->GetControl(3))->m_bSelected);
    m_create.OnPopupCancel();
    m_create.OnRaceButton(2);
    EXPECT_EQ(Sprite()->m_typeAI.m_nRace, 1);
    EXPECT_EQ(Sprite()->m_typeAI.m_nSubRace, 0);
    EXPECT_TRUE(dynamic_cast<CUIControlButtonToggle*>(Panel(54)->GetControl(1))->m_bSelected);
    EXPECT_EQ(Help(54, 6), std::vector<std::string>{"#9550"});
    m_create.OnSubraceButton(2);
    // Done in the subrace pop-up also finishes the race pop-up beneath it, and the creation goes
    // on to step 2.
    m_create.OnPopupDone();
    EXPECT_TRUE(m_create.GetPopups().empty());
    EXPECT_EQ(m_create.m_nCurrentStep, 2);
    EXPECT_EQ(Sprite()->m_typeAI.m_nSubRace, 1);
    OpenStep(1, Race("HUMAN"), 5);
    // OpenStep wrote race 1 just before, so this 0 comes from the pop-up's own reset.
    EXPECT_EQ(Sprite()->m_typeAI.m_nRace, 0);
    EXPECT_EQ(Sprite()->m_typeAI.m_nSubRace, 0);
}

TEST_F(CScreenCreateCharStepsTest, ClassButtonsNeedARaceAndDropTheOldKitAndSpells)
{
    // Built by hand because Race would answer an unknown key with the human; race 0 stands for a
    // creature with no race yet.
    const RaceLimits none = {"", 0, 0, {}, {}, {}};
    OpenStep(2, none, 0);
    ASSERT_EQ(m_create.GetTopPopup()->m_nID, CSCREENCREATECHAR_POPUP_CLASS);
    for (DWORD nId = 2; nId <= 12; ++nId)
        EXPECT_FALSE(dynamic_cast<CUIControlButtonToggle*>(Panel(2)->GetControl(nId))->m_bEnabled) << nId;
    OpenStep(2, Race("HUMAN"), 0);
    for (DWORD nId = 2; nId <= 12; ++nId)
        EXPECT_TRUE(dynamic_cast<CUIControlButtonToggle*>(Panel(2)->GetControl(nId))->m_bEnabled) << nId;
    // A cleric with a domain and a spell chooses the cleric again: the domain pop-up opens
    // on a kit without the old bit, and the class pop-up's reset took the spell.
    m_create.OnClassButton(4);
    ASSERT_EQ(m_create.GetTopPopup()->m_nID, CSCREENCREATECHAR_POPUP_KIT);
    m_create.OnKitButton(3);
    EXPECT_EQ(Sprite()->GetKit(), 0x20000u);
    EXPECT_TRUE(dynamic_cast<CUIControlButtonToggle*>(Panel(12)->GetControl(3))->m_bSelected);
    m_create.OnPopupCancel();
    // Plants a spell in the first caster's first level, which the reopened class pop-up must
    // remove.
    Sprite()->m_spells[0].Add(1, 0, 1, 1, 0);
    OpenStep(2, Race("HUMAN"), 0);
    EXPECT_EQ(Sprite()->m_spells[0].m_aLevels[0].GetCount(), 0u);
    m_create.OnClassButton(4);
    ASSERT_EQ(m_create.GetTopPopup()->m_nID, CSCREENCREATECHAR_POPUP_KIT);
    EXPECT_EQ(Sprite()->GetKit(), 0u);
    EXPECT_FALSE(dynamic_cast<CUIControlButtonToggle*>(Panel(12)->GetControl(3))->m_bSelected);
    // With no domain chosen yet, done stays off.
    EXPECT_FALSE(dynamic_cast<CUIControlButton*>(Panel(12)->GetControl(0))->m_bEnabled);
}

// An order replaces the whole kit, while a school or a domain replaces only the bits of its own
// group. The cases start from kits with foreign bits set, to show which of them survive.
TEST_F(CScreenCreateCharStepsTest, OrderAndSchoolButtonsWriteTheirKitBits)
{
    struct Case {
        const char* pszName;
        BYTE nClass;
        DWORD dwKitBefore;
        DWORD nControl;
        DWORD dwKitAfter;
        BOOL bDone;
    };
    // For the wizard 0x100 gives way to 0x40 while the domain bit 0x8000 stays; for the cleric
    // 0x20000 gives way to 0x8000 while the school bits 0x7FC0 stay. Button 13 does not count on
    // from 2 and 3: it is 0x4000 for the wizard and 0x8000 for the cleric. The fighter has no
    // order, so its kit becomes 0 and done stays off.
    const Case aCases[] = {
        {"monk order 2", 6, 0, 2, 0x10, TRUE},
        {"paladin order 2", 7, 0, 2, 0x2, TRUE},
        {"paladin order 1 over another", 7, 0x4, 1, 0x1, TRUE},
        {"fighter order", 5, 0x4, 2, 0, FALSE},
        {"wizard school keeps the rest", 11, 0x80000001, 3, 0x80000081, TRUE},
        {"wizard school replaces a school", 11, 0x100 | 0x8000, 2, 0x40 | 0x8000, TRUE},
        {"wizard without a school", 11, 0x2000, 13, 0x4000, TRUE},
        {"cleric domain keeps the rest", 3, 0x7FC0 | 0x20000, 13, 0x7FC0 | 0x8000, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        OpenStep(2, Race("HUMAN"), 0);
        // Class and kit are written directly, after OpenStep has reset the creature and before the
        // pop-up is summoned, so that the pop-up opens on exactly the kit of the case.
        Sprite()->m_typeAI.m_nClass = c.nClass;
        CScreenCreateChar::SetCreatureKit(*Sprite(), c.dwKitBefore);
        const DWORD nPopup = c.nClass == 3 || c.nClass == 11 ? CSCREENCREATECHAR_POPUP_KIT : CSCREENCREATECHAR_POPUP_ORDER;
        m_create.SummonPopup(nPopup, *Sprite());
        if (nPopup == CSCREENCREATECHAR_POPUP_KIT)
            m_create.OnKitButton(c.nControl);
        else
            m_create.OnOrderButton(c.nControl);
        EXPECT_EQ(Sprite()->GetKit(), c.dwKitAfter);
        // The kit must also reach the creature's base stats, not just what GetKit reports.
        EXPECT_EQ(Sprite()->m_baseStats.U32(CCreatureFileBaseStats::KIT), c.dwKitAfter);
        EXPECT_EQ(dynamic_cast<CUIControlButton*>(Panel(nPopup)->GetControl(0))->m_bEnabled, c.bDone);
    }
    // The order is the whole kit: two bits name none, yet done may be pressed.
    OpenStep(2, Race("HUMAN"), 0);
    Sprite()->m_typeAI.m_nClass = 7;
    // 0x3 joins the bits of orders 1 and 2. A button is selected only when the kit equals its
    // order exactly, so none of the three is.
    CScreenCreateChar::SetCreatureKit(*Sprite(), 0x3);
    m_create.SummonPopup(CSCREENCREATECHAR_POPUP_ORDER, *Sprite());
    for (DWORD nId = 1; nId <= 3; ++nId)
        EXPECT_FALSE(dynamic_cast<CUIControlButtonToggle*>(Panel(52)->GetControl(nId))->m_bSelected) << nId;
    EXPECT_TRUE(dynamic_cast<CUIControlButton*>(Panel(52)->GetControl(0))->m_bEnabled);
}

} // namespace
