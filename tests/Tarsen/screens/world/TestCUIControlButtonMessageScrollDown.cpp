// The line-scroll buttons of the world screen's message panel 4 (the up button beside the
// down one): one line at the press, continuous from the 20th hover tick, stopped at release.
#include <gtest/gtest.h>

#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/world/CUIControlButtonMessageScrollDown.h"
#include "Tarsen/screens/world/CUIControlButtonMessageScrollUp.h"
#include "Tarsen/screens/world/CUIControlButtonWorldMessageInert.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/MessageWindow.h"
#include "support/WorldScreenFixture.h"

namespace {

constexpr int SCROLL_ENTRIES = 40;

// The button's press, hover and release, whatever its direction.
struct CScrollButton {
    CUIControlButton* pButton;
    WORD* pnRepeat;
    BYTE* pbKeepScrolling;
};

} // namespace

TEST(CUIControlButtonMessageScrollDown, AHeldButtonScrollsOneLineThenOnFromTheTwentiethTick)
{
    struct Case {
        const char* pszName;
        DWORD nButton;
        int nDirection; // +1 down, -1 up
    };
    const Case aCases[] = {{"down", 1, 1}, {"up", 0, -1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        AddMessageWindowFont(world);
        CWorldScreenFixture fixture(world);
        CUIPanel* pPanel = fixture.m_screen.m_cUIManager.GetPanel(4);
        ASSERT_NE(pPanel, nullptr);
        pPanel->SetEnabled(TRUE);
        CUIControlTextDisplay* pLog = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(3));
        ASSERT_NE(pLog, nullptr);
        for (int i = 0; i < SCROLL_ENTRIES; ++i)
            pLog->DisplayString("", "line", 0xFF, 0xFF, -1, FALSE, TRUE);
        pLog->SetTopString(pLog->GetItemPosAt(SCROLL_ENTRIES / 2));
        const LONG nTop = pLog->GetTopLine();
        CScrollButton button{};
        BYTE* pbKeep = c.nDirection > 0 ? &pLog->m_bKeepScrollingDown : &pLog->m_bKeepScrollingUp;
        if (auto* pDown = dynamic_cast<CUIControlButtonMessageScrollDown*>(pPanel->GetControl(c.nButton)))
            button = {pDown, &pDown->m_nRepeatCount, pbKeep};
        else if (auto* pUp = dynamic_cast<CUIControlButtonMessageScrollUp*>(pPanel->GetControl(c.nButton)))
            button = {pUp, &pUp->m_nRepeatCount, pbKeep};
        ASSERT_NE(button.pButton, nullptr);
        const LONG x = button.pButton->m_nX + 1, y = button.pButton->m_nY + 1;

        // The press asks for one line, which the display scrolls in over its hover passes.
        EXPECT_TRUE(button.pButton->OnLButtonDown(x, y));
        EXPECT_EQ(*button.pnRepeat, 1);
        for (int i = 0; i < 30; ++i)
            pLog->OnMouseHover(TRUE);
        EXPECT_EQ(pLog->GetTopLine(), nTop + c.nDirection);
        // Held: the count climbs while the pointer stays on the button, pauses off it.
        for (int i = 0; i < 18; ++i)
            button.pButton->OnMouseHover(TRUE);
        button.pButton->OnMouseHover(FALSE);
        EXPECT_EQ(*button.pnRepeat, 19);
        button.pButton->OnMouseHover(TRUE);
        EXPECT_EQ(*button.pnRepeat, 20);
        EXPECT_EQ(*button.pbKeepScrolling, 0);
        // From then on every tick asks again, so the display keeps scrolling.
        button.pButton->OnMouseHover(TRUE);
        button.pButton->OnMouseHover(TRUE);
        EXPECT_EQ(*button.pbKeepScrolling, 1);
        for (int i = 0; i < 30; ++i) {
            button.pButton->OnMouseHover(TRUE);
            pLog->OnMouseHover(TRUE);
        }
        EXPECT_GT((pLog->GetTopLine() - nTop) * c.nDirection, 2);
        // The release stops it.
        button.pButton->OnLButtonUp(x, y);
        EXPECT_EQ(*button.pnRepeat, 0);
        EXPECT_EQ(*button.pbKeepScrolling, 0);
        for (int i = 0; i < 30; ++i)
            pLog->OnMouseHover(TRUE);
        const LONG nStopped = pLog->GetTopLine();
        for (int i = 0; i < 30; ++i) {
            button.pButton->OnMouseHover(TRUE);
            pLog->OnMouseHover(TRUE);
        }
        EXPECT_EQ(pLog->GetTopLine(), nStopped);
    }
}

TEST(CUIControlButtonMessageScrollDown, TheInertButtonNeverActs)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CUIPanel* pPanel = fixture.m_screen.m_cUIManager.GetPanel(4);
    ASSERT_NE(pPanel, nullptr);
    pPanel->SetEnabled(TRUE);
    auto* pInert = dynamic_cast<CUIControlButtonWorldMessageInert*>(pPanel->GetControl(2));
    ASSERT_NE(pInert, nullptr);
    EXPECT_TRUE(pInert->OnLButtonDown(pInert->m_nX + 1, pInert->m_nY + 1));
    EXPECT_TRUE(pInert->m_bPressed);
    pInert->OnLButtonUp(pInert->m_nX + 1, pInert->m_nY + 1);
    EXPECT_TRUE(pInert->m_bPressed); // the release does not even restore the frame
}
