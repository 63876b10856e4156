// The load screen on the sample set's "GUILOAD": the factory's rows, the rows' buttons and
// labels, and the delete question.
#include <gtest/gtest.h>

#include <filesystem>

#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/load/CUIControlButtonLoadDelete.h"
#include "Tarsen/screens/load/CUIControlButtonLoadLoad.h"
#include "Tarsen/screens/load/CUIControlButtonLoadPopup.h"
#include "Tarsen/screens/load/CUIControlButtonLoadPortrait.h"
#include "Tarsen/screens/load/CUIControlButtonLoadScreenshot.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/screens/load/CUIControlScrollBarLoadGames.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/SaveFolderWriter.h"
#include "platform/VirtualKeys.h"
#include "support/TestPaths.h"
#include "support/UIFixture.h"

namespace {

// Builds the load screen from real panel data in a temporary folder, so tests can press its
// controls and read its labels. Tests write saves, call StartLoad to scan them and UpdateMainPanel
// to carry the slots into the rows.
class CScreenLoadPanels : public CUIFolderTest {
protected:
    // The panel, image and font files and the key file have to be in place before OnInitialize,
    // which builds the panels from them. If the panel text cannot be read, the ASSERT ends the
    // set-up and gtest skips the test body.
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        std::string sPanels;
        ASSERT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUILOAD.panels", sPanels));
        Write("GUILOAD.SNU", PanelFileBytes(sPanels));
        Write("GUIBUTT.BAM", SolidCell(1, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040}));
        WriteNormalFont();
        LoadKey();
        App().m_pScreenLoad = &m_load;
        App().m_pScreenStart = &m_start;
        m_load.OnInitialize();
    }
    // The screens are members and die with the fixture, so the application must let go of their
    // addresses first.
    void TearDown() override
    {
        App().m_pScreenLoad = nullptr;
        App().m_pScreenStart = nullptr;
    }
    // Writes saves named like 000000000-Save0; up to ten of them keep a nine-digit prefix and so
    // sort by number. The screen's list does not change until the next StartLoad.
    void WriteSaves(int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            fixtures::SaveFolderDescription save;
            save.sName = "00000000" + std::to_string(i) + "-Save" + std::to_string(i);
            ASSERT_TRUE(fixtures::WriteSaveFolder((m_app.Folder().Path() / "mpsave").string(),
                                                  (m_app.Folder().Path() / "outside").string(), save, nullptr));
        }
    }
    // Panel 0 is the main panel with the rows, panel 1 the delete question.
    CUIPanel* Panel(DWORD nId) { return m_load.m_cUIManager.GetPanel(nId); }
    // The cast gives null for a control of another class, so the id must be that of a button on
    // the main panel.
    CUIControlButton* Button(DWORD nId) { return dynamic_cast<CUIControlButton*>(Panel(0)->GetControl(nId)); }
    CString Label(DWORD nId) { return dynamic_cast<CUIControlLabel*>(Panel(0)->GetControl(nId))->m_sText; }

    CScreenLoad m_load;
    CScreenStart m_start;
};

} // namespace

TEST_F(CScreenLoadPanels, FactoryBuildsTheScreensClasses)
{
    // Fatal checks, because the loops below dereference both panels.
    ASSERT_NE(Panel(0), nullptr);
    ASSERT_NE(Panel(1), nullptr);
    // Id ranges by expected class. The ranges of five hold one control per row, and 25 to 54 are
    // thirty portraits, six for each of the five rows. A missing control fails its check without a
    // crash, as dynamic_cast of a null pointer gives null.
    const struct {
        DWORD nPanel, nFirst, nLast;
        bool (*pfnIs)(CUIControlBase*);
    } aRows[] = {
        {0, 1, 5, [](CUIControlBase* p) { return dynamic_cast<CUIControlButtonLoadScreenshot*>(p) != nullptr; }},
        {0, 23, 23, [](CUIControlBase* p) { return dynamic_cast<CUIControlScrollBarLoadGames*>(p) != nullptr; }},
        {0, 25, 54, [](CUIControlBase* p) { return dynamic_cast<CUIControlButtonLoadPortrait*>(p) != nullptr; }},
        {0, 55, 59, [](CUIControlBase* p) { return dynamic_cast<CUIControlButtonLoadLoad*>(p) != nullptr; }},
        {0, 60, 64, [](CUIControlBase* p) { return dynamic_cast<CUIControlButtonLoadDelete*>(p) != nullptr; }},
        {1, 0, 0, [](CUIControlBase* p) { return dynamic_cast<CUIControlTextDisplay*>(p) != nullptr; }},
        {1, 1, 2, [](CUIControlBase* p) { return dynamic_cast<CUIControlButtonLoadPopup*>(p) != nullptr; }},
    };
    for (const auto& row : aRows)
        for (DWORD nId = row.nFirst; nId <= row.nLast; ++nId)
            EXPECT_TRUE(row.pfnIs(Panel(row.nPanel)->GetControl(nId))) << row.nPanel << " " << nId;
    // The name labels lose their wrap flag; the question starts closed.
    for (DWORD nRow = 0; nRow < 5; ++nRow)
        EXPECT_EQ(dynamic_cast<CUIControlLabel*>(Panel(0)->GetControl(CSCREENLOAD_NAME_LABEL + nRow))->m_wFlags & 0x100,
                  0);
    EXPECT_FALSE(Panel(1)->m_bActive);
}

