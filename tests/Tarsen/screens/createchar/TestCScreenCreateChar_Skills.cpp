// The creation screen's skill, feat and hated-race pop-ups on the sample "GUICG", over small rule
// tables whose rows each show one case: a class skill, a cross-class skill and one the class may
// not raise; a ranked feat that classes start with, a feat that another stands on; table cells a
// creature cannot hold (a negative rank, a rank past the feat's limit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/CreatureWriter.h"
#include "platform/CCriticalSectionGuard.h"
#include "support/CreateCharScreenTest.h"

namespace {

constexpr BYTE SKILLS_BARBARIAN = 1;
constexpr BYTE SKILLS_FIGHTER = 5;
constexpr BYTE SKILLS_CLERIC = 3;
constexpr BYTE SKILLS_RANGER = 8;
constexpr BYTE SKILLS_ROGUE = 9;
constexpr DWORD SKILLS_POINTS = 0x1000000C;
constexpr DWORD SKILLS_FIRST_NAME = 0x10000001;
constexpr DWORD SKILLS_FIRST_RANK = 0x10000069;
constexpr DWORD SKILLS_FIRST_PLUS = 14;
constexpr COLORREF SKILLS_GREY = 0xA0A0A0;
constexpr COLORREF SKILLS_RAISED = 0xFFFF00;
// Feats the creature rules know: power attack (strength 13) and cleave on top of it; armour
// proficiency has three ranks.
constexpr DWORD SKILLS_POWER_ATTACK = 47;
constexpr DWORD SKILLS_CLEAVE = 8;
constexpr DWORD SKILLS_ARMOUR = 3;

const char* const s_aClassColumns = "BARBARIAN BARD CLERIC DRUID FIGHTER MONK "
                                    "PALADIN RANGER ROGUE SORCERER WIZARD";

// Sixteen skills: 0-2 rogue class skills, 3 cross-class, 4-15 none of the rogue's. The fighter's
// column holds a start rank of 1 for skill 2 and -5 (held at 0) for skill 3.
std::string SkillTables(BOOL bNoneRaisable)
{
    std::string sSkills = std::string("2DA V1.0\n0\n ID NAME DESC UNTRAINED ") + s_aClassColumns + "\n";
    std::string sCost = std::string("2DA V1.0\n0\n ") + s_aClassColumns + "\n";
    for (int n = 0; n < 16; ++n) {
        const std::string sFighter = n == 2 ? "1" : n == 3 ? "-5" : "0";
        sSkills += "S" + std::to_string(n) + " " + std::to_string(n) + " " + std::to_string(41500 + n) + " " +
                   std::to_string(41600 + n) + " 1 0 0 0 0 " + sFighter + " 0 0 0 0 0 0\n";
        const int nRogue = bNoneRaisable ? 0 : n <= 2 ? 1 : n == 3 ? 2 : 0;
        sCost += std::to_string(n) + " 0 0 0 0 1 0 0 0 " + std::to_string(nRogue) + " 0 0\n";
    }
    return sSkills + "|" + sCost;
}

// 75 feats; rogues start with cleave, fighters with armour proficiency 2, clerics of the second deity with 1 and every
// elf (race 2, column 3) with 9 (held at the feat's three ranks); ids past the feats name none.
std::string FeatTable(BOOL bNoFeats)
{
    std::string s = "2DA V1.0\n0\n ID NAME DESC";
    for (const char* p : {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C11"})
        s += std::string(" ") + p;
    for (int d = 0; d < 9; ++d)
        s += " D" + std::to_string(d);
    for (int r = 0; r < 16; ++r)
        s += " R" + std::to_string(r);
    s += "\n";
    for (int f = 0; f < 75; ++f) {
        s += "F" + std::to_string(f) + " " + std::to_string(bNoFeats ? 99 + f : f) + " " + std::to_string(44400 + f) +
             " 0";
        for (int c = 1; c <= 11; ++c)
            s += f == (int)SKILLS_ARMOUR && c == SKILLS_FIGHTER ? " 2"
                 : f == (int)SKILLS_CLEAVE && c == SKILLS_ROGUE ? " 1"
                                                                : " 0";
        for (int d = 0; d < 9; ++d)
            s += f == (int)SKILLS_ARMOUR && d == 1 ? " 1" : " 0";
        for (int r = 0; r < 16; ++r)
            s += f == (int)SKILLS_ARMOUR && r == 3 ? " 9" : " 0";
        s += "\n";
    }
    return s;
}

class CScreenCreateCharSkillsTest : public CCreateCharScreenTest {
protected:
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteCreationFiles();
        const std::string sTables = SkillTables(TableNoneRaisable());
        WriteText("override/SKILLS.2DA", sTables.substr(0, sTables.find('|')));
        WriteText("override/SKILCOST.2DA", sTables.substr(sTables.find('|') + 1));
        // Two points a level, four times at the first: eight.
        WriteText("override/SKILLPTS.2DA",
                  std::string("2DA V1.0\n0\n ") + s_aClassColumns + "\n0 2 2 2 2 2 2 2 2 2 2 2\n");
        WriteText("override/FEATS.2DA", FeatTable(TableNoFeats()));
        WriteText("override/FEATLVL.2DA", "2DA V1.0\n0\n FEATS\n1 2\n");
        WriteText("override/FEATCLAS.2DA",
                  std::string("2DA V1.0\n0\n ") + s_aClassColumns + "\n1 0 0 0 0 0 0 0 0 0 0 0\n");
        WriteStartAreaAndMakeTheGame();
        CGameSprite::s_nConstructionYield = 0;
        OpenSampleTalkTable();
        StartCreationFromFile();
    }
    virtual BOOL TableNoneRaisable() const { return FALSE; }
    virtual BOOL TableNoFeats() const { return FALSE; }
    // A level-1 character of the race and class, strength 14, then the pop-up opened as the step's
    // chain opens it.
    void Open(DWORD nPopup, BYTE nRace, BYTE nClass, DWORD dwKit = 0)
    {
        CGameSprite* pSprite = Sprite();
        ASSERT_NE(pSprite, nullptr);
        while (!m_create.GetPopups().empty())
            m_create.OnPopupCancel();
        pSprite->m_typeAI.m_nRace = nRace;
        pSprite->m_typeAI.m_nSubRace = 0;
        MakeFirstLevel(*pSprite, nClass, dwKit);
        for (DWORD nAt = 0; nAt < 6; ++nAt)
            pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES + nAt, nAt == 0 ? 14 : 10);
        pSprite->m_derivedStats.m_nSTR = 14;
        CCriticalSectionGuard guard(m_create.m_cUIManager.m_csLock);
        m_create.SummonPopup(nPopup, *pSprite);
    }
    CUIPanel* Panel(DWORD nId) { return m_create.m_cUIManager.GetPanel(nId); }
    void Step(DWORD nPanel, DWORD nControl)
    {
        auto* pButton = dynamic_cast<CUIControlButtonAutoRepeat*>(Panel(nPanel)->GetControl(nControl));
        ASSERT_NE(pButton, nullptr);
        pButton->OnAutoRepeat();
    }
    CUIControlLabel* Label(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlLabel*>(Panel(nPanel)->GetControl(nId));
    }
    std::string LabelText(DWORD nPanel, DWORD nId)
    {
        CUIControlLabel* pLabel = Label(nPanel, nId);
        return pLabel != nullptr ? Text(pLabel->m_sText) : std::string("(none)");
    }
    BOOL Enabled(DWORD nPanel, DWORD nId)
    {
        auto* pButton = dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
        return pButton != nullptr && pButton->m_bEnabled;
    }
};

class CScreenCreateCharNoSkillsTest : public CScreenCreateCharSkillsTest {
protected:
    BOOL TableNoneRaisable() const override { return TRUE; }
    BOOL TableNoFeats() const override { return TRUE; }
};

} // namespace

