// The invisible help areas: they act on the press alone and never change their look.
#include <gtest/gtest.h>

#include "Tarsen/screens/multiplayer/CUIControlButtonHotArea.h"
#include "support/GameControlRows.h"
#include "support/UIFixture.h"

namespace {

// OnPress is replaced without a call to the base version, so a press does nothing here but raise
// the counter.
class CCountingHotArea : public CUIControlButtonHotArea {
public:
    using CUIControlButtonHotArea::CUIControlButtonHotArea;
    void OnPress(LONG x, LONG y) override { ++m_nPresses; }
    int m_nPresses = 0;
};

class CUIControlButtonHotAreaTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        // The tests' point 20,20 falls inside this button, while 300,90 and 390,90 are on the
        // panel but outside it.
        Write("HOTAREAS.SNU", PanelFileBytes("panel 0 0 0 400 100\nbutton 0 10 10 50 30 HOTART 0 0 1 2\n"));
        LoadKey();
        m_manager.Load(nullptr, CResRef("HOTAREAS"), FALSE);
        ASSERT_TRUE(m_manager.m_bLoaded);
        m_pArea = dynamic_cast<CCountingHotArea*>(m_manager.GetPanel(0)->GetControl(0));
        ASSERT_NE(m_pArea, nullptr);
    }

    // Declared before the manager, so the row that builds control 0 as the counting class is there
    // before the manager exists and goes away after it.
    CGameControlRowsScope m_rows{{{"HOTAREAS", 0, 0, 0, 0, &BuildGameControl<CCountingHotArea>}}};
    CUIManager m_manager;
    CCountingHotArea* m_pArea = nullptr;
};

} // namespace

TEST_F(CUIControlButtonHotAreaTest, ActsOnThePressAloneAndNeverChangesItsLook)
{
    // Zeroed so that the last count covers just the press and the two releases.
    m_pArea->m_nRenderCount = 0;
    EXPECT_TRUE(m_pArea->OnLButtonDown(20, 20));
    EXPECT_EQ(m_pArea->m_nPresses, 1);
    // Released outside, and inside, nothing more happens.
    m_pArea->OnLButtonUp(300, 90);
    m_pArea->OnLButtonUp(20, 20);
    EXPECT_EQ(m_pArea->m_nPresses, 1);
    EXPECT_FALSE(m_pArea->m_bPressed);
    EXPECT_EQ(m_pArea->m_cCell.m_nCurrentFrame, 0);
    EXPECT_EQ(m_pArea->m_nRenderCount, 0);
    // A clip of the whole screen, so that Render's FALSE can't come from an empty clip.
    m_pArea->m_rClip = RECT{0, 0, 800, 600};
    EXPECT_FALSE(m_pArea->Render(TRUE));
    // Through the manager: the press reaches it, the release elsewhere changes nothing.
    m_manager.OnLButtonDown(POINT{20, 20});
    m_manager.OnLButtonUp(POINT{390, 90});
    // The count carries on from the direct press: 1 + 1 = 2.
    EXPECT_EQ(m_pArea->m_nPresses, 2);
}

TEST_F(CUIControlButtonHotAreaTest, IgnoresPressesWhileInactive)
{
    m_pArea->SetActive(0);
    EXPECT_FALSE(m_pArea->OnLButtonDown(20, 20));
    m_manager.OnLButtonDown(POINT{20, 20});
    EXPECT_EQ(m_pArea->m_nPresses, 0);
}
