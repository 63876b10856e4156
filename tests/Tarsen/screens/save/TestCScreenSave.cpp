// The save screen over the sample set's "GUISAVE": the listing of the save folder, the
// numbering and checks of a new folder, a save that fails while overwriting, and scrolling.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/save/CUIControlButtonSavePortrait.h"
#include "Tarsen/screens/save/CUIControlButtonSaveCancel.h"
#include "Tarsen/screens/save/CUIControlButtonSaveDelete.h"
#include "Tarsen/screens/save/CUIControlButtonSaveError.h"
#include "Tarsen/screens/save/CUIControlButtonSavePopupCancel.h"
#include "Tarsen/screens/save/CUIControlButtonSavePopupDone.h"
#include "Tarsen/screens/save/CUIControlButtonSaveScreenshot.h"
#include "Tarsen/screens/save/CUIControlButtonSaveSlot.h"
#include "Tarsen/screens/save/CUIControlEditSaveName.h"
#include "Tarsen/screens/save/CUIControlScrollBarSaveGames.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/SaveFolderWriter.h"
#include "fixtures/WorldMapWriter.h"
#include "platform/VirtualKeys.h"
#include "support/FontFixture.h"
#include "support/FrameTaker.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "support/UIFixture.h"

namespace {

namespace fs = std::filesystem;

// One flag for the whole file, read by SaveScreenSpace below. The CSaveWorld constructor sets it
// back to TRUE, so a test that wants a full disk must clear it after building its world, and the
// next world starts with space again.
BOOL s_bSaveSpace = TRUE;

// Replaces the game's query for free disk space. It returns TRUE in both cases, so a lack of space
// shows only in the byte count: 0 when the flag is off, otherwise exactly the minimum. The
// successful saves in these tests therefore also show that the minimum itself is enough.
BOOL SaveScreenSpace(LPCSTR, uint64_t& nFreeSectors, uint64_t& nSectorBytes, uint64_t& nFreeBytes)
{
    nFreeSectors = 0;
    nSectorBytes = 0;
    nFreeBytes = s_bSaveSpace ? CORVGAME_SAVE_MIN_FREE_BYTES : 0;
    return TRUE;
}

// A game world with the save, options and world screens, "GUISAVE" loaded from the sample
// set's description and save folders written from descriptions.
struct CSaveWorld {
    CSaveWorld()
    {
        // m_pfnSaved took the previous source in its member initializer, which runs before this
        // body, so the destructor can put it back.
        COrvGame::s_pfnSaveSpace = SaveScreenSpace;
        s_bSaveSpace = TRUE;
        std::string sPanels;
        EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUISAVE.panels", sPanels));
        // The resources go in before OnInitialize below, and the tests reach for panels as soon as
        // the world is built.
        EXPECT_TRUE(world.Resources().Add("GUISAVE.SNU", PanelFileBytes(sPanels)));
        EXPECT_TRUE(world.Resources().Add("GUIBUTT.BAM", SolidCell(1, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040})));
        const fixtures::FontFiles font = TestFontFiles();
        EXPECT_TRUE(world.Resources().Add("NORMAL.BAM", font.bam));
        EXPECT_TRUE(world.Resources().Add("NORMAL.BAH", font.bah));
        fixtures::WorldMapDescription map;
        EXPECT_TRUE(fixtures::ParseWorldMap("map WMBACK0 640 480 WMICONS\narea AR0100 0x7 10 20\n", map, nullptr));
        const fixtures::Bytes worldMap = fixtures::WriteWorldMap(map);
        EXPECT_TRUE(world.Resources().Add("WORLDMAP.WMP", worldMap));
        world.UseRules(world.Rules());
        // The same map bytes serve twice: as a resource and, unmarshalled here, as the game's
        // first world map.
        EXPECT_TRUE(world.Game().m_aWorldMaps[0].Unmarshal(worldMap.data(), (DWORD)worldMap.size(), CResRef("WORLDMAP")));
        // The application gets plain pointers to members of this struct. The other three screens
        // are the places the save screen leaves for: the world screen after a save in mode 0, the
        // connection screen in mode 1, the options screen on Esc.
        App().m_pScreenSave = &save;
        App().m_pScreenOptions = &options;
        App().m_pScreenWorld = &screenWorld;
        App().m_pScreenConnection = &connection;
        save.OnInitialize();
        App().SelectEngine(&save);
    }
    // The body runs before any member is destroyed, so the application lets go of the screens
    // while they still exist. The space source is static and would otherwise stay replaced for
    // later tests.
    ~CSaveWorld()
    {
        App().m_pActiveEngine = nullptr;
        App().m_pScreenSave = nullptr;
        App().m_pScreenOptions = nullptr;
        App().m_pScreenWorld = nullptr;
        App().m_pScreenConnection = nullptr;
        COrvGame::s_pfnSaveSpace = m_pfnSaved;
    }
    CTarsenSarnic& App() { return world.App(); }
    fs::path SaveDir() { return world.Resources().Application().Folder().Path() / "mpsave"; }
    // Turns a text description into real folders on disk. An empty text still creates the save
    // folder itself. The ASSERT macros return from this function only, so a failed write marks the
    // test as failed but the caller runs on. Call it before SetMode, which lists the folders.
    void Write(const std::string& sText)
    {
        std::vector<fixtures::SaveFolderDescription> aFolders;
        std::string sError;
        ASSERT_TRUE(fixtures::ParseSaveFolders(sText, aFolders, &sError)) << sError;
        fs::create_directories(SaveDir());
        for (const fixtures::SaveFolderDescription& folder : aFolders)
            ASSERT_TRUE(fixtures::WriteSaveFolder(SaveDir().string(), (SaveDir() / ".." / "outside").string(), folder,
                                                  &sError))
                << sError;
    }
    // The names in slot order. The new-save row is a slot too and gives an empty string at the
    // end, so an empty save folder yields one name, not none.
    std::vector<std::string> Names()
    {
        std::vector<std::string> asNames;
        for (int i = 0; i < save.GetNumGameSlots(); ++i)
            asNames.push_back(save.GetGameSlot(i)->m_sName.Str());
        return asNames;
    }
    CUIPanel* Panel(DWORD nId) { return save.m_cUIManager.GetPanel(nId); }
    CUIControlButton* Button(DWORD nPanel, DWORD nId)
    {
        // A control of another class gives null here, but the panel must exist because it is
        // dereferenced unchecked.
        return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
    }
    CUIControlEdit* Edit() { return dynamic_cast<CUIControlEdit*>(Panel(CSCREENSAVE_NAME_PANEL)->GetControl(CSCREENSAVE_POPUP_EDIT)); }
    void Key(BYTE nKey)
    {
        // The screen reads its keys from the captured flags, so the key goes into the first entry
        // and OnKeyDown is told that there is one.
        save.GetCapturedKeyFlags()[0] = nKey;
        save.OnKeyDown(1);
    }
    // Opens the name pop-up on the slot of the folder (empty: the new-save row), types the name
    // and accepts it.
    void SaveAs(const std::string& sFolder, const std::string& sName)
    {
        // The slot is matched by folder name, not by the name shown. The new-save row has an empty
        // folder name, which is why an empty sFolder finds it.
        for (int nSlot = 0; nSlot < save.GetNumGameSlots(); ++nSlot)
            if (save.GetGameSlot(nSlot)->m_sFileName.Str() == sFolder) {
                save.SetTopRow(nSlot);
                // OnSlotClick takes a visible row, not a slot. The top row is read back because
                // the list may not scroll as far as asked: for slot 8 with top row 7 the click
                // goes to row 1.
                save.OnSlotClick((int)(nSlot - save.GetTopRow()));
                Edit()->SetText(sName.c_str());
                // Called directly instead of through the accept button, so a name reaches the
                // screen's own checks whatever state the button is in.
                save.OnPopupDone();
                return;
            }
        ADD_FAILURE() << "no slot " << sFolder;
    }
    // Looks for the game file, so a folder left without one does not count as a save.
    bool Exists(const std::string& sFolder) { return fs::exists(SaveDir() / sFolder / "VELKARA2.GAM"); }

