// The control factory: which class each control record of the game's panel files becomes,
// by file, panel and control id, and what it does with ids the game's files do not have.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/ui/CUIControlButtonMultiPlayerPortrait.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "support/UIFixture.h"

namespace {

// A record of the kind a class of the table reads: displays, scroll bars, edit fields and
// sliders their own kinds, every other class a button.
std::string RecordFor(LPCSTR pszClass, DWORD nId)
{
    std::string sId = std::to_string(nId);
    if (nId >= CREATEGAMECONTROL_FIRST_LABEL_ID)
        return "label " + sId + " 0 0 100 20 0 NORMAL";
    if (pszClass != nullptr && strncmp(pszClass, "CUIControlTextDisplay", 21) == 0)
        return "textdisplay " + sId + " 0 0 100 50 NORMAL NORMAL";
    if (pszClass != nullptr && strncmp(pszClass, "CUIControlScrollBar", 19) == 0)
        return "scrollbar " + sId + " 0 0 20 100 SCROLL 0 0 1 2 3 4 5";
    if (pszClass != nullptr && strncmp(pszClass, "CUIControlEdit", 14) == 0)
        return "edit " + sId + " 0 0 100 20 - EDIT EDIT CARET 0 0 2 2 NORMAL 32 0 0";
    if (pszClass != nullptr && strncmp(pszClass, "CUIControlSlider", 16) == 0)
        return "slider " + sId + " 0 0 100 20 SLIDER KNOB 0 0 1 0 0 15 11 0 20 0 100";
    return "button " + sId + " 0 0 20 20 BUTTON 0 0 1 2";
}

class CreateGameControlTest : public CUIFolderTest {
protected:
    // The control the factory makes for the record in panel nPanel of file pszFile, with
    // what it logged.
    std::unique_ptr<CUIControlBase> Build(LPCSTR pszFile, DWORD nPanel, const std::string& sRecord,
                                          std::string* pLog = nullptr)
    {
        m_manager.m_resRef = CResRef(pszFile);
        UI_PANEL_INFO info{};
        info.nId = nPanel;
        info.nWidth = 200;
        info.nHeight = 200;
        m_aPanels.push_back(std::make_unique<CUIPanel>(&m_manager, &info));
        CUIRecord record(sRecord);
        testing::internal::CaptureStderr();
        std::unique_ptr<CUIControlBase> pControl(CreateGameControl(m_aPanels.back().get(), record.Info()));
        std::string sLog = testing::internal::GetCapturedStderr();
        if (pLog != nullptr)
            *pLog = sLog;
        return pControl;
    }

