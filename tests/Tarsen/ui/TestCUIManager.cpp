// The interface manager: loading a panel file into panels and controls, routing input to
// them, the hover pass that times tooltips, and the redraw counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/screens/options/CUIControlSlider.h"
#include "support/GameControlRows.h"
#include "support/UIFixture.h"

namespace {

// Loaded under the name TESTUI, these records get their classes from TestRows. The three labels
// need no row, as their ids are enough to make them labels.
const char* const TEST_PANELS = R"(
panel 0 10 20 300 200 mosaic BACK
control 0 0 0 100 50 0 extra 8
control 1 50 0 100 50 0
control 2 10 20 30 40 0
control 3 200 100 50 50 0
control 4 0 60 20 20 0
control 5 30 60 20 20 0
control 6 60 60 20 20 0
control 7 90 60 20 20 0
control 8 120 60 20 20 0
control 9 150 60 20 20 0
panel 1 0 0 100 100 hidden
control 0 0 0 10 10 0
control 1 0 0 10 10 0
control 2 0 0 10 10 0
control 3 0 0 10 10 0
control 4 0 0 10 10 0
panel 2 300 10 200 100
label 0x10000000 0 0 100 20 -1 NORMAL
label 0x10000001 0 20 100 20 -1 NORMAL
label 0xFFFFFFFF 0 40 100 20 -1 NORMAL
button 1 100 0 50 30 BUTTON 0 0 1 2
slider 2 100 40 100 20 - KNOB 0 0 1 0 0 10 5 0 20 0 100
)";

// The panel file's controls: recording ones in panels 0 and 1, a button and a slider in 2.
std::vector<CGameControlRow> TestRows()
{
    // A row gives the file name, the first and last panel, the first and last control id, and the
    // function that builds the control. The first one covers ids 0 to 99 in panels 0 and 1.
    return {{"TESTUI", 0, 1, 0, 99, &BuildGameControl<CRecordingControl>},
            {"TESTUI", 2, 2, 1, 1, &BuildGameControl<CUIControlButton>},
            {"TESTUI", 2, 2, 2, 2, &BuildGameControl<CUIControlSlider>}};
}

class CUIManagerTest : public CUIFolderTest {
protected:
    CRecordingControl* Recording(DWORD nPanel, DWORD nId)
    {
        CUIPanel* pPanel = m_manager.GetPanel(nPanel);
        return pPanel != nullptr ? dynamic_cast<CRecordingControl*>(pPanel->GetControl(nId)) : nullptr;
    }

    CUIManager m_manager;
    // Puts the TESTUI rows in force for every test of this suite. Tests that use other file names
    // add their own rows in a local scope.
    CGameControlRowsScope m_rows{TestRows()};
};