TEST_F(CScreenLoadPanels, RowsFollowTheSlots)
{
    // With no save written the list is empty, and the five rows must come out disabled and without
    // a name.
    m_load.StartLoad(CSCREENLOAD_FROM_START);
    m_load.UpdateMainPanel();
    for (DWORD nRow = 0; nRow < 5; ++nRow) {
        EXPECT_FALSE(Button(CSCREENLOAD_LOAD + nRow)->m_bEnabled) << nRow;
        EXPECT_FALSE(Button(CSCREENLOAD_DELETE + nRow)->m_bEnabled) << nRow;
        EXPECT_TRUE(Label(CSCREENLOAD_NAME_LABEL + nRow).IsEmpty());
    }
    WriteSaves(3);
    // The same screen scans again, so the buttons disabled above have to be enabled for rows 0 to
    // 2. Three saves fit on five rows, the top row is 0, and row 1 shows slot 1.
    m_load.StartLoad(CSCREENLOAD_FROM_START);
    m_load.UpdateMainPanel();
    for (DWORD nRow = 0; nRow < 5; ++nRow) {
        EXPECT_EQ(Button(CSCREENLOAD_LOAD + nRow)->m_bEnabled, nRow < 3) << nRow;
        EXPECT_EQ(Button(CSCREENLOAD_DELETE + nRow)->m_bEnabled, nRow < 3) << nRow;
    }
    EXPECT_EQ(Label(CSCREENLOAD_NAME_LABEL + 1), "Save1");
    EXPECT_TRUE(Label(CSCREENLOAD_NAME_LABEL + 3).IsEmpty());
}

TEST_F(CScreenLoadPanels, DeleteQuestionYesNoAndKeys)
{
    WriteSaves(7);
    m_load.StartLoad(CSCREENLOAD_FROM_START);
    m_load.UpdateMainPanel();
    ASSERT_EQ(m_load.GetTopRow(), 2);
    // No only closes; no scroll key acts while the question is open.
    m_load.OnDeleteButtonClick(4);
    ASSERT_EQ(m_load.GetTopPopup(), Panel(1));
    EXPECT_FALSE(Panel(0)->m_bActive);
    // Home would move the top row from 2 to 0 if the key reached the list.
    m_load.GetCapturedKeyFlags()[0] = VK_HOME;
    m_load.OnKeyDown(1);
    EXPECT_EQ(m_load.GetTopRow(), 2);
    m_load.OnPopupButtonClick(1);
    EXPECT_EQ(m_load.GetTopPopup(), nullptr);
    EXPECT_TRUE(Panel(0)->m_bActive);
    EXPECT_EQ(m_load.GetNumGameSlots(), 7);
    // Yes (Enter) deletes the last slot, and the list ends on its last row again.
    m_load.OnDeleteButtonClick(4);
    m_load.GetCapturedKeyFlags()[0] = VK_RETURN;
    m_load.OnKeyDown(1);
    EXPECT_EQ(m_load.GetTopPopup(), nullptr);
    EXPECT_EQ(m_load.GetNumGameSlots(), 6);
    EXPECT_FALSE(std::filesystem::exists(m_app.Folder().Path() / "mpsave" / "000000006-Save6"));
    EXPECT_EQ(m_load.GetTopRow(), 1);
    // No UpdateMainPanel call comes before this, so the delete itself refreshed the rows. Row 4
    // with top row 1 is slot 5.
    EXPECT_EQ(Label(CSCREENLOAD_NAME_LABEL + 4), "Save5");
    // Escape with the question open only closes it; without it, leaves for the start screen.
    m_load.OnDeleteButtonClick(0);
    m_load.GetCapturedKeyFlags()[0] = VK_ESCAPE;
    m_load.OnKeyDown(1);
    EXPECT_EQ(m_load.GetTopPopup(), nullptr);
    EXPECT_EQ(m_load.GetNumGameSlots(), 6);
    // Escape is still in the first captured entry, so the same key now acts with the question
    // closed.
    m_load.OnKeyDown(1);
    EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_SINGLE_PLAYER);
    EXPECT_EQ(App().GetActiveEngine(), &m_start);
}
