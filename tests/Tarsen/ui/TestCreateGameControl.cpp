// The control factory: which class each control record of the game's panel files becomes,
// by file, panel and control id, and what it does with ids the game's files do not have.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/screens/character/CUIControlButtonCharacterStatisticsDone.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "Tarsen/ui/CUIControlButtonMultiPlayerPortrait.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "support/EveryScreen.h"
#include "support/UIFixture.h"

namespace {

// A record of each kind the game's classes read: a row's class takes one of them.
std::vector<std::string> RecordsOfEveryKind(DWORD nId)
{
    std::string sId = std::to_string(nId);
    // An id from CREATEGAMECONTROL_FIRST_LABEL_ID up gets a label record and nothing else, and a
    // lower id gets no label record. By the cases below, 0x0FFFFFFF is already a label and
    // 0x0FFFFFFE is not.
    if (nId >= CREATEGAMECONTROL_FIRST_LABEL_ID)
        return {"label " + sId + " 0 0 100 20 0 NORMAL"};
    // BuildOfAnyKind tries these in order and stops at the first that gives a control, so a class
    // that took more than one kind would be built from the earlier one.
    return {"button " + sId + " 0 0 20 20 BUTTON 0 0 1 2",
            "textdisplay " + sId + " 0 0 100 50 NORMAL NORMAL",
            "scrollbar " + sId + " 0 0 20 100 SCROLL 0 0 1 2 3 4 5",
            "edit " + sId + " 0 0 100 20 - EDIT EDIT CARET 0 0 2 2 NORMAL 32 0 0",
            "multiline-edit " + sId + " 0 0 100 100 CARET 0 0 2 2 NORMAL 0 0 scrollbar 3",
            "slider " + sId + " 0 0 100 20 SLIDER KNOB 0 0 1 0 0 15 11 0 20 0 100"};
}

// Compares the exact dynamic type, so a class derived from T does not pass, as it would with
// dynamic_cast. The null test has to come first, because typeid on a dereferenced null pointer
// throws std::bad_typeid.
template <class T> bool Is(const CUIControlBase* pControl)
{
    return pControl != nullptr && typeid(*pControl) == typeid(T);
}

// Drives CreateGameControl directly, without a panel file on disk. A test's own controls are
// locals of its body, so they are gone before the fixture's panels and manager are destroyed.
class CreateGameControlTest : public CUIFolderTest {
protected:
    // The control the factory makes for the record in panel nPanel of file pszFile, with
    // what it logged.
    std::unique_ptr<CUIControlBase> Build(LPCSTR pszFile, DWORD nPanel, const std::string& sRecord,
                                          std::string* pLog = nullptr)
    {
        // CreateGameControl gets only a panel and a record, so the file name is set on the manager
        // before the panel is made with it. The manager is shared, and each Build overwrites the
        // name.
        m_manager.m_resRef = CResRef(pszFile);
        UI_PANEL_INFO info{};
        info.nId = nPanel;
        info.nWidth = 200;
        info.nHeight = 200;
        m_aPanels.push_back(std::make_unique<CUIPanel>(&m_manager, &info));
        CUIRecord record(sRecord);
        // The capture spans the factory call alone, so output from making the panel or the record
        // stays out of the log. Google Test allows one stderr capture at a time, so it must be
        // ended before the next Build starts one.
        testing::internal::CaptureStderr();
        std::unique_ptr<CUIControlBase> pControl(CreateGameControl(m_aPanels.back().get(), record.Info()));
        std::string sLog = testing::internal::GetCapturedStderr();
        if (pLog != nullptr)
            *pLog = sLog;
        return pControl;
    }

    // The control of the first record kind its class takes, with what the factory logged.
    std::unique_ptr<CUIControlBase> BuildOfAnyKind(LPCSTR pszFile, DWORD nPanel, DWORD nControl,
                                                   std::string* pLog = nullptr)
    {
        // Gathers the lines of the kinds that were refused, needed only if no kind gives a
        // control.
        std::string sLog;
        for (const std::string& sRecord : RecordsOfEveryKind(nControl)) {
            std::string sKindLog;
            std::unique_ptr<CUIControlBase> pControl = Build(pszFile, nPanel, sRecord, &sKindLog);
            sLog += sKindLog;
            if (pControl != nullptr) {
                // The refusals of earlier kinds are expected here and are dropped. For a text
                // display the button record fails first, and its lines must not count against the
                // control that was built.
                sLog = sKindLog;
                if (pLog != nullptr)
                    *pLog = sLog;
                return pControl;
            }
        }
        // No kind was taken, so the caller gets the lines of all of them and can tell a reported
        // refusal from a silent one.
        if (pLog != nullptr)
            *pLog = sLog;
        return nullptr;
    }