TEST_F(CScreenCreateCharSkillsTest, SkillPointsFollowTheCostOfEachRank)
{
    Open(CSCREENCREATECHAR_POPUP_SKILLS, 2, SKILLS_ROGUE);
    EXPECT_EQ(m_create.m_nSkillPointsLeft, 8);
    EXPECT_EQ(m_create.m_nTopSkill, 0);
    EXPECT_EQ(LabelText(6, SKILLS_POINTS), "8");
    // Row 3 is cross-class: its name carries the cost; row 4 the rogue may not raise: no number,
    // grey, plus off.
    EXPECT_NE(LabelText(6, SKILLS_FIRST_NAME + 3).find("(2)"), std::string::npos)
        << LabelText(6, SKILLS_FIRST_NAME + 3);
    EXPECT_EQ(LabelText(6, SKILLS_FIRST_NAME + 4).find('('), std::string::npos) << LabelText(6, SKILLS_FIRST_NAME + 4);
    EXPECT_EQ(Label(6, SKILLS_FIRST_NAME + 4)->m_font.m_rgbForeground, SKILLS_GREY);
    EXPECT_FALSE(Enabled(6, SKILLS_FIRST_PLUS + 2 * 4));
    EXPECT_FALSE(Enabled(6, 0));

    struct Action {
        const char* pszName;
        int nRow;
        BOOL bRaise;
        int nPointsAfter;
        int nRankAfter;
    };
    // A class skill takes four ranks at the first level, a cross-class skill two.
    const Action aActions[] = {
        {"class skill up", 0, TRUE, 7, 1},
        {"class skill up", 0, TRUE, 6, 2},
        {"class skill up", 0, TRUE, 5, 3},
        {"class skill up", 0, TRUE, 4, 4},
        {"at its limit", 0, TRUE, 4, 4},
        {"down from the limit refunds 1", 0, FALSE, 5, 3},
        {"cross-class up costs 2", 3, TRUE, 3, 1},
        {"second class skill", 1, TRUE, 2, 1},
        {"third class skill", 1, TRUE, 1, 2},
        {"cost 2 with 1 point left", 3, TRUE, 1, 1},
        {"not below the opening rank", 2, FALSE, 1, 0},
    };
    for (const Action& a : aActions) {
        SCOPED_TRACE(a.pszName);
        Step(6, SKILLS_FIRST_PLUS + 2 * (DWORD)a.nRow + (a.bRaise ? 0 : 1));
        EXPECT_EQ(m_create.m_nSkillPointsLeft, a.nPointsAfter);
        EXPECT_EQ(Sprite()->GetSkillRank((DWORD)a.nRow), a.nRankAfter);
    }
    EXPECT_FALSE(Enabled(6, SKILLS_FIRST_PLUS + 2 * 3));
    EXPECT_TRUE(Enabled(6, SKILLS_FIRST_PLUS + 2 * 3 + 1));
    EXPECT_EQ(Label(6, SKILLS_FIRST_RANK + 3)->m_font.m_rgbForeground, SKILLS_RAISED);
    // Lowered back to where it opened, the minus goes off again.
    Step(6, SKILLS_FIRST_PLUS + 2 * 3 + 1);
    EXPECT_EQ(m_create.m_nSkillPointsLeft, 3);
    EXPECT_FALSE(Enabled(6, SKILLS_FIRST_PLUS + 2 * 3 + 1));
}