TEST_F(CUIManagerTest, LoadsPanelsAndControlsAsWritten)
{
    Write("TESTUI.SNU", PanelFileBytes(TEST_PANELS));
    // The same bytes under a second name. Rows are looked up by file name, so this copy shows what
    // loads without them.
    Write("UNKNOWN.SNU", PanelFileBytes(TEST_PANELS));
    LoadKey();
    m_manager.Load(nullptr, CResRef("TESTUI"), FALSE);
    ASSERT_TRUE(m_manager.m_bLoaded);
    ASSERT_EQ(m_manager.GetPanels().size(), 2u); // the hidden panel is not made
    EXPECT_EQ(m_manager.GetPanel(1), nullptr);
    CUIPanel* pFirst = m_manager.GetPanel(0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetControls().size(), 10u);
    EXPECT_EQ(pFirst->m_nX, 10);
    EXPECT_EQ(pFirst->m_nY, 20);
    EXPECT_EQ(pFirst->m_nWidth, 300);
    CUIControlBase* pControl = pFirst->GetControl(2);
    ASSERT_NE(pControl, nullptr);
    // The position stays as written, relative to the panel. The panel's own 10, 20 is not added
    // in.
    EXPECT_EQ(pControl->m_nX, 10);
    EXPECT_EQ(pControl->m_nY, 20);
    EXPECT_EQ(pControl->m_nWidth, 30);
    EXPECT_EQ(pControl->m_nHeight, 40);
    CUIPanel* pThird = m_manager.GetPanel(2);
    ASSERT_NE(pThird, nullptr);
    // Three labels, the button and the slider.
    ASSERT_EQ(pThird->GetControls().size(), 5u);
    EXPECT_NE(dynamic_cast<CUIControlLabel*>(pThird->GetControl(0xFFFFFFFF)), nullptr); // ids from 0x0FFFFFFF
    EXPECT_NE(dynamic_cast<CUIControlButton*>(pThird->GetControl(1)), nullptr);
    EXPECT_NE(dynamic_cast<CUIControlSlider*>(pThird->GetControl(2)), nullptr);

    // The hidden panel's record makes a panel through AddPanel, without controls.
    UI_PANEL_INFO hidden{};
    hidden.nId = 1;
    hidden.nWidth = hidden.nHeight = 100;
    hidden.wFlags = CRESUI_PANEL_NOT_CREATED;
    // The flag that made Load skip the panel does not stop AddPanel. The new panel goes to the end
    // of the list, which is the top.
    CUIPanel* pAdded = m_manager.AddPanel(&hidden);
    ASSERT_NE(pAdded, nullptr);
    EXPECT_TRUE(pAdded->GetControls().empty());
    EXPECT_EQ(m_manager.GetPanels().back(), pAdded);
    // A panel without width is refused, and the caller gets nullptr.
    hidden.nWidth = 0;
    EXPECT_EQ(m_manager.AddPanel(&hidden), nullptr);

    // Moving a panel after itself puts it on top.
    m_manager.MovePanelAfter(0, 0);
    EXPECT_EQ(m_manager.GetPanels().back()->m_nID, 0u);
    m_manager.MovePanelAfter(0, 2);
    EXPECT_EQ(m_manager.GetPanels()[1]->m_nID, 0u);
    // The offset is added to the panel's place in the file: 10 + 5 = 15 and 20 + 7 = 27.
    POINT ptOffset{5, 7};
    m_manager.SetOffset(&ptOffset);
    EXPECT_EQ(pFirst->m_nX, 15);
    EXPECT_EQ(pFirst->m_nY, 27);

    // Another file name has no rows: labels only.
    CUIManager other;
    other.Load(nullptr, CResRef("UNKNOWN"), FALSE);
    ASSERT_TRUE(other.m_bLoaded);
    EXPECT_TRUE(other.GetPanel(0)->GetControls().empty());
    EXPECT_EQ(other.GetPanel(2)->GetControls().size(), 3u);
}

// Doubling reaches the panel, the control's position relative to it, its size and its anchor
// point: 300, 10 becomes 600, 20.
TEST_F(CUIManagerTest, DoublesEveryRectangleInDoubleSize)
{
    Write("TESTUI.SNU", PanelFileBytes("panel 2 10 20 30 40\nbutton 1 10 20 30 40 B 0 0 1 2 anchor 300 10\n"
                                       "control 2 1 2 3 4 0\n"));
    LoadKey();
    m_manager.Load(nullptr, CResRef("TESTUI"), TRUE);
    CUIPanel* pPanel = m_manager.GetPanel(2);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->m_nX, 20);
    EXPECT_EQ(pPanel->m_nY, 40);
    EXPECT_EQ(pPanel->m_nWidth, 60);
    EXPECT_EQ(pPanel->m_nHeight, 80);
    CUIControlButton* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(1));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->m_nX, 20);
    EXPECT_EQ(pButton->m_nY, 40);
    EXPECT_EQ(pButton->m_nWidth, 60);
    EXPECT_EQ(pButton->m_nHeight, 80);
    EXPECT_EQ(pButton->m_nAnchorX, 600);
    EXPECT_EQ(pButton->m_nAnchorY, 20);
    EXPECT_EQ(pButton->m_nPressedShiftX, 4);
}

// After a failed load each call has to return without touching a panel, so that callers need no
// check of their own.
TEST_F(CUIManagerTest, AMissingFileLeavesEveryCallIdle)
{
    LoadKey();
    m_manager.Load(nullptr, CResRef("NOSUCH"), FALSE);
    EXPECT_FALSE(m_manager.m_bLoaded);
    EXPECT_EQ(m_manager.GetPanel(0), nullptr);
    POINT pt{1, 1};
    m_manager.SetOffset(&pt);
    m_manager.OnLButtonDown(pt);
    m_manager.OnLButtonUp(pt);
    m_manager.OnLButtonDblClk(pt);
    m_manager.OnMouseMove(pt);
    EXPECT_FALSE(m_manager.OnKeyDown(13));
    m_manager.UpdateHover();
    m_manager.InvalidateRect(nullptr);
    m_manager.Render();
    UI_PANEL_INFO panel{};
    // A size that would be accepted in a loaded manager, so the nullptr below comes from the
    // failed load and not from an empty rectangle.
    panel.nWidth = panel.nHeight = 10;
    EXPECT_EQ(m_manager.AddPanel(&panel), nullptr);
    EXPECT_TRUE(UICalls().empty());
}

