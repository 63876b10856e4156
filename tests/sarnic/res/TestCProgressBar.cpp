/*
 * Checks the arithmetic and the bounds of the progress bar without drawing anything. Work added
 * later must not move the visible fraction, player values are kept for a fixed range of slots, and
 * adding work to a bar without a target ends the process.
 */
#include <gtest/gtest.h>

#include "sarnic/res/CProgressBar.h"

TEST(CProgressBar, AddedWorkKeepsTheVisibleFraction)
{
    struct Case {
        const char* pszName;
        DWORD nDone, nTarget, nAdded;
        DWORD nDoneAfter, nTargetAfter;
    };
    // In the first case 50 of 100 units remain and 50 are added, so 100 remain. The bar must stay
    // half full, which makes the target 200 and the done count 100. A full bar has no remainder to
    // scale by, so both values become the old target plus the added work.
    const Case aCases[] = {
        {"half full stays half full", 50, 100, 50, 100, 200},
        {"full stays full", 100, 100, 40, 140, 140},
        {"empty stays empty", 0, 100, 100, 0, 200},
        {"past the end counts as full", 120, 100, 10, 110, 110},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CProgressBar bar;
        bar.m_nActionDone = c.nDone;
        bar.m_nActionTarget = c.nTarget;
        bar.AddActionTarget(c.nAdded);
        EXPECT_EQ(bar.m_nActionDone, c.nDoneAfter);
        EXPECT_EQ(bar.m_nActionTarget, c.nTargetAfter);
    }
}

TEST(CProgressBar, DropsPlayerSlotsOutOfRange)
{
    CProgressBar bar;
    EXPECT_EQ(bar.m_nProgressState, CPROGRESSBAR_STATE_RESET);
    // Slots run from 0 to 5, so 6 is the first one past the end. Setters ignore such a slot and
    // getters answer 0.
    for (int nSlot : {-1, 6, 1000}) {
        SCOPED_TRACE(nSlot);
        bar.SetPlayerDone(nSlot, 5);
        bar.SetPlayerTarget(nSlot, 5);
        bar.SetPlayerFlag(nSlot, 1);
        bar.SetPlayerValue(nSlot, 5);
        EXPECT_EQ(bar.GetPlayerDone(nSlot), 0);
        EXPECT_EQ(bar.GetPlayerTarget(nSlot), 0);
        EXPECT_EQ(bar.GetPlayerFlag(nSlot), 0);
        EXPECT_EQ(bar.GetPlayerValue(nSlot), 0);
    }
    bar.SetPlayerDone(5, 7);
    bar.SetPlayerTarget(0, 9);
    EXPECT_EQ(bar.GetPlayerDone(5), 7);
    EXPECT_EQ(bar.GetPlayerTarget(0), 9);
    bar.Reset();
    EXPECT_EQ(bar.GetPlayerDone(5), 0);
}

TEST(CProgressBarDeathTest, AddingToAnEmptyTargetIsOurBug)
{
    // In this style the child process runs the test binary anew instead of continuing from a fork,
    // which is the dependable way when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CProgressBar bar;
    EXPECT_DEATH(bar.AddActionTarget(10), "CProgressBar at line number");
}
