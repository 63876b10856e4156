// The control base: tooltip timing over the hover passes, and the redraw pattern.
#include <gtest/gtest.h>

#include "Tarsen/ui/CUIControlButton.h"
#include "support/GameControlRows.h"
#include "support/UIFixture.h"

namespace {

// Counts the tooltips it shows.
class CToolTipControl : public CRecordingControl {
public:
    using CRecordingControl::CRecordingControl;
    // The count goes up on each call and the base version still runs, so the cursor state and the
    // tooltip owner checked by the tests change as in a real showing.
    void ShowToolTip() override
    {
        ++m_nShown;
        CRecordingControl::ShowToolTip();
    }
    int m_nShown = 0;
};

class CToolTipButton : public CUIControlButton {
public:
    using CUIControlButton::CUIControlButton;
    void PlayPressSound(const CResRef&) override {}
    void ShowToolTip() override
    {
        ++m_nShown;
        CUIControlButton::ShowToolTip();
    }
    int m_nShown = 0;
};

class CUIControlBaseTest : public CUIFolderTest {
protected:
    // The panel file has to be written before LoadKey and Load, and the rows in m_rows must
    // already be in place by then, or the casts to the counting classes would give null. As a
    // member, m_rows is built before SetUp runs.
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        // The three controls are 20 by 20 and stand apart: (5, 5) hits control 0, (105, 105) hits
        // button 4, and (150, 150) hits none of them.
        Write("CONTROLS.SNU", PanelFileBytes("panel 0 0 0 200 200\ncontrol 0 0 0 20 20 0\ncontrol 2 50 50 20 20 0\n"
                                             "button 4 100 100 20 20 B 0 0 1 2\n"));
        LoadKey();
        m_manager.Load(nullptr, CResRef("CONTROLS"), FALSE);
        ASSERT_TRUE(m_manager.m_bLoaded);
        m_pFirst = dynamic_cast<CToolTipControl*>(m_manager.GetPanel(0)->GetControl(0));
        m_pSecond = dynamic_cast<CToolTipControl*>(m_manager.GetPanel(0)->GetControl(2));
        m_pButton = dynamic_cast<CToolTipButton*>(m_manager.GetPanel(0)->GetControl(4));
        ASSERT_TRUE(m_pFirst != nullptr && m_pSecond != nullptr && m_pButton != nullptr);
        m_pFirst->SetToolTip(1, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
        m_pButton->SetToolTip(1, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
        // The delay is counted in hover passes: with 30, a fresh rest shows the tooltip on pass
        // 31.
        Game().m_cOptions.m_nTooltips = 30;
    }
    void Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            m_manager.UpdateHover();
    }

    // Ids 0 to 3 become recording controls and id 4 the button. The rows are declared before the
    // manager, so they are destroyed after it.
    CGameControlRowsScope m_rows{{{"CONTROLS", 0, 0, 0, 3, &BuildGameControl<CToolTipControl>},
                                  {"CONTROLS", 0, 0, 4, 4, &BuildGameControl<CToolTipButton>}}};
    CUIManager m_manager;
    CToolTipControl* m_pFirst = nullptr;
    CToolTipControl* m_pSecond = nullptr;
    CToolTipButton* m_pButton = nullptr;
};

TEST_F(CUIControlBaseTest, ShowsATooltipOnceThePointerRestedForTheDelay)
{
    SetPointer(5, 5);
    Passes(30);
    EXPECT_EQ(m_pFirst->m_nShown, 0);
    Passes(1);
    EXPECT_EQ(m_pFirst->m_nShown, 1);
    EXPECT_EQ(Game().m_nCursorState, CUICONTROL_CURSOR_TOOLTIP);
    EXPECT_EQ(GameApp(m_app).m_pCursor->GetToolTipOwner(), m_pFirst);
    Passes(10); // shown while the cursor stays in its tooltip state
    EXPECT_EQ(m_pFirst->m_nShown, 1);

    // (6, 6) is still inside control 0, so it is the move itself, not leaving the control, that
    // hides the tooltip.
    m_manager.OnMouseMove(POINT{6, 6}); // a move takes it down and starts the count again
    EXPECT_EQ(Game().m_nCursorState, CUICONTROL_CURSOR_NORMAL);
    EXPECT_FALSE(m_pFirst->m_bToolTipShown);
    EXPECT_EQ(GameApp(m_app).m_pCursor->GetToolTipOwner(), nullptr);
    Passes(30);
    EXPECT_EQ(m_pFirst->m_nShown, 1);
    Passes(1);
    EXPECT_EQ(m_pFirst->m_nShown, 2);
}

TEST_F(CUIControlBaseTest, AForcedTooltipShowsWithTooltipsOff)
{
    Game().m_cOptions.m_nTooltips = CUICONTROL_TOOLTIPS_OFF;
    SetPointer(5, 5);
    Passes(100);
    EXPECT_EQ(m_pFirst->m_nShown, 0);
    // Forcing skips both the option and the delay: one pass is enough where 100 passes showed
    // nothing.
    m_manager.ForceToolTip();
    Passes(1);
    EXPECT_EQ(m_pFirst->m_nShown, 1);
    // A tooltip of -1 shows nothing and clears the hot keys.
    m_pSecond->SetToolTipHotKey(3, 4, "K");
    // The key set just before must go although the other two arguments are not -1.
    m_pSecond->SetToolTip(CUICONTROL_NO_STRREF, 1, 1);
    EXPECT_EQ(m_pSecond->m_nKeyMap1, CUICONTROL_NO_KEY);
    EXPECT_TRUE(m_pSecond->m_sHotKey.IsEmpty());
}

TEST_F(CUIControlBaseTest, APressLocksHoverUntilThePointerLeaves)
{
    SetPointer(105, 105);
    m_manager.OnLButtonDown(POINT{105, 105});
    m_manager.OnLButtonUp(POINT{105, 105});
    // 50 passes are well past the delay of 30, so only the lock left by the press can keep the
    // count at 0.
    Passes(50);
    EXPECT_EQ(m_pButton->m_nShown, 0);
    SetPointer(150, 150); // off the button: hover unlocks
    // The lock is lifted by a hover pass that finds the pointer elsewhere; setting the pointer
    // alone does not do it.
    Passes(1);
    EXPECT_TRUE(m_manager.m_bHoverUnlocked);
    SetPointer(105, 105);
    Passes(30);
    EXPECT_EQ(m_pButton->m_nShown, 1);
}

TEST_F(CUIControlBaseTest, AnInvalidatedControlIsRedrawnForTheRenderCount)
{
    for (BYTE nCount : {1, 2}) {
        SCOPED_TRACE(nCount);
        m_app.App().SetRenderCount(nCount);
        m_pFirst->m_nDraws = m_pSecond->m_nDraws = 0;
        m_pFirst->Invalidate();
        // Four renders are more than the largest count of 2, so a control that kept redrawing
        // would show up as a count too high.
        for (int i = 0; i < 4; ++i)
            m_manager.Render();
        EXPECT_EQ(m_pFirst->m_nDraws, nCount);
        EXPECT_EQ(m_pSecond->m_nDraws, 0);
    }
    // Neither active nor drawn while inactive: no redraw is asked for.
    m_pFirst->SetActive(0);
    // The four renders of the last round used up the earlier redraws, so a pending one here could
    // not be left over from them.
    m_pFirst->Invalidate();
    EXPECT_FALSE(m_pFirst->NeedsRender());
}

} // namespace