    // Declared before m_aPanels so that it is destroyed after the panels, which were made with its
    // address.
    CUIManager m_manager;
    std::vector<std::unique_ptr<CUIPanel>> m_aPanels; // kept while the controls made in them live
};

TEST_F(CreateGameControlTest, EveryScreensTableHoldsOneFileAndEveryRowBuildsItsControl)
{
    CEveryScreen screens(App());
    int nTables = 0;
    const CGameControlTable* pTables = GetGameControlTables(nTables);
    ASSERT_EQ(nTables, 19); // one per screen that loads a panel file
    std::set<std::string> aFiles;
    int nRows = 0;
    for (int t = 0; t < nTables; ++t) {
        const CGameControlTable& table = pTables[t];
        // Has to stop the test, since the next line reads the table's first row.
        ASSERT_GT(table.nRows, 0);
        LPCSTR pszFile = table.pRows[0].pszPanelFile;
        SCOPED_TRACE(pszFile);
        // A table is one file's, named by the first name of its group, and no other table has it.
        EXPECT_STREQ(FindGameControlGroup(CResRef(pszFile)), pszFile);
        EXPECT_TRUE(aFiles.insert(pszFile).second);
        for (int i = 0; i < table.nRows; ++i) {
            const CGameControlRow& row = table.pRows[i];
            EXPECT_STREQ(row.pszPanelFile, pszFile);
            ++nRows;
            // A row of "every other id" follows the panel's own rows and is reached past them.
            const DWORD nFirst = row.nLastControl == CGAMECONTROL_LAST_ID ? row.nLastControl : row.nFirstControl;
            // Tries the corners of the row's ranges, not the ids between them. Panels 2 to 5 with
            // controls 0 to 3 give the pairs 2/0, 2/3, 5/0 and 5/3; a row for a single id tries
            // the same pair four times.
            for (DWORD nPanel : {row.nFirstPanel, row.nLastPanel})
                for (DWORD nControl : {nFirst, row.nLastControl}) {
                    SCOPED_TRACE("panel " + std::to_string(nPanel) + " control " + std::to_string(nControl));
                    // No earlier row hides this one.
                    ASSERT_EQ(FindGameControlRow(CResRef(pszFile), nPanel, nControl), &row);
                    // A refusing row must still be found and still counts in nRows, but it has no
                    // control to build.
                    if (row.pfnBuild == RefuseGameControl)
                        continue;
                    std::string sLog;
                    EXPECT_NE(BuildOfAnyKind(pszFile, nPanel, nControl, &sLog), nullptr) << sLog;
                }
        }
    }
    // A floor, not an exact count: rows can be added without touching this, while losing a large
    // part of a table fails.
    EXPECT_GT(nRows, 800);
}

TEST_F(CreateGameControlTest, FollowsFileNamesIdsAndTheRangesTheGameDoesNotHave)
{
    // None means no row, no control and an empty log. Reported means a row is found but gives no
    // control and logs FALSE. Built means a control and, font lines aside, an empty log.
    enum class Outcome { None, Reported, Built };
    struct Case {
        const char* pszName;
        const char* pszFile;
        DWORD nPanel;
        DWORD nControl;
        bool (*pfnIsClass)(const CUIControlBase*); // the class built, null when none is
        Outcome outcome;
    };
    // The load panel cases show that row order matters: controls 1 and 10 have rows of their own,
    // while control 0 falls through to the row for every other id and becomes a scroll bar.
    const Case aCases[] = {
        {"a label in an unknown file", "XYZZY", 0, 0x0FFFFFFF, Is<CUIControlLabel>, Outcome::Built},
        {"-1 is a label too", "START", 7, 0xFFFFFFFF, Is<CUIControlLabel>, Outcome::Built},
        {"below the labels in an unknown file", "XYZZY", 0, 0x0FFFFFFE, nullptr, Outcome::Reported},
        {"lower case variant", "guiw08", 0, 1, Is<CUIControlTextDisplay>, Outcome::Built},
        {"the variant builds as its group", "GUIW20", 0, 2, Is<CUIControlScrollBar>, Outcome::Built},
        {"a longer name is another file", "GUIW081", 0, 1, nullptr, Outcome::Reported},
        {"character record panel 30", "GUIREC", 30, 0, nullptr, Outcome::Reported},
        {"character record panel 58 up", "GUIREC", 4000, 9, nullptr, Outcome::Reported},
        {"options panel 11", "GUIOPT", 11, 0, nullptr, Outcome::None},
        {"a map note of a high id", "GUIMAP", 2, 12345, Is<CUIControlButtonMapNote>, Outcome::Built},
        {"map panel 2 control 4", "GUIMAP", 2, 4, nullptr, Outcome::None},
        {"map note panel control 12 up", "GUIMAP", 5, 12, nullptr, Outcome::Reported},
        {"load panel 2 every other id", "GUILOAD", 2, 0, Is<CUIControlScrollBar>, Outcome::Built},
        {"load panel 2 its own rows first", "GUILOAD", 2, 1, Is<CUIControlTextDisplay>, Outcome::Built},
        {"load panel 2 control 10", "GUILOAD", 2, 10, Is<CUIControlButton>, Outcome::Built},
        {"single player panel 0 outside its rows", "GUISP", 0, 24, nullptr, Outcome::Reported},
        {"single player panel 0 a row", "GUISP", 0, 25, Is<CUIControlTextDisplay>, Outcome::Built},
        {"spellbook variant", "GUISPL08", 3, 3, Is<CUIControlTextDisplay>, Outcome::Built},
        {"key map panel 0 control 2", "GUIKEYS", 0, 2, nullptr, Outcome::Reported},
        {"key map panel 2", "GUIKEYS", 2, 0, nullptr, Outcome::None},
        {"the dialogue panels' speaker portrait", "GUIW", 7, 11, Is<CUIControlButtonMultiPlayerPortrait>,
         Outcome::Built},
        {"the record's statistics done button", "GUIREC", 4, 24, Is<CUIControlButtonCharacterStatisticsDone>,
         Outcome::Built},
    };
    CEveryScreen screens(App());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Label ids build even in the unknown file XYZZY, so the row lookup is checked only for
        // the ids below them.
        if (c.nControl < CREATEGAMECONTROL_FIRST_LABEL_ID) {
            const CGameControlRow* pRow = FindGameControlRow(CResRef(c.pszFile), c.nPanel, c.nControl);
            EXPECT_EQ(pRow != nullptr, c.outcome != Outcome::None);
        }
        std::string sLog;
        std::unique_ptr<CUIControlBase> pControl = BuildOfAnyKind(c.pszFile, c.nPanel, c.nControl, &sLog);
        // A built control without its font says so; only the factory's own lines count here.
        std::string sOwn;
        // Cuts the log into lines, each kept with its newline. For "a\nb" the pieces are 0 to 2
        // and 2 to 3; a last line without a newline ends at the log's size, which also ends the
        // loop.
        for (size_t nStart = 0; nStart < sLog.size();) {
            size_t nEnd = sLog.find('\n', nStart);
            nEnd = nEnd == std::string::npos ? sLog.size() : nEnd + 1;
            if (sLog.compare(nStart, nEnd - nStart, "") != 0 && sLog.substr(nStart, nEnd - nStart).find("CVidFont") == std::string::npos)
                sOwn += sLog.substr(nStart, nEnd - nStart);
            nStart = nEnd;
        }
        sLog = sOwn;
        EXPECT_EQ(pControl != nullptr, c.outcome == Outcome::Built) << sLog;
        // A refusal is recognised by the word FALSE in the log, so a change to that wording breaks
        // the Reported cases.
        EXPECT_EQ(sLog.find("FALSE") != std::string::npos, c.outcome == Outcome::Reported) << sLog;
        EXPECT_EQ(sLog.empty(), c.outcome == Outcome::None || c.outcome == Outcome::Built) << sLog;
        // Is returns false for a null control, so a case that failed to build adds a failure here
        // and does not crash the test.
        if (c.pfnIsClass != nullptr) {
            EXPECT_TRUE(c.pfnIsClass(pControl.get()));
        }
    }
    // The result is the group's first name, whichever variant or letter case was asked for. GUIW0
    // begins like a member of the group but is not one, so it gives null.
    EXPECT_STREQ(FindGameControlGroup(CResRef("GUIW16")), "GUIW");
    EXPECT_STREQ(FindGameControlGroup(CResRef("guispl08")), "GUISPL");
    EXPECT_EQ(FindGameControlGroup(CResRef("GUIW0")), nullptr);
}

