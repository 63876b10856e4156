// The world screen's action-bar buttons: their presses reach the game's action bar by slot, and a slot the
// bar does not draw shows the control's own cell, with the slot's icon over it.
#include <gtest/gtest.h>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CUIControlButtonActionBar.h"
#include "sarnic/app/CEngine.h"
#include "fixtures/ImageWriter.h"
#include "support/GameApp.h"
#include "support/GameControlRows.h"
#include "support/UIFixture.h"
#include "support/VideoFixture.h"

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

// A slot whose bar draws no face (a quick weapon's, a quick spell's) shows the control's own cell
// with the slot's icon over it, 3 pixels in; a pressed one moves it 2 further.
TEST(CUIControlButtonActionBar, AnOwnIconSlotDrawsItsIconOverThePlainButton)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CTarsenSarnic& tarsen = GameApp(video);
    AddGameAndCursor(tarsen);
    // The icon's sequence 1 frame 0, a 32 x 32 square of one colour.
    constexpr DWORD ICON = 0x20C040;
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, ICON);
    layout.aPalette[0] = 0x00FF00;
    layout.aFrames.push_back(fixtures::BamFrame{32, 32, 0, 0, std::vector<uint8_t>(32 * 32, 1)});
    layout.aCycles = {{0}, {0}};
    video.AddOverrideFile("ICONTEST.BAM", fixtures::WriteBam(layout));
    video.LoadResources();
    // The bar draws into the active engine's mode.
    CEngine engine;
    engine.pVidMode = &video.Mode();
    tarsen.m_pActiveEngine = &engine;

    CUIManager manager;
    UI_PANEL_INFO info{};
    info.nId = 1;
    CUIPanel panel(&manager, &info);
    CUIRecord record("button 7 0 0 40 40 GUIBUTT 0 0 1 2");
    CCountingActionBar button(&panel, record.Info());
    COrvButtonArray& bar = tarsen.GetObjectGame()->m_cButtonArray;
    COrvButtonArrayButton& slot = bar.m_aButtons[1];
    slot.m_bVisible = TRUE;
    slot.m_bOwnIcon = TRUE;
    slot.m_iconResRef = CResRef("ICONTEST");
    bar.m_aButtonTypes[1] = 60;
    button.m_rClip = RECT{0, 0, 800, 600};
    struct Case {
        const char* pszName;
        BOOL bPressed;
        LONG nInset;
    };
    const Case aCases[] = {{"at rest", FALSE, 3}, {"held", TRUE, 5}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        video.Mode().FillSurface(CVIDORV_SURFACE_BACK, 0);
        button.m_nOwnDraws = 0;
        button.m_bPressed = c.bPressed;
        EXPECT_TRUE(button.Render(TRUE));
        EXPECT_EQ(button.m_nOwnDraws, 1);
        auto at = [&](LONG x, LONG y) { return video.Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF; };
        EXPECT_EQ(at(c.nInset, c.nInset), ICON);
        EXPECT_EQ(at(c.nInset + 31, c.nInset + 31), ICON);
        EXPECT_NE(at(c.nInset - 1, c.nInset - 1), ICON);
        EXPECT_NE(at(c.nInset + 32, c.nInset + 32), ICON);
    }
    tarsen.m_pActiveEngine = nullptr;
}