    CUIManager m_manager;
    std::vector<std::unique_ptr<CUIPanel>> m_aPanels; // kept while the controls made in them live
};

TEST_F(CreateGameControlTest, EveryRowGivesItsClassOrNamesTheClassStillToCome)
{
    int nRows = 0;
    const CGameControlClassRow* pRows = GetGameControlClassRows(nRows);
    ASSERT_GT(nRows, 800);
    int nBuilt = 0;
    std::set<std::string> aLogged;
    ForgetMissingGameControlClasses();
    for (int i = 0; i < nRows; ++i) {
        const CGameControlClassRow& row = pRows[i];
        if (row.pszClass == nullptr)
            continue;
        for (DWORD nControl : {row.nFirstControl, row.nLastControl}) {
            SCOPED_TRACE(std::string(row.pszGroup) + " panel " + std::to_string(row.nFirstPanel) + " control " +
                         std::to_string(nControl) + " " + row.pszClass);
            // No earlier row hides this one.
            const CGameControlClassRow* pFound = FindGameControlClassRow(CResRef(row.pszGroup), row.nLastPanel, nControl);
            ASSERT_EQ(pFound, &row);
            std::string sLog;
            std::unique_ptr<CUIControlBase> pControl =
                Build(row.pszGroup, row.nFirstPanel, RecordFor(row.pszClass, nControl), &sLog);
            if (FindGameControlClass(row.pszClass) != nullptr) {
                EXPECT_NE(pControl, nullptr) << sLog;
                ++nBuilt;
            } else {
                // Named in the log the first time the class is met.
                EXPECT_EQ(pControl, nullptr);
                bool bLogged = sLog.find(std::string("its class ") + row.pszClass + " is not in the program") !=
                               std::string::npos;
                EXPECT_EQ(bLogged, aLogged.insert(row.pszClass).second) << sLog;
            }
        }
    }
    EXPECT_GT(nBuilt, 0); // the base displays and scroll bars are in the program
    // The record screen's statistics done button and the dialogue panels' portrait are built.
    for (const char* pszClass : {"CUIControlButtonCharacterStatisticsDone", "CUIControlButtonMultiPlayerPortrait"})
        EXPECT_EQ(aLogged.count(pszClass), 0u) << pszClass;
}

TEST_F(CreateGameControlTest, FollowsFileNamesIdsAndTheRangesTheGameDoesNotHave)
{
    enum class Outcome { None, Reported, Built, Missing };
    struct Case {
        const char* pszName;
        const char* pszFile;
        DWORD nPanel;
        DWORD nControl;
        const char* pszClass; // the row's class, null when no row or a reported one
        Outcome outcome;
    };
    const Case aCases[] = {
        {"a label in an unknown file", "XYZZY", 0, 0x0FFFFFFF, nullptr, Outcome::Built},
        {"-1 is a label too", "START", 7, 0xFFFFFFFF, nullptr, Outcome::Built},
        {"below the labels in an unknown file", "XYZZY", 0, 0x0FFFFFFE, nullptr, Outcome::Reported},
        {"lower case variant", "guiw08", 0, 1, "CUIControlTextDisplay", Outcome::Built},
        {"the variant builds as its group", "GUIW20", 0, 2, "CUIControlScrollBar", Outcome::Built},
        {"a longer name is another file", "GUIW081", 0, 1, nullptr, Outcome::Reported},
        {"character record panel 30", "GUIREC", 30, 0, nullptr, Outcome::Reported},
        {"character record panel 58 up", "GUIREC", 4000, 9, nullptr, Outcome::Reported},
        {"options panel 11", "GUIOPT", 11, 0, nullptr, Outcome::None},
        {"a map note of a high id", "GUIMAP", 2, 12345, "CUIControlButtonMapNote", Outcome::Built},
        {"map panel 2 control 4", "GUIMAP", 2, 4, nullptr, Outcome::None},
        {"map note panel control 12 up", "GUIMAP", 5, 12, nullptr, Outcome::Reported},
        {"load panel 2 every other id", "GUILOAD", 2, 0, "CUIControlScrollBar", Outcome::Built},
        {"load panel 2 its own rows first", "GUILOAD", 2, 1, "CUIControlTextDisplay", Outcome::Built},
        {"load panel 2 control 10", "GUILOAD", 2, 10, "CUIControlButtonLoadPanel1Control1", Outcome::Missing},
        {"single player panel 0 outside its rows", "GUISP", 0, 24, nullptr, Outcome::Reported},
        {"single player panel 0 a row", "GUISP", 0, 25, "CUIControlTextDisplay", Outcome::Built},
        {"spellbook variant", "GUISPL08", 3, 3, "CUIControlTextDisplay", Outcome::Built},
        {"key map panel 0 control 2", "GUIKEYS", 0, 2, nullptr, Outcome::Reported},
        {"key map panel 2", "GUIKEYS", 2, 0, nullptr, Outcome::None},
    };
    ForgetMissingGameControlClasses();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const CGameControlClassRow* pRow = FindGameControlClassRow(CResRef(c.pszFile), c.nPanel, c.nControl);
        const char* pszClass = pRow != nullptr ? pRow->pszClass : nullptr;
        if (c.nControl < CREATEGAMECONTROL_FIRST_LABEL_ID) {
            EXPECT_STREQ(pszClass, c.pszClass);
        }
        std::string sLog;
        std::unique_ptr<CUIControlBase> pControl =
            Build(c.pszFile, c.nPanel, RecordFor(c.pszClass, c.nControl), &sLog);
        // A built control without its font says so; only the factory's own lines count here.
        std::string sOwn;
        for (size_t nStart = 0; nStart < sLog.size();) {
            size_t nEnd = sLog.find('\n', nStart);
            nEnd = nEnd == std::string::npos ? sLog.size() : nEnd + 1;
            if (sLog.compare(nStart, nEnd - nStart, "") != 0 && sLog.substr(nStart, nEnd - nStart).find("CVidFont") == std::string::npos)
                sOwn += sLog.substr(nStart, nEnd - nStart);
            nStart = nEnd;
        }
        sLog = sOwn;
        EXPECT_EQ(pControl != nullptr, c.outcome == Outcome::Built) << sLog;
        EXPECT_EQ(sLog.find("FALSE") != std::string::npos, c.outcome == Outcome::Reported) << sLog;
        EXPECT_EQ(sLog.empty(), c.outcome == Outcome::None || c.outcome == Outcome::Built) << sLog;
        if (c.nControl >= CREATEGAMECONTROL_FIRST_LABEL_ID) {
            EXPECT_NE(dynamic_cast<CUIControlLabel*>(pControl.get()), nullptr);
        }
    }
    EXPECT_STREQ(FindGameControlGroup(CResRef("GUIW16")), "GUIW");
    EXPECT_STREQ(FindGameControlGroup(CResRef("guispl08")), "GUISPL");
    EXPECT_EQ(FindGameControlGroup(CResRef("GUIW0")), nullptr);
}