TEST_F(CUIManagerTest, HostilePanelDataLoadsTheRest)
{
    // Each fault spoils the first control of its kind; the others load.
    struct Case {
        const char* pszName;
        const char* pszDescription;
        fixtures::PanelFault fault;
        // How many controls are left once the spoiled one is dropped. In the last case both
        // records hold just the common part, too little for a button or a label, so none is left.
        size_t nControls;
    };
    const Case aCases[] = {
        {"button record one byte short", "panel 2 0 0 100 100\nbutton 1 0 0 9 9 B 0 0 1 2\nlabel 0x10000000 0 0 9 9 1 F\n",
         fixtures::PanelFault::RecordShorterThanKind, 1},
        {"label entry one byte short", "panel 2 0 0 100 100\nlabel 0x10000000 0 0 9 9 1 F\nbutton 1 0 0 9 9 B 0 0 1 2\n",
         fixtures::PanelFault::EntryLengthShort, 1},
        {"slider entry one byte short", "panel 2 0 0 100 100\nslider 2 0 0 9 9 M K 0 0 1 0 0 1 1 0 9 0 9\n"
                                        "button 1 0 0 9 9 B 0 0 1 2\n",
         fixtures::PanelFault::EntryLengthShort, 1},
        {"labels without a font", "panel 2 0 0 100 100\nlabel 0x10000000 0 0 9 9 1 F\nbutton 1 0 0 9 9 B 0 0 1 2\n",
         fixtures::PanelFault::EmptyFontName, 1},
        {"a common part only", "panel 2 0 0 100 100\ncontrol 1 0 0 9 9 0\ncontrol 0x10000000 0 0 9 9 6\n",
         fixtures::PanelFault::None, 0},
    };
    // Numbers the files from HOSTILE0 on. The second loop starts again at 0 and walks the cases in
    // the same order, so each case meets its own file.
    int n = 0;
    for (const Case& c : aCases)
        Write("HOSTILE" + std::to_string(n++) + ".SNU", PanelFileBytes(c.pszDescription, c.fault));
    LoadKey();
    n = 0;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The rows below take a pointer into this string, so it is declared before them and is
        // destroyed after them.
        std::string sName = "HOSTILE" + std::to_string(n++);
        CGameControlRowsScope rows({{sName.c_str(), 2, 2, 1, 1, &BuildGameControl<CUIControlButton>},
                                    {sName.c_str(), 2, 2, 2, 2, &BuildGameControl<CUIControlSlider>}});
        CUIManager manager;
        manager.Load(nullptr, CResRef(sName.c_str()), FALSE);
        // A spoiled control does not fail the load of the file.
        ASSERT_TRUE(manager.m_bLoaded);
        EXPECT_EQ(manager.GetPanel(2)->GetControls().size(), c.nControls);
    }
}

