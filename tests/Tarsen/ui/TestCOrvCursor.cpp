// The mouse pointer: which picture the active engine's video mode is given, by number.
#include <gtest/gtest.h>

#include "Tarsen/ui/COrvCursor.h"
#include "sarnic/app/CEngine.h"
#include "support/UIFixture.h"

namespace {

class COrvCursorTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        m_engine.pVidMode = m_app.App().cVideo.GetVidMode(0);
        m_app.App().m_pActiveEngine = &m_engine;
        m_pMode = m_engine.pVidMode;
        ASSERT_NE(m_pMode, nullptr);
    }
    void TearDown() override { m_app.App().m_pActiveEngine = nullptr; }
    COrvCursor& Cursor() { return *GameApp(m_app).m_pCursor; }

    CEngine m_engine;
    CVidMode* m_pMode = nullptr;
};

TEST_F(COrvCursorTest, GivesTheModeThePictureOfTheNumber)
{
    COrvCursor& cursor = Cursor();
    // Before the art is loaded the pointer stays hidden whatever the number.
    cursor.SetCursor(0, FALSE);
    cursor.UpdatePointer(m_pMode);
    EXPECT_EQ(m_pMode->GetPointer(), nullptr);
    EXPECT_FALSE(m_pMode->m_bPointerSet);

    ASSERT_TRUE(cursor.LoadArt());
    cursor.SetCursor(0, TRUE);
    EXPECT_EQ(m_pMode->GetPointer(), &cursor.m_cCursorCell);
    EXPECT_TRUE(m_pMode->m_bPointerSet);
    EXPECT_EQ(m_app.App().m_bPointerFlag.load(), 0); // a redraw is asked for

    struct Case {
        const char* pszName;
        int nCursor;
        BOOL bPressed;
        int nDirection;
        bool bShown;
        CVidCell* pCell;
        int nSequence;
    };
    const Case aCases[] = {
        {"cursor 4", 4, FALSE, 0, true, &cursor.m_cCursorCell, 4},
        {"cursor 4 held", 4, TRUE, 0, true, &cursor.m_cCursorCell, 5},
        {"held let go", 4, FALSE, 0, true, &cursor.m_cCursorCell, 4},
        {"scroll direction 0", 100, FALSE, 0, true, &cursor.m_cArrowCell, 2},
        {"scroll direction 9", 100, FALSE, 9, true, &cursor.m_cArrowCell, 3},
        {"an odd number hides", 7, FALSE, 0, false, nullptr, 0},
        {"past the last cell", 48, FALSE, 0, false, nullptr, 0},
        {"back to 0", 0, FALSE, 0, true, &cursor.m_cCursorCell, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        cursor.m_bPressed = c.bPressed;
        cursor.m_nDirection = c.nDirection;
        cursor.SetCursor(c.nCursor, TRUE);
        cursor.UpdatePointer(m_pMode);
        EXPECT_EQ(m_pMode->GetPointer() != nullptr, c.bShown);
        if (c.bShown) {
            EXPECT_EQ(m_pMode->GetPointer(), c.pCell);
            EXPECT_EQ(c.pCell->m_nCurrentSequence, c.nSequence);
        }
    }
}

TEST_F(COrvCursorTest, TheSameNumberAgainOnlyResetsTheTint)
{
    COrvCursor& cursor = Cursor();
    cursor.LoadArt();
    cursor.SetCursor(0, TRUE);
    cursor.m_cCursorCell.SetTintColor(0x123456);
    m_pMode->m_dwPointerRenderFlags = 0xA0001;
    m_app.App().m_bPointerFlag = 1;
    cursor.SetCursor(0, FALSE);
    EXPECT_EQ(cursor.m_cCursorCell.GetTintColor(), 0xFFFFFFu);
    EXPECT_EQ(m_pMode->m_dwPointerRenderFlags, 0x1u);
    EXPECT_EQ(m_app.App().m_bPointerFlag.load(), 1); // no new picture
    // The tooltip and custom numbers are numbers only for now.
    cursor.SetCursor(101, FALSE);
    EXPECT_EQ(cursor.m_nCursor, 101);
    EXPECT_EQ(m_pMode->GetPointer(), &cursor.m_cCursorCell);
}

TEST_F(COrvCursorTest, RemembersTheTooltipControlAndItsText)
{
    COrvCursor& cursor = Cursor();
    CUIControlBase control(nullptr, 5u);
    cursor.ShowControlToolTip(CUICONTROL_NO_STRREF, &control, CUICONTROL_NO_KEY, CUICONTROL_NO_KEY, "", 1, 1);
    EXPECT_EQ(cursor.m_pToolTipOwner, nullptr);
    cursor.ShowControlToolTip(7, &control, CUICONTROL_NO_KEY, CUICONTROL_NO_KEY, "Q", CUICONTROL_NO_STRREF,
                              CUICONTROL_NO_STRREF);
    EXPECT_EQ(cursor.m_pToolTipOwner, &control);
    EXPECT_STREQ(cursor.m_sToolTipText, " (Q)"); // no talk table here: the hot key alone
    EXPECT_EQ(Game().m_nCursorState, CUICONTROL_CURSOR_TOOLTIP);
    Game().m_cOptions.m_bHotkeysOnTooltips = 0;
    cursor.ShowControlToolTip(7, &control, CUICONTROL_NO_KEY, CUICONTROL_NO_KEY, "Q", CUICONTROL_NO_STRREF,
                              CUICONTROL_NO_STRREF);
    EXPECT_STREQ(cursor.m_sToolTipText, "");
}

} // namespace