TEST_F(CScreenCreateCharSkillsTest, StartingSkillRanksComeFromTheClassColumnAndOpenTheMinusOnlyAbove)
{
    Open(CSCREENCREATECHAR_POPUP_SKILLS, 2, SKILLS_FIGHTER);
    // -5 in the table is held at 0.
    EXPECT_EQ(Sprite()->GetSkillRank(2), 1);
    EXPECT_EQ(Sprite()->GetSkillRank(3), 0);
    EXPECT_FALSE(Enabled(6, SKILLS_FIRST_PLUS + 2 * 2 + 1));
    EXPECT_EQ(m_create.m_nTopSkill, 0);
}

TEST_F(CScreenCreateCharNoSkillsTest, ListsWithNothingToTakeOpenAtTheirLastPage)
{
    Open(CSCREENCREATECHAR_POPUP_SKILLS, 2, SKILLS_ROGUE);
    EXPECT_EQ(m_create.m_nTopSkill, 6);
    auto* pScroll = dynamic_cast<CUIControlScrollBar*>(Panel(6)->GetControl(104));
    ASSERT_NE(pScroll, nullptr);
    pScroll->OnScrollDown();
    EXPECT_EQ(m_create.m_nTopSkill, 6);
    pScroll->OnPageDown(4);
    EXPECT_EQ(m_create.m_nTopSkill, 6);
    pScroll->OnScrollUp();
    EXPECT_EQ(m_create.m_nTopSkill, 5);
    Open(CSCREENCREATECHAR_POPUP_FEATS, 2, SKILLS_ROGUE);
    EXPECT_EQ(m_create.m_nTopFeat, 65);
    for (int r = 0; r < CSCREENCREATECHAR_LIST_ROWS; ++r)
        EXPECT_FALSE(Enabled(55, SKILLS_FIRST_PLUS + 2 * (DWORD)r));
}