    // Declared first, so it is built before the screens and destroyed after them.
    CTestWorld world;
    CScreenSave save;
    CScreenOptions options;
    CScreenWorld screenWorld;
    CScreenConnection connection;
    COrvGame::SaveSpaceSource m_pfnSaved = COrvGame::s_pfnSaveSpace;
};

// As a plain function per class it fits into the table of the factory test. A missing control
// gives false, since a dynamic_cast of null is null.
template <class KIND> bool SaveControlIs(CUIControlBase* pControl)
{
    return dynamic_cast<KIND*>(pControl) != nullptr;
}

// Only the first three are expected in the list: "default" and the folder with the bad signature
// are left out, and the latter's number 20 does not raise the highest number above 12. Alpha's
// time of 10 is read back as 150 ticks, 15 to the unit.
const char* const FIXTURE_FOLDERS = "folder 000000004-Alpha\ntime 10\nchapter 1\n"
                                    "folder 000000012-Beta\nscreenshot\nportraits 6\n"
                                    "folder Gamma\n"
                                    "folder default\n"
                                    "folder 000000020-Bad\nfault bad-signature\n";

} // namespace

TEST(CScreenSave, FactoryBuildsTheScreensClasses)
{
    CSaveWorld w;
    // Each row is a panel and an inclusive range of control ids, so {0, 25, 54} checks thirty
    // portrait buttons.
    const struct {
        DWORD nPanel, nFirst, nLast;
        bool (*pfnIs)(CUIControlBase*);
    } aRows[] = {
        {0, 1, 5, SaveControlIs<CUIControlButtonSaveScreenshot>},
        {0, 22, 22, SaveControlIs<CUIControlButtonSaveCancel>},
        {0, 23, 23, SaveControlIs<CUIControlScrollBarSaveGames>},
        {0, 25, 54, SaveControlIs<CUIControlButtonSavePortrait>},
        {0, 55, 59, SaveControlIs<CUIControlButtonSaveSlot>},
        {0, 60, 64, SaveControlIs<CUIControlButtonSaveDelete>},
        {1, 0, 0, SaveControlIs<CUIControlButtonSaveScreenshot>},
        {1, 3, 3, SaveControlIs<CUIControlEditSaveName>},
        {1, 7, 7, SaveControlIs<CUIControlButtonSavePopupDone>},
        {1, 8, 8, SaveControlIs<CUIControlButtonSavePopupCancel>},
        {1, 40, 45, SaveControlIs<CUIControlButtonSavePortrait>},
        {2, 0, 0, SaveControlIs<CUIControlTextDisplay>},
        {2, 1, 2, SaveControlIs<CUIControlButtonSaveError>},
        {3, 0, 0, SaveControlIs<CUIControlTextDisplay>},
        {3, 1, 1, SaveControlIs<CUIControlButtonSaveError>},
    };
    for (const auto& row : aRows)
        for (DWORD nId = row.nFirst; nId <= row.nLast; ++nId) {
            ASSERT_NE(w.Panel(row.nPanel), nullptr) << row.nPanel;
            EXPECT_TRUE(row.pfnIs(w.Panel(row.nPanel)->GetControl(nId))) << row.nPanel << " " << nId;
        }
    // The pop-ups start closed; the name labels show one line.
    for (DWORD nPanel = 1; nPanel <= 3; ++nPanel)
        EXPECT_FALSE(w.Panel(nPanel)->m_bActive) << nPanel;
    for (DWORD nRow = 0; nRow < 5; ++nRow)
        EXPECT_EQ(dynamic_cast<CUIControlLabel*>(w.Panel(0)->GetControl(CSCREENSAVE_NAME_LABEL + nRow))->m_wFlags & 0x100,
                  0);
}

