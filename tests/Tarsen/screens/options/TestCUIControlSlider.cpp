// The slider: track clicks to the nearest position, drags that clamp at both ends, and the
// final change reported only when the value moved.
#include <gtest/gtest.h>

#include "Tarsen/screens/options/CUIControlSlider.h"
#include "support/GameControlRows.h"
#include "support/UIFixture.h"

namespace {

// Counts the changes it reports.
class CCountingSlider : public CUIControlSlider {
public:
    using CUIControlSlider::CUIControlSlider;
    void OnThumbChange() override { ++m_nChanges; }
    void OnThumbFinalChange() override { ++m_nFinalChanges; }
    int m_nChanges = 0;
    int m_nFinalChanges = 0;
};

// Slider 0 at (100, 40): a 10 x 20 knob, step 10, 5 positions, the track 0..100 wide, so the
// knob at value v is hit from 10v - 5 to 10v + 15 (its frame and the margin of 5). Slider 1
// claims a step of 0 and no positions.
const char* const SLIDER_PANELS = R"(
panel 0 0 0 400 200
slider 0 100 40 100 20 - KNOB 0 0 1 0 0 10 5 0 20 0 100
slider 1 100 100 100 20 - KNOB 0 0 1 0 0 0 0 0 20 0 100
)";

class CUIControlSliderTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        Write("KNOB.BAM", SolidCell(1, 3, 10, 20, 0, 0, {0xFFFFFF, 0x808080, 0x404040}));
        Write("SLIDERS.SNU", PanelFileBytes(SLIDER_PANELS));
        LoadKey();
        m_manager.Load(nullptr, CResRef("SLIDERS"), FALSE);
        ASSERT_TRUE(m_manager.m_bLoaded);
        m_pSlider = dynamic_cast<CCountingSlider*>(m_manager.GetPanel(0)->GetControl(0));
        ASSERT_NE(m_pSlider, nullptr);
    }
    // Positions relative to the slider.
    void Press(LONG lx) { m_manager.OnLButtonDown(POINT{100 + lx, 50}); }
    void Move(LONG lx) { m_manager.OnMouseMove(POINT{100 + lx, 50}); }
    void Release(LONG lx) { m_manager.OnLButtonUp(POINT{100 + lx, 50}); }

    CGameControlRowsScope m_rows{{{"SLIDERS", 0, 0, 0, 1, &BuildGameControl<CCountingSlider>}}};
    CUIManager m_manager;
    CCountingSlider* m_pSlider = nullptr;
};

TEST_F(CUIControlSliderTest, ATrackClickTakesTheNearestPosition)
{
    struct Case {
        const char* pszName;
        WORD nFrom;
        LONG lx;
        WORD nValue;
        int nReports; // each of the two changes
    };
    const Case aCases[] = {
        {"under half a step rounds down", 4, 14, 1, 1},
        {"half a step rounds up", 4, 15, 2, 1},
        {"the track's left edge", 4, 0, 0, 1},
        {"past the last position: the last", 2, 95, 4, 1},
        {"past the end while at the last: nothing reported", 4, 95, 4, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_pSlider->m_nValue = c.nFrom;
        m_pSlider->m_nChanges = m_pSlider->m_nFinalChanges = 0;
        Press(c.lx);
        EXPECT_FALSE(m_pSlider->m_bGrabbed);
        EXPECT_EQ(m_pSlider->m_nValue, c.nValue);
        EXPECT_EQ(m_pSlider->m_nChanges, c.nReports);
        EXPECT_EQ(m_pSlider->m_nFinalChanges, c.nReports);
        Release(c.lx);
    }
}

TEST_F(CUIControlSliderTest, DragsClampAtBothEndsAndReportTheEndOnce)
{
    Press(5); // on the knob at 0
    ASSERT_TRUE(m_pSlider->m_bGrabbed);
    EXPECT_EQ(m_manager.m_pCapture, m_pSlider);
    Move(37);
    EXPECT_EQ(m_pSlider->m_nValue, 4);
    Move(150); // past the track's right edge
    EXPECT_EQ(m_pSlider->m_nValue, 4);
    Move(-50); // past the left edge
    EXPECT_EQ(m_pSlider->m_nValue, 0);
    Move(22);
    EXPECT_EQ(m_pSlider->m_nValue, 2);
    EXPECT_EQ(m_pSlider->m_nChanges, 3);
    EXPECT_EQ(m_pSlider->m_nFinalChanges, 0);
    Release(22);
    EXPECT_FALSE(m_pSlider->m_bGrabbed);
    EXPECT_EQ(m_pSlider->m_nFinalChanges, 1);

    // Grabbed and let go without a move: no final change.
    Press(25);
    ASSERT_TRUE(m_pSlider->m_bGrabbed);
    Release(25);
    EXPECT_EQ(m_pSlider->m_nValue, 2);
    EXPECT_EQ(m_pSlider->m_nFinalChanges, 1);

    // Disabled: presses go through untaken.
    m_pSlider->m_bEnabled = 0;
    Press(45);
    EXPECT_EQ(m_pSlider->m_nValue, 2);
    EXPECT_EQ(m_manager.m_pCapture, nullptr);
}

TEST_F(CUIControlSliderTest, AStepAndACountOf0CountAs1)
{
    auto* pSlider = dynamic_cast<CCountingSlider*>(m_manager.GetPanel(0)->GetControl(1));
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(pSlider->m_nStep, 1);
    EXPECT_EQ(pSlider->m_nPositions, 1);
    m_manager.OnLButtonDown(POINT{190, 110});
    EXPECT_EQ(pSlider->m_nValue, 0);
    EXPECT_EQ(pSlider->m_nFinalChanges, 0);
}

} // namespace