TEST_F(CUIManagerTest, RoutesInputByPanelOrderAndCapture)
{
    // Panels 0 and 1 overlap (1 on top, its control refuses presses); panel 2 has a control
    // at its corner; panel 3 holds the "edit" (control 6).
    Write("ROUTING.SNU", PanelFileBytes("panel 0 0 0 100 100\ncontrol 0 0 0 100 100 0\n"
                                        "panel 1 0 0 100 100\ncontrol 1 0 0 100 100 0\n"
                                        "panel 2 200 0 50 50\ncontrol 4 0 0 20 20 0\n"
                                        "panel 3 300 0 50 50\ncontrol 6 0 0 50 50 0\n"));
    LoadKey();
    // One row turns every control of this file into a recording one, which writes its id and the
    // call into the list that UICalls returns.
    CGameControlRowsScope rows({{"ROUTING", 0, 9, 0, 99, &BuildGameControl<CRecordingControl>}});
    using Calls = std::vector<std::string>;
    struct Case {
        const char* pszName;
        std::function<void(CUIManager&)> fnSetUp;
        std::function<void(CUIManager&)> fnEvent;
        Calls aCalls;
    };
    // The cast is unchecked and relies on the row above. The panel and the control must exist in
    // ROUTING.
    auto Control = [](CUIManager& m, DWORD nPanel, DWORD nId) {
        return static_cast<CRecordingControl*>(m.GetPanel(nPanel)->GetControl(nId));
    };
    auto Keyboard = [&](CUIManager& m) { m.SetCapture(Control(m, 3, 6), CUIManager::KEYBOARD); };
    auto Left = [&](CUIManager& m) { m.SetCapture(Control(m, 0, 0), CUIManager::LEFT); };
    auto None = [](CUIManager&) {};
    // Copies the coordinates into the returned function, which runs long after this call and its
    // parameters are gone.
    auto Press = [](LONG x, LONG y) { return [=](CUIManager& m) { m.OnLButtonDown(POINT{x, y}); }; };
    // The calls are compared in order. A control that refuses a press still records it, so "1
    // LDown" before "0 LDown" means panel 1 was asked first and the press then fell through to
    // panel 0. The point 220, 20 lies exactly on the corner of control 4, at 200 + 20 and 0 + 20,
    // and still hits.
    const Case aCases[] = {
        {"two panels: the later first, its refusal falls through", None, Press(10, 10), {"1 LDown", "0 LDown"}},
        {"a control's right and bottom edges hit", None, Press(220, 20), {"4 LDown"}},
        {"a panel's right edge misses", None, Press(250, 10), {}},
        {"keyboard capture: the holder, then the control under the pointer", Keyboard, Press(10, 10),
         {"6 LDown", "1 LDown", "0 LDown"}},
        {"keyboard capture: a double click skips the holder", Keyboard,
         [](CUIManager& m) { m.OnLButtonDblClk(POINT{10, 10}); }, {"1 DblClk", "0 DblClk"}},
        {"keyboard capture: keys go to the holder", Keyboard,
         [](CUIManager& m) { EXPECT_TRUE(m.OnKeyDown(13)); }, {"6 Key"}},
        {"keyboard capture: no keys while hidden", Keyboard,
         [](CUIManager& m) {
             // Hidden after the capture was set, so the holder is still there and it is the hidden
             // state that keeps the key from it.
             m.m_bHidden = TRUE;
             EXPECT_FALSE(m.OnKeyDown(13));
         },
         {}},
        {"left capture: a press is dropped", Left, Press(220, 20), {}},
        {"left capture: moves reach the holder alone", Left, [](CUIManager& m) { m.OnMouseMove(POINT{220, 20}); },
         {"0 Move"}},
        {"left capture: a right release is ignored", Left, [](CUIManager& m) { m.OnRButtonUp(POINT{10, 10}); }, {}},
        {"left capture: the left release, then the capture goes", Left,
         [](CUIManager& m) {
             // The point lies outside every panel. The holder gets the release all the same,
             // because capture goes before the hit test, and then loses the capture.
             m.OnLButtonUp(POINT{500, 500});
             EXPECT_EQ(m.m_pCapture, nullptr);
         },
         {"0 LUp", "0 KillFocus"}},
        {"a disabled panel is not hit", [](CUIManager& m) { m.GetPanel(2)->SetEnabled(FALSE); }, Press(220, 20), {}},
        {"a deactivated panel is not hit", [](CUIManager& m) { m.GetPanel(2)->SetActive(FALSE); }, Press(220, 20), {}},
        {"nothing while hidden", [](CUIManager& m) { m.m_bHidden = TRUE; }, Press(10, 10), {}},
        {"a press taking capture removes the edit's keyboard capture",
         [&](CUIManager& m) {
             Keyboard(m);
             // Control 0 will take the left capture while it handles the press. The keyboard
             // holder has seen the press by then, and it loses its focus before the new holder
             // gains one.
             Control(m, 0, 0)->m_nCaptureOnPress = CUIManager::LEFT;
         },
         Press(10, 10), {"6 LDown", "1 LDown", "0 LDown", "6 KillFocus", "0 SetFocus"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUIManager manager;
        manager.Load(nullptr, CResRef("ROUTING"), FALSE);
        ASSERT_TRUE(manager.m_bLoaded);
        c.fnSetUp(manager);
        // Taking a capture in the set-up records focus calls as well. Clearing here leaves just
        // what the event itself causes.
        UICalls().clear();
        c.fnEvent(manager);
        EXPECT_EQ(UICalls(), c.aCalls);
    }
}

} // namespace
