// Labels: how many lines they hold and show, and the record colours they answer to.
#include <gtest/gtest.h>

#include "Tarsen/ui/CUIControlLabel.h"
#include "support/UIFixture.h"

namespace {

// Labels 0x10000000-0x10000002 of the test font (lines 9 high, glyphs 10 wide, the blank
// 5): 50 wide and 0 or 40 high, the last with the record's colours.
const char* const LABEL_PANELS = R"(
panel 0 0 0 400 200
label 0x10000000 0 0 50 0 -1 NORMAL
label 0x10000001 0 50 50 40 -1 NORMAL
label 0x10000002 0 100 50 40 -1 NORMAL colors 0x00FF00 0x000000 flags 0x01
)";

// Brings up one loaded panel of labels per test. The font and the panel file are written first,
// since the load in SetUp has to find them there.
class CUIControlLabelTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        WriteNormalFont();
        Write("LABELS.SNU", PanelFileBytes(LABEL_PANELS));
        LoadKey();
        m_manager.Load(nullptr, CResRef("LABELS"), FALSE);
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on to
        // use a panel that was not loaded.
        ASSERT_TRUE(m_manager.m_bLoaded);
    }
    CUIControlLabel* Label(DWORD nId)
    {
        // The cast gives null when the control found is of another class. The panel itself is
        // dereferenced without a check, so the manager must be loaded.
        return dynamic_cast<CUIControlLabel*>(m_manager.GetPanel(0)->GetControl(nId));
    }

    CUIManager m_manager;
};

TEST_F(CUIControlLabelTest, HoldsTheLinesItsHeightAllowsAndAtLeastOne)
{
    struct Case {
        const char* pszName;
        DWORD nId;
        bool bOneLine; // the wrap flag cleared, as screens do
        const char* pszText;
        std::vector<std::string> aLines;
    };
    // "AB CD" is 20 + 5 + 20 = 45 wide and fits in 50. Adding " EF" makes 70, so EF wraps. The
    // one-line cases keep that same 70 on one line.
    const Case aCases[] = {
        {"height 0: one line keeping the rest", 0x10000000, false, "AB CD EF", {"AB CD EF"}},
        {"40 high: wrapped at the blanks", 0x10000001, false, "AB CD EF", {"AB CD", "EF"}},
        {"one line: the rest stays on it", 0x10000001, true, "AB CD EF", {"AB CD EF"}},
        {"one line: a line break ends it", 0x10000001, true, "AB\nCD", {"AB"}},
        {"an empty text: no lines", 0x10000001, false, "", {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUIControlLabel* pLabel = Label(c.nId);
        ASSERT_NE(pLabel, nullptr);
        if (c.bOneLine)
            pLabel->m_wFlags &= ~0x100;
        pLabel->SetText(c.pszText);
        // Fatal, because the loop below asks for lines by index and must not go past those the
        // label holds.
        ASSERT_EQ(pLabel->GetLinesUsed(), (int)c.aLines.size());
        for (size_t i = 0; i < c.aLines.size(); ++i)
            EXPECT_STREQ(pLabel->GetLine((int)i), c.aLines[i].c_str());
        // Cases share their labels, so the flag is set again before the next case expects
        // wrapping.
        pLabel->m_wFlags |= 0x100;
    }
    EXPECT_EQ(Label(0x10000000)->m_nMaxLines, 1);
    // 40 / 9 leaves 4 whole lines. For the label above, 0 / 9 would leave none, and the count is
    // held at 1.
    EXPECT_EQ(Label(0x10000001)->m_nMaxLines, 4);
}

TEST_F(CUIControlLabelTest, TakesAForegroundColourOnlyWithTheRecordColours)
{
    CUIControlLabel* pPlain = Label(0x10000001);
    // Read before the call, so the check needs no knowledge of the default colour.
    COLORREF rgbBefore = pPlain->m_font.m_rgbForeground;
    pPlain->SetForegroundColor(0x0000FF);
    EXPECT_EQ(pPlain->m_font.m_rgbForeground, rgbBefore);

    CUIControlLabel* pColoured = Label(0x10000002);
    EXPECT_EQ(pColoured->m_font.m_rgbForeground, 0x00FF00u);
    pColoured->SetForegroundColor(0x0000FF);
    EXPECT_EQ(pColoured->m_font.m_rgbForeground, 0x0000FFu);
    // Setting the foreground leaves the background as the record gave it.
    EXPECT_EQ(pColoured->m_font.m_rgbBackground, 0x000000u);
}

} // namespace
