// The dialogue's continue button: a second click within 600 ms does not advance again, and
// the button goes inactive after either click.
#include <gtest/gtest.h>

#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/world/CUIControlButtonWorldDialogContinue.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/MessageWindow.h"
#include "support/WorldScreenFixture.h"

TEST(CUIControlButtonWorldDialogContinue, TwoQuickClicksAdvanceOnce)
{
    CTestWorld world;
    AddMessageWindowFont(world);
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    auto* pButton = dynamic_cast<CUIControlButtonWorldDialogContinue*>(
        screen.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTINUE)->GetControl(0));
    ASSERT_NE(pButton, nullptr);
    screen.m_nContinueReply = 3;
    for (int nClick = 1; nClick <= 2; ++nClick) {
        SCOPED_TRACE(nClick);
        screen.m_cDialog.m_nChosenReply = CGAMEDIALOG_REPLY_NONE;
        pButton->SetActive(TRUE);
        pButton->OnLButtonClick(0, 0);
        EXPECT_EQ(screen.m_cDialog.m_nChosenReply, nClick == 1 ? 3 : CGAMEDIALOG_REPLY_NONE);
        EXPECT_FALSE(pButton->m_bActive);
    }
    // Once the guard is over the click counts again.
    screen.m_nLastPauseRequestTime -= CUICONTROLBUTTONWORLDDIALOGCONTINUE_GUARD_MS + 1;
    pButton->OnLButtonClick(0, 0);
    EXPECT_EQ(screen.m_cDialog.m_nChosenReply, 3);
}
