// The animation viewer: its table of 289 rows, the steps through it from a fresh game, the
// armour levels, nothing without a selection, and the leader's footprint on the search map
// with the new animation's personal space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "support/ConsoleWorld.h"

namespace {

// A console world with the two things these tests need: the first party member, looked up anew on
// each call, and a key press that returns the text it wrote to the message window.
struct CViewerWorld : CConsoleWorld {
    CGameSprite& Leader() { return *world.Creature(aMembers[0]); }
    // The message window's lines the command added.
    std::vector<std::string> Press(char cCommand)
    {
        CUIControlTextDisplay& log = pFixture->Log();
        // Emptied first: a full window drops its oldest line as each new one comes.
        log.RemoveAll();
        const int nBefore = 0;
        world.Game().AnimationViewerCommand(cCommand);
        std::vector<std::string> asLines;
        // Only the text of each line is kept; the label is read because GetItemText delivers both.
        for (int i = nBefore; i < log.GetItemCount(); ++i) {
            CString sLabel, sText;
            log.GetItemText(i, sLabel, sText);
            asLines.push_back(sText.GetString());
        }
        return asLines;
    }
};

std::vector<std::string> One(const char* pszLine)
{
    return std::vector<std::string>{pszLine};
}

} // namespace

TEST(COrvGame_AnimationViewer, TableHoldsItsRowsAndTwiceUsedIds)
{
    struct Case {
        int nRow;
        WORD nId;
        const char* pszName;
    };
    // An id does not identify a row. Rows 117 and 118 agree in id and name, and rows 195 and 251
    // share 0xEC0B under different names, so the viewer has to remember the row number. Rows
    // outside 0 to 288 give id 0 and an empty name, not a read beyond the table.
    const Case aCases[] = {
        {0, 0x2300, "DEATH_KNIGHT"},  {23, 0x6005, "CLERIC MALE HALFORC"}, {117, 0xE000, "BEETLE"},
        {118, 0xE000, "BEETLE"},      {195, 0xEC0B, "DRAGON_WHITE"},       {251, 0xEC0B, "DRAGON_WHITE_BABY"},
        {288, 0xE8B9, "YUAN_TI_HALF"}, {289, 0, ""},                        {-1, 0, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nRow);
        EXPECT_EQ(COrvGame::GetAnimationViewerId(c.nRow), c.nId);
        EXPECT_EQ(std::string(COrvGame::GetAnimationViewerName(c.nRow)), c.pszName);
    }
}

TEST(COrvGame_AnimationViewer, StepsThroughTheRowsFromAFreshGame)
{
    {
        SCOPED_TRACE("7 from fresh, 290 times");
        CViewerWorld w;
        EXPECT_EQ(w.Press('7'), One("DEATH_KNIGHT"));
        // One press came before the loop and 288 follow in it (i from 2 to 289). Starting from row
        // -1, that makes 289 presses and ends on row 288, the last; the next press wraps to row 0.
        for (int i = 2; i < CORVGAME_ANIMATION_VIEWER_ROWS + 1; ++i)
            w.Press('7');
        EXPECT_EQ(w.world.Game().m_anAnimationViewer[CORVGAME_ANIMATION_VIEWER_ROW], 288);
        EXPECT_EQ(w.Press('7'), One("DEATH_KNIGHT")) << "the 290th press";
        w.world.ExpectNoHolds();
    }
    {
        SCOPED_TRACE("6 from fresh");
        CViewerWorld w;
        // Going back from the fresh value -1 must lead to the last row, 288, and not to -2. The
        // second press then reaches row 287.
        EXPECT_EQ(w.Press('6'), One("YUAN_TI_HALF"));
        EXPECT_EQ(w.Press('6'), One("WILL_O_WISP"));
        ASSERT_NE(w.Leader().m_animation, nullptr);
        EXPECT_EQ(w.Leader().m_animation->m_id, 0xEF91);
    }
}

TEST(COrvGame_AnimationViewer, ArmourLevelsWrapAndNothingHappensWithoutSelection)
{
    CViewerWorld w;
    // A fresh game counts as level 1, so the first press already shows 2. The level is kept
    // between presses and returns from 4 to 1.
    for (const char* pszLevel : {"Armor Level 2", "Armor Level 3", "Armor Level 4", "Armor Level 1"})
        EXPECT_EQ(w.Press('1'), One(pszLevel));
    // From here nobody is selected. Each command must then leave no message, keep the same
    // animation object and not move the row. The row is still -1, which also shows that the four
    // armour presses did not touch it.
    w.world.Game().GetGroup()->RemoveAll();
    const CGameAnimationType* pBefore = w.Leader().m_animation.get();
    for (char cCommand : {'1', '6', '7'})
        EXPECT_TRUE(w.Press(cCommand).empty()) << cCommand;
    EXPECT_EQ(w.Leader().m_animation.get(), pBefore);
    EXPECT_EQ(w.world.Game().m_anAnimationViewer[CORVGAME_ANIMATION_VIEWER_ROW], -1);
}

TEST(COrvGame_AnimationViewer, TheLeaderStandsOnTheSearchMapWithTheNewPersonalSpace)
{
    CViewerWorld w;
    // Steps in both directions, so that the footprint is checked after several changes of
    // animation and not just the first.
    for (char cCommand : {'7', '6', '6'}) {
        SCOPED_TRACE(cCommand);
        w.Press(cCommand);
        CGameSprite& leader = w.Leader();
        ASSERT_NE(leader.m_animation, nullptr);
        // The sprite keeps its own copy of the personal space. It has to be renewed with each
        // animation, or the search map would be marked for the size of the previous one.
        EXPECT_EQ(leader.m_nPersonalSpace, leader.m_animation->GetPersonalSpace());
        EXPECT_EQ(leader.m_bFootprintMarked, 1);
    }
    w.world.ExpectNoHolds();
}