TEST(CScreenSave, ListsTheFoldersAndTheNewSaveRow)
{
    // A highest number of -1 means that no folder counts for the numbering; the folders numbered 0
    // to 3 in the last case leave it there. Where no folder exists, the first row is the new-save
    // row itself, hence time and chapter 0.
    const struct {
        const char* pszName;
        const char* pszFolders;
        std::vector<std::string> asNames;
        LONG nHighest;
        LONG nFirstTime; // the first row's game ticks and chapter
        LONG nFirstChapter;
    } aCases[] = {
        {"fixture folders", FIXTURE_FOLDERS, {"Alpha", "Beta", "Gamma", ""}, 12, 150, 1},
        {"no folder", "", {""}, -1, 0, 0},
        {"automatic saves only",
         "folder 000000000-Auto-Save\nfolder 000000001-Quick-Save-Backup\nfolder 000000002-Quick-Save\nfolder 3-Three\n",
         {"Auto-Save", "Quick-Save-Backup", "Quick-Save", "Three", ""},
         -1, 0, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSaveWorld w;
        w.Write(c.pszFolders);
        w.save.SetMode(CSCREENSAVE_MODE_RETURN);
        w.save.OnActivate();
        // Both SetMode and OnActivate have run by now, so this also shows that the two together do
        // not list a folder twice.
        EXPECT_EQ(w.Names(), c.asNames);
        EXPECT_EQ(w.save.GetHighestSaveNumber(), c.nHighest);
        // The game holds no "chapters" table: a chapter without a title, not a failure.
        EXPECT_EQ(w.save.GetGameSlot(0)->m_nGameTime, c.nFirstTime);
        EXPECT_EQ(w.save.GetGameSlot(0)->m_nChapter, c.nFirstChapter);
        EXPECT_TRUE(w.save.GetGameSlot(0)->m_sChapter.IsEmpty());
        // The new-save row shows 15304, can be saved into and not deleted.
        const int nRow = (int)(w.save.GetNumGameSlots() - 1 - w.save.GetTopRow());
        // The controls are numbered by visible row, so the top row was taken off the last slot's
        // index: with five slots and top row 0 the new-save row is row 4.
        auto* pLabel = dynamic_cast<CUIControlLabel*>(w.Panel(0)->GetControl(CSCREENSAVE_NAME_LABEL + (DWORD)nRow));
        ASSERT_NE(pLabel, nullptr);
        EXPECT_EQ(pLabel->m_sText, FetchString(CSCREENSAVE_STRREF_NEW_SAVE));
        EXPECT_TRUE(w.Button(0, CSCREENSAVE_SAVE + (DWORD)nRow)->m_bEnabled);
        EXPECT_FALSE(w.Button(0, CSCREENSAVE_DELETE + (DWORD)nRow)->m_bEnabled);
        // Nothing has been saved in this row yet, so there is no picture and the call reports that
        // it drew none.
        EXPECT_FALSE(w.save.DrawScreenshot(w.save.GetNumGameSlots() - 1, POINT{0, 0}, RECT{0, 0, 10, 10}));
    }
}

TEST(CScreenSave, NamesTheFolderItWrites)
{
    // A new number is one above the highest, but at least 4, written with nine digits: 9 gives
    // 000000010, and -1 gives 000000004 rather than 0. Overwriting keeps the old folder's number;
    // a folder without one, such as Manual beside 12, gets 13. The old folder goes because its
    // name changes.
    const struct {
        const char* pszName;
        const char* pszFolders;
        const char* pszSlot; // the overwritten folder; empty: the new-save row
        const char* pszTyped;
        const char* pszWritten;
        const char* pszGone;
    } aCases[] = {
        {"first save", "folder 000000002-Quick-Save\n", "", "Mine", "000000004-Mine", ""},
        {"after the highest", "folder 000000009-X\n", "", "Next", "000000010-Next", ""},
        {"overwrite keeps the number", "folder 000000007-Old\n", "000000007-Old", "New", "000000007-New", "000000007-Old"},
        {"overwrite without a number", "folder 000000012-Beta\nfolder Manual\n", "Manual", "Fresh", "000000013-Fresh",
         "Manual"},
        {"overwrite without a number, none above 3", "folder Manual\n", "Manual", "Fresh", "000000004-Fresh", "Manual"},
        {"blanks around the name", "", "", "  Name  ", "000000004-Name", ""},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSaveWorld w;
        w.Write(c.pszFolders);
        w.save.SetMode(CSCREENSAVE_MODE_RETURN);
        w.SaveAs(c.pszSlot, c.pszTyped);
        EXPECT_TRUE(w.Exists(c.pszWritten));
        // With an empty name the path would be the save folder itself, which exists, so the check
        // would fail.
        if (*c.pszGone != 0)
            EXPECT_FALSE(fs::exists(w.SaveDir() / c.pszGone));
        // Mode 0 goes back to the world screen.
        EXPECT_EQ(w.App().GetActiveEngine(), &w.screenWorld);
        // The game remembers the full folder name with its number, not the typed one.
        EXPECT_EQ(w.world.Game().m_sSaveGame, c.pszWritten);
    }
}

TEST(CScreenSave, RefusesForbiddenAndDeviceNames)
{
    // A refusal of 0 means the name is accepted. Device names are matched without regard to case
    // but only as a whole, so "Con" is refused and "Console" passes.
    const struct {
        const char* pszTyped;
        DWORD nRefusal;
    } aCases[] = {
        {"Con", CSCREENSAVE_STRREF_RESERVED_NAME}, {"PRN", CSCREENSAVE_STRREF_RESERVED_NAME},
        {"aux", CSCREENSAVE_STRREF_RESERVED_NAME}, {"a.b", CSCREENSAVE_STRREF_FORBIDDEN_CHARACTER},
        {"a/b", CSCREENSAVE_STRREF_FORBIDDEN_CHARACTER}, {"why?", CSCREENSAVE_STRREF_FORBIDDEN_CHARACTER},
        {"Console", 0},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CScreenSave::CheckSaveName(c.pszTyped), c.nRefusal) << c.pszTyped;
    CSaveWorld w;
    w.save.SetMode(CSCREENSAVE_MODE_RETURN);
    // The same refusal through the pop-up: the error panel comes up on top of the name pop-up.
    w.SaveAs("", "Con");
    ASSERT_NE(w.save.GetTopPopup(), nullptr);
    EXPECT_EQ(w.save.GetTopPopup()->m_nID, CSCREENSAVE_ERROR_PANEL);
    EXPECT_EQ(w.save.GetMessage(), CSCREENSAVE_STRREF_RESERVED_NAME);
    w.Key(VK_RETURN);
    // No pop-up is left at all, so Return has closed the name pop-up along with the error.
    EXPECT_EQ(w.save.GetTopPopup(), nullptr);
    EXPECT_FALSE(fs::exists(w.SaveDir() / "000000004-Con"));
    // Blanks only leave the accept button disabled.
    w.save.OnSlotClick(0);
    // No folder was written, so the row 0 just clicked is the new-save row. Setting the text is
    // enough to update the accept button; no key press is needed.
    w.Edit()->SetText("   ");
    EXPECT_FALSE(w.Button(CSCREENSAVE_NAME_PANEL, CSCREENSAVE_POPUP_DONE)->m_bEnabled);
    w.Edit()->SetText(" x ");
    EXPECT_TRUE(w.Button(CSCREENSAVE_NAME_PANEL, CSCREENSAVE_POPUP_DONE)->m_bEnabled);
}

TEST(CScreenSave, AFailedOverwriteKeepsTheOldFolder)
{
    for (LONG nMode : {CSCREENSAVE_MODE_RETURN, CSCREENSAVE_MODE_QUIT}) {
        SCOPED_TRACE(nMode);
        CSaveWorld w;
        w.Write("folder 000000007-Old\ntime 3\n");
        w.save.SetMode(nMode);
        // Must follow the construction of the world, which sets the flag to TRUE.
        s_bSaveSpace = FALSE;
        w.SaveAs("000000007-Old", "New");
        EXPECT_TRUE(w.Exists("000000007-Old"));
        // A failed save must leave neither a new folder nor a damaged old one.
        EXPECT_FALSE(fs::exists(w.SaveDir() / "000000007-New"));
        // This holds in mode 1 as well: a save that failed does not go on to end the game.
        EXPECT_EQ(w.App().GetActiveEngine(), &w.save);
        ASSERT_NE(w.save.GetTopPopup(), nullptr);
        EXPECT_EQ(w.save.GetTopPopup()->m_nID, CSCREENSAVE_ERROR_PANEL);
        EXPECT_EQ(w.save.GetMessage(), CORVGAME_SAVE_FAILED_TEXT);
        EXPECT_EQ(w.Names(), (std::vector<std::string>{"Old", ""}));
    }
}

// Mode 1 saves, then ends the game at the connection screen; in a session the session is
// closed at once and the connection screen will say so.
TEST(CScreenSave, SavingBeforeQuittingEndsTheGame)
{
    const struct {
        const char* pszName;
        CTestWorld::Mode mode;
    } aCases[] = {{"single player", CTestWorld::Mode::SinglePlayer}, {"host", CTestWorld::Mode::Host}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSaveWorld w;
        w.world.SetMode(c.mode);
        w.world.Game().m_bGameRunning = 1;
        w.save.SetMode(CSCREENSAVE_MODE_QUIT);
        {
            // The frame taker lives only for the save and is gone before the results are checked.
            CFrameTaker frames(w.App());
            w.SaveAs("", "Last");
        }
        EXPECT_TRUE(w.Exists("000000004-Last"));
        EXPECT_EQ(w.App().GetActiveEngine(), &w.connection);
        EXPECT_EQ(w.world.Game().m_bGameRunning, 0);
        EXPECT_FALSE(w.App().cNetwork.GetSessionOpen());
        // (DWORD)-1 stands for no message: only the host, whose session was closed, has something
        // to be told.
        EXPECT_EQ(w.connection.m_nMessageText,
                  c.mode == CTestWorld::Mode::Host ? CSCREENCONNECTION_STRREF_SESSION_ENDED : (DWORD)-1);
        // Leaving the screen drops the list of slots.
        EXPECT_EQ(w.save.GetNumGameSlots(), 0);
    }
}

TEST(CScreenSave, ScrollsFiveRowsAtATime)
{
    CSaveWorld w;
    std::string sFolders;
    // Numbers 4 to 14, padded to nine digits, make eleven folders; the new-save row is the twelfth
    // slot.
    for (int i = 4; i < 15; ++i)
        sFolders += "folder " + std::string(i < 10 ? "00000000" : "0000000") + std::to_string(i) + "-S\n";
    w.Write(sFolders);
    w.save.SetMode(CSCREENSAVE_MODE_RETURN);
    ASSERT_EQ(w.save.GetNumGameSlots(), 12);
    // The screen opens at the end of the list, where the new-save row is: 12 slots less 5 visible
    // rows gives top row 7, which is also what End reaches.
    EXPECT_EQ(w.save.GetTopRow(), 7);
    w.Key(VK_HOME);
    EXPECT_EQ(w.save.GetTopRow(), 0);
    w.Key(VK_END);
    EXPECT_EQ(w.save.GetTopRow(), 7);
    w.save.SetTopRow(0);
    // Asked for 10 rows, the page moves by 4 only, one less than the five visible, so the last row
    // of the old page stays in view as the first of the new one.
    w.save.PageDown(10);
    EXPECT_EQ(w.save.GetTopRow(), 4);
    w.save.PageUp(10);
    EXPECT_EQ(w.save.GetTopRow(), 0);
}

TEST(CScreenSave, NamePopupShowsPortraitsInTheirOrder)
{
    CSaveWorld w;
    w.Write(FIXTURE_FOLDERS);
    w.save.SetMode(CSCREENSAVE_MODE_RETURN);
    w.save.SetTopRow(0);
    w.save.OnSlotClick(1);
    ASSERT_EQ(w.save.GetSelectedSlot(), 1);
    // Indexed by control id less 40. The first three controls show the second half of the party:
    // control 40 shows portrait 3, and control 43 shows portrait 0.
    const int aShown[] = {3, 4, 5, 0, 1, 2};
    for (DWORD nId = 40; nId <= 45; ++nId) {
        auto* pPortrait = dynamic_cast<CUIControlButtonSavePortrait*>(w.Panel(CSCREENSAVE_NAME_PANEL)->GetControl(nId));
        ASSERT_NE(pPortrait, nullptr);
        int nSlot = -1, nPortrait = -1;
        pPortrait->GetShownPortrait(nSlot, nPortrait);
        EXPECT_EQ(nSlot, 1);
        EXPECT_EQ(nPortrait, aShown[nId - 40]) << nId;
    }
    // The edit field starts with the save's name without its number.
    EXPECT_EQ(w.Edit()->GetText(), "Beta");
    // Esc closes the pop-up, a second leaves for the options screen.
    w.Key(VK_ESCAPE);
    EXPECT_EQ(w.save.GetTopPopup(), nullptr);
    w.Key(VK_ESCAPE);
    EXPECT_EQ(w.App().GetActiveEngine(), &w.options);
    // As after a save, the list is dropped on leaving.
    EXPECT_EQ(w.save.GetNumGameSlots(), 0);
}