TEST_F(CScreenCreateCharSkillsTest, StartingFeatsTakeTheBestOfClassDeityAndRaceWithinTheFeatsLimit)
{
    struct Case {
        const char* pszName;
        BYTE nRace;
        BYTE nClass;
        DWORD dwKit;
        int nArmour;
    };
    const Case aCases[] = {
        {"fighter's class column", 4, SKILLS_FIGHTER, 0, 2},
        {"cleric of the second deity", 4, SKILLS_CLERIC, 0x10000, 1},
        {"cleric of the first deity", 4, SKILLS_CLERIC, 0x8000, 0},
        {"elf's race column, 9 held at 3", 2, SKILLS_ROGUE, 0, 3},
        {"rogue of another race", 4, SKILLS_ROGUE, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Open(CSCREENCREATECHAR_POPUP_FEATS, c.nRace, c.nClass, c.dwKit);
        EXPECT_EQ(Sprite()->GetFeatValue(SKILLS_ARMOUR), c.nArmour);
        // What the creature opened with cannot be lowered.
        Step(55, SKILLS_FIRST_PLUS + 2 * SKILLS_ARMOUR + 1);
        EXPECT_EQ(Sprite()->GetFeatValue(SKILLS_ARMOUR), c.nArmour);
    }
}

TEST_F(CScreenCreateCharSkillsTest, LoweringAFeatDropsTheFeatsThatStoodOnItOnePointPerRank)
{
    Open(CSCREENCREATECHAR_POPUP_FEATS, 4, SKILLS_FIGHTER);
    EXPECT_EQ(m_create.m_nFeatPointsLeft, 2);
    // Feats 0-2 need more than a first-level dwarf has: the list opens at armour proficiency.
    EXPECT_EQ(m_create.m_nTopFeat, 3);
    // Rows are the feats' numbers: the list at 40 shows power attack in row 7.
    m_create.ScrollFeats(40);
    const DWORD nPowerAttack = SKILLS_FIRST_PLUS + 2 * (SKILLS_POWER_ATTACK - 40);
    Step(55, nPowerAttack);
    ASSERT_EQ(Sprite()->GetFeatValue(SKILLS_POWER_ATTACK), 1);
    m_create.ScrollFeats(5);
    Step(55, SKILLS_FIRST_PLUS + 2 * (SKILLS_CLEAVE - 5));
    ASSERT_EQ(Sprite()->GetFeatValue(SKILLS_CLEAVE), 1);
    EXPECT_EQ(m_create.m_nFeatPointsLeft, 0);
    EXPECT_TRUE(Enabled(55, 0));
    // With no point left, a raise does nothing.
    Step(55, SKILLS_FIRST_PLUS + 2 * 0);
    EXPECT_EQ(Sprite()->GetFeatValue(5), 0);
    m_create.ScrollFeats(40);
    Step(55, nPowerAttack + 1);
    EXPECT_EQ(Sprite()->GetFeatValue(SKILLS_POWER_ATTACK), 0);
    EXPECT_EQ(Sprite()->GetFeatValue(SKILLS_CLEAVE), 0);
    EXPECT_EQ(m_create.m_nFeatPointsLeft, 2);
    EXPECT_FALSE(Enabled(55, 0));
}

TEST_F(CScreenCreateCharSkillsTest, AFeatTheCharacterOpenedWithIsNeitherLoweredNorRefunded)
{
    // The rogue opens with cleave though it lacks power attack: a power attack taken and given
    // back refunds its one point and leaves cleave.
    Open(CSCREENCREATECHAR_POPUP_FEATS, 4, SKILLS_ROGUE);
    ASSERT_EQ(Sprite()->GetFeatValue(SKILLS_CLEAVE), 1);
    const int nPoints = m_create.m_nFeatPointsLeft;
    m_create.ScrollFeats(40);
    const DWORD nPowerAttack = SKILLS_FIRST_PLUS + 2 * (SKILLS_POWER_ATTACK - 40);
    Step(55, nPowerAttack);
    ASSERT_EQ(Sprite()->GetFeatValue(SKILLS_POWER_ATTACK), 1);
    Step(55, nPowerAttack + 1);
    EXPECT_EQ(Sprite()->GetFeatValue(SKILLS_POWER_ATTACK), 0);
    EXPECT_EQ(Sprite()->GetFeatValue(SKILLS_CLEAVE), 1);
    EXPECT_EQ(m_create.m_nFeatPointsLeft, nPoints);
}

TEST_F(CScreenCreateCharSkillsTest, RankPipsShowTheFeatsLimitAndRank)
{
    Open(CSCREENCREATECHAR_POPUP_FEATS, 4, SKILLS_BARBARIAN);
    m_create.ScrollFeats(0);
    // Row 3 is armour proficiency (three ranks): one raised, pip 0 filled, 1-2 empty, 3-4 none.
    Step(55, SKILLS_FIRST_PLUS + 2 * SKILLS_ARMOUR);
    ASSERT_EQ(Sprite()->GetFeatValue(SKILLS_ARMOUR), 1);
    struct Case {
        const char* pszName;
        int nRow;
        int nPip;
        int nShown;
    };
    const Case aCases[] = {
        {"rank 1, pip 0", 3, 0, 1},
        {"rank 1, pip 1", 3, 1, 2},
        {"rank 1, pip 2", 3, 2, 2},
        {"past the limit, pip 3", 3, 3, 0},
        {"past the limit, pip 4", 3, 4, 0},
        // Cleave needs power attack: at rank 0 and not to be taken, it shows no pip.
        {"not selectable", (int)SKILLS_CLEAVE, 0, 0},
        // A one-rank feat that can be taken shows its one empty pip.
        {"selectable, one rank", 6, 0, 2},
        {"selectable, one rank, pip 1", 6, 1, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Pip p of row r is control 36 + 5 r + 4 - p.
        EXPECT_EQ(m_create.GetFeatPip(36 + 5 * (DWORD)c.nRow + 4 - (DWORD)c.nPip), c.nShown);
    }
}

TEST_F(CScreenCreateCharSkillsTest, HatedRaceOpensEmptyScrollsToItsLastRowsAndDisablesLaterSlots)
{
    Open(CSCREENCREATECHAR_POPUP_HATED_RACE, 2, SKILLS_RANGER);
    auto row = [this](int i) { return dynamic_cast<CUIControlButtonToggle*>(Panel(15)->GetControl(22 + (DWORD)i)); };
    for (int i = 0; i < CSCREENCREATECHAR_HATED_RACE_ROWS; ++i) {
        ASSERT_NE(row(i), nullptr);
        EXPECT_FALSE(row(i)->m_bSelected);
    }
    EXPECT_FALSE(Enabled(15, 11));
    auto* pScroll = dynamic_cast<CUIControlScrollBar*>(Panel(15)->GetControl(1));
    ASSERT_NE(pScroll, nullptr);
    pScroll->OnPageDown(0);
    EXPECT_EQ(m_create.m_nHatedRaceTop, 5);
    pScroll->OnScrollDown();
    EXPECT_EQ(m_create.m_nHatedRaceTop, 5);
    const BYTE* pChoices = m_create.GetHatedRaceChoices();
    for (int i = 0; i < CSCREENCREATECHAR_HATED_RACE_ROWS; ++i)
        EXPECT_EQ(Text(row(i)->m_sText), Text(FetchString(CScreenCreateChar::GetHatedRaceNameRef(pChoices[5 + i]))));
    // Candidate 15 stands in a later slot (an imported ranger's): its row is off.
    Sprite()->m_baseStats.GetHatedRaces()[3] = pChoices[15];
    row(0)->OnLButtonClick(0, 0);
    EXPECT_EQ(Sprite()->m_baseStats.GetHatedRaces()[0], pChoices[5]);
    EXPECT_TRUE(row(0)->m_bSelected);
    EXPECT_FALSE(row(10)->m_bEnabled);
    EXPECT_TRUE(row(9)->m_bEnabled);
    EXPECT_TRUE(Enabled(15, 11));
}

TEST(CScreenCreateChar, ThumbOnATrackOfNoLengthLeavesTheTopRow)
{
    struct Case {
        const char* pszName;
        int nOffset, nTrack, nRows, nCurrent, nTop;
    };
    const Case aCases[] = {
        {"no track", 40, 0, 75, 12, 12}, {"negative track", 40, -3, 16, 4, 4}, {"top", 0, 100, 75, 12, 0},
        {"middle", 50, 100, 16, 0, 8},   {"bottom", 100, 100, 5, 0, 5},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CScreenCreateChar::GetTopFromThumb(c.nOffset, c.nTrack, c.nRows, c.nCurrent), c.nTop);
    }
}

TEST(CScreenCreateChar, RaceIndexOfEachRaceAndSubrace)
{
    struct Case {
        BYTE nRace, nSubRace;
        int nIndex;
    };
    const Case aCases[] = {{1, 0, 0}, {1, 2, 2}, {2, 1, 4},  {3, 0, 14}, {3, 2, 14},
                           {4, 2, 8}, {5, 0, 9}, {6, 1, 13}, {7, 1, 15}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nRace) + "/" + std::to_string(c.nSubRace));
        EXPECT_EQ(CScreenCreateChar::GetRaceIndex(c.nRace, c.nSubRace), c.nIndex);
    }
}