// Control 3 is a text display in both panels, and m_bOwnList tells them apart: false in panel 19,
// which borrows its list, true in panel 21.
TEST_F(CreateGameControlTest, TheLargeChatPanelsDisplayTakesTheListOfTheOneItReplaces)
{
    std::unique_ptr<CUIControlBase> pBorrowing = BuildOfAnyKind("GUIW", 19, 3);
    std::unique_ptr<CUIControlBase> pOwning = BuildOfAnyKind("GUIW", 21, 3);
    auto* pFirst = dynamic_cast<CUIControlTextDisplay*>(pBorrowing.get());
    auto* pSecond = dynamic_cast<CUIControlTextDisplay*>(pOwning.get());
    // Both pointers are read below. A control that was not built and one of another class both end
    // as null here, since dynamic_cast passes null through.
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
    // Each entry is a panel, a control id and a record kind. Panel 0's button 3 is there on
    // purpose as a record without a row.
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
    // A record without a row leaves a gap and does not stop the load: the label listed after it in
    // panel 0 and the controls of panels 7 and 19 are still made.
    EXPECT_EQ(pPanel->GetControl(3), nullptr);
    ASSERT_NE(manager.GetPanel(7), nullptr);
    EXPECT_NE(dynamic_cast<CUIControlButtonMultiPlayerPortrait*>(manager.GetPanel(7)->GetControl(11)), nullptr);
    EXPECT_NE(dynamic_cast<CUIControlLabel*>(pPanel->GetControl(0x10000000)), nullptr);
    ASSERT_NE(manager.GetPanel(19), nullptr);
    auto* pBorrowing = dynamic_cast<CUIControlTextDisplay*>(manager.GetPanel(19)->GetControl(3));
    ASSERT_NE(pBorrowing, nullptr);
    EXPECT_FALSE(pBorrowing->m_bOwnList);
    // Looks for refusals only, so other lines in the log, such as those about fonts, do not fail
    // the test.
    EXPECT_EQ(sLog.find("FALSE"), std::string::npos) << sLog;
}

} // namespace