TEST_F(CreateGameControlTest, TheLargeChatPanelsDisplayTakesTheListOfTheOneItReplaces)
{
    std::unique_ptr<CUIControlBase> pBorrowing = Build("GUIW", 19, RecordFor("CUIControlTextDisplay", 3));
    std::unique_ptr<CUIControlBase> pOwning = Build("GUIW", 21, RecordFor("CUIControlTextDisplay", 3));
    auto* pFirst = dynamic_cast<CUIControlTextDisplay*>(pBorrowing.get());
    auto* pSecond = dynamic_cast<CUIControlTextDisplay*>(pOwning.get());
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FALSE(pFirst->m_bOwnList);
    EXPECT_TRUE(pSecond->m_bOwnList);
}

} // namespace

namespace {

TEST_F(CreateGameControlTest, APanelFileLoadsThroughTheGamesTable)
{
    using fixtures::PanelListEntry;
    const std::vector<PanelListEntry> aRecords = {
        {0, 1, fixtures::PANEL_KIND_TEXT_DISPLAY}, {0, 2, fixtures::PANEL_KIND_SCROLL_BAR},
        {0, 3, fixtures::PANEL_KIND_BUTTON},       {7, 11, fixtures::PANEL_KIND_BUTTON},
        {0, 0x10000000, fixtures::PANEL_KIND_LABEL}, {19, 3, fixtures::PANEL_KIND_TEXT_DISPLAY},
    };
    WriteNormalFont();
    Write("GUIW08.SNU", fixtures::WritePanelFile(fixtures::ListPanelFile(aRecords)));
    LoadKey();
    CUIManager manager;
    testing::internal::CaptureStderr();
    manager.Load(nullptr, CResRef("GUIW08"), FALSE);
    std::string sLog = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(manager.m_bLoaded);
    CUIPanel* pPanel = manager.GetPanel(0);
    ASSERT_NE(pPanel, nullptr);
    // The display, the scroll bar, the label and panel 7's speaker portrait; control 3 has no row.
    EXPECT_NE(dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(1)), nullptr);
    EXPECT_NE(dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(2)), nullptr);
    EXPECT_EQ(pPanel->GetControl(3), nullptr);
    ASSERT_NE(manager.GetPanel(7), nullptr);
    EXPECT_NE(dynamic_cast<CUIControlButtonMultiPlayerPortrait*>(manager.GetPanel(7)->GetControl(11)), nullptr);
    EXPECT_NE(dynamic_cast<CUIControlLabel*>(pPanel->GetControl(0x10000000)), nullptr);
    ASSERT_NE(manager.GetPanel(19), nullptr);
    auto* pBorrowing = dynamic_cast<CUIControlTextDisplay*>(manager.GetPanel(19)->GetControl(3));
    ASSERT_NE(pBorrowing, nullptr);
    EXPECT_FALSE(pBorrowing->m_bOwnList);
    EXPECT_EQ(sLog.find("FALSE"), std::string::npos) << sLog;
}

} // namespace
