// The world screen's action-bar buttons: their presses reach the game's action bar by slot, and a slot the
// bar does not draw shows the control's own cell.
#include <gtest/gtest.h>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButtonActionBar.h"
#include "support/GameControlRows.h"
#include "support/UIFixture.h"

namespace {

// Counts the draws of its own cell.
class CCountingActionBar : public CUIControlButtonActionBar {
public:
    using CUIControlButtonActionBar::CUIControlButtonActionBar;
    BOOL Draw(const RECT& rClip) override
    {
        ++m_nOwnDraws;
        return TRUE;
    }
    int m_nOwnDraws = 0;
};

} // namespace

TEST(CUIControlButtonActionBar, PressesReachTheBarBySlotAndUndrawnSlotsShowTheirOwnCell)
{
    CTestApplication app;
    CTarsenSarnic& tarsen = static_cast<CTarsenSarnic&>(app.App());
    AddGameAndCursor(tarsen);
    CUIManager manager;
    UI_PANEL_INFO info{};
    info.nId = 1;
    CUIPanel panel(&manager, &info);
    struct Case {
        const char* pszName;
        DWORD nControl;
        int nSlot;
    };
    const Case aCases[] = {{"first", 6, 0}, {"last", 17, 11}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUIRecord record("button " + std::to_string(c.nControl) + " 0 0 40 40 GUIBUTT 0 0 1 2");
        CCountingActionBar button(&panel, record.Info());
        EXPECT_EQ(button.GetSlot(), c.nSlot);
        COrvButtonArray& bar = tarsen.GetObjectGame()->m_cButtonArray;
        // Without a selection the clicks reach a bar that has no leader to act on: nothing changes.
        button.OnLButtonClick(1, 1);
        button.OnRButtonClick(1, 1);
        EXPECT_EQ(bar.m_nState, COrvButtonArray::STATE_NONE);
        EXPECT_EQ(bar.m_nPressedType, CORVBUTTONARRAY_BUTTON_NONE);
        // The bar draws nothing yet: the control's own cell, once per pending redraw.
        button.m_rClip = RECT{0, 0, 800, 600};
        button.Invalidate();
        const WORD nPending = button.m_nRenderCount;
        ASSERT_GT(nPending, 0);
        EXPECT_TRUE(button.Render(FALSE));
        EXPECT_EQ(button.m_nOwnDraws, 1);
        EXPECT_EQ(button.m_nRenderCount, nPending - 1);
        // A greyed slot draws greyed.
        bar.m_aButtons[c.nSlot].m_bDisabled = TRUE;
        EXPECT_TRUE(button.Render(TRUE));
        EXPECT_TRUE(button.m_bGrey);
        bar.m_aButtons[c.nSlot].m_bDisabled = FALSE;
    }
}
