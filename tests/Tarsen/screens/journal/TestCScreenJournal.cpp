// The journal screen over the sample set's "GUIJRNL": the chapter it opens on, page turning
// and its sounds, the entries the local player reads, the text export of one chapter and of
// all, a failed export, the rest question's hold on the keys, and the notes written, changed,
// reverted and deleted from the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/journal/CUIControlButtonJournalNotePopup.h"
#include "Tarsen/screens/journal/CUIControlButtonJournalPage.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/screens/journal/CUIControlTextDisplayJournal.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/TlkWriter.h"
#include "platform/VirtualKeys.h"
#include "support/FontFixture.h"
#include "support/PartyFixture.h"
#include "support/TestPaths.h"
#include "support/UIFixture.h"

namespace fs = std::filesystem;

namespace {

// These numbers are both talk table references and indexes into the 120-element vector that the
// fixture fills, so a new one must stay below 120. They must also differ from one another, because
// tests remove and recognise entries by reference.
constexpr DWORD TITLE0 = 100, TITLE1 = 101, ENTRY_A = 110, ENTRY_B = 111, ENTRY_LONG = 112, ENTRY_HIDDEN = 113,
                ENTRY_C = 114, ENTRY_D = 115;

// With no blank anywhere in it, the word can only be split by force. Its 200 letters come out of
// the export as pieces of 70, 70 and 60.
const std::string LONG_WORD(200, 'x');

// The screen on a world of one member, "GUIJRNL" loaded, chapter titles in "CHAPTERS" and
// journal entries of chapters 0 and 2 of every kind; one entry is for party slot 3 only.
struct CJournal {
    // The order matters: panels, fonts, chapter titles and talk table are in place before the
    // journal entries are made, and the screen is initialised last, over all of them. The checks
    // here are EXPECT because gtest's ASSERT macros return from the function with a value, which a
    // constructor cannot do.
    explicit CJournal(CTestWorld& world) : m_world(world)
    {
        std::string sPanels;
        EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUIJRNL.panels", sPanels));
        EXPECT_TRUE(world.Resources().Add("GUIJRNL.SNU", PanelFileBytes(sPanels)));
        const fixtures::FontFiles font = TestFontFiles();
        EXPECT_TRUE(world.Resources().Add("NORMAL.BAM", font.bam));
        EXPECT_TRUE(world.Resources().Add("NORMAL.BAH", font.bah));
        // The world's rules are taken as a starting point and handed back with CHAPTERS added, so
        // the other tables stay as they were. Only chapters 0 and 1 get a title row; chapter 2 has
        // entries but no title, which the export of all chapters relies on.
        CRuleTableSet tables = world.Rules();
        tables.Columns("CHAPTERS", {"TITLE", "TEXT"})
            .Row("CHAPTERS", "NONE", {"-1", "-1"})
            .Row("CHAPTERS", "PROLOGUE", {std::to_string(TITLE0), "-1"})
            .Row("CHAPTERS", "CHAPTER1", {std::to_string(TITLE1), "-1"});
        world.UseRules(tables);
        // The position in the vector is the reference by which a text is found. The highest one
        // used is 115, and the elements left untouched are empty texts.
        std::vector<fixtures::TlkEntry> aEntries(120);
        aEntries[TITLE0].sText = "The Road North";
        aEntries[TITLE1].sText = "The Gate";
        aEntries[ENTRY_A].sText = "We left the valley at dawn.";
        aEntries[ENTRY_B].sText = "Brand found the toll bridge closed, and the keeper gone from his post "
                                  "since the last moon.";
        aEntries[ENTRY_LONG].sText = LONG_WORD;
        aEntries[ENTRY_HIDDEN].sText = "Only the fourth member reads this.";
        aEntries[ENTRY_C].sText = "A quest done.";
        aEntries[ENTRY_D].sText = "From an older game.";
        const std::string sTlk = (Folder() / "dialog.tlk").string();
        EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        EXPECT_TRUE(App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        // Notes are texts of the talk table's override.
        App().m_tlkTable.OpenOverride((Folder() / "journal.toh").string().c_str(),
                                      (Folder() / "journal.tot").string().c_str());
        AddParty(world, 1);
        // Each mask bit stands for a party slot: 0x01 is slot 0, 0x08 is slot 3 (1 << 3) and 0xFF
        // is all of them. The party has one member, so ENTRY_HIDDEN is in the journal but not on
        // the screen. The rows are grouped by chapter so that saved record i belongs to row i;
        // keep that grouping when adding rows, and keep the hidden entry last in its chapter,
        // because tests use a visible place as an entry number.
        const struct {
            DWORD nStrref;
            LONG nChapter;
            WORD nKind;
            BYTE nMask;
        } aJournal[] = {
            {ENTRY_A, 0, 0, 0xFF},      {ENTRY_B, 0, 1, 0x01}, {ENTRY_LONG, 0, 2, 0xFF},
            {ENTRY_HIDDEN, 0, 1, 0x08}, {ENTRY_C, 2, 2, 0xFF}, {ENTRY_D, 2, 4, 0xFF},
        };
        // AddEntryInCurrentChapter takes no chapter, so the CHAPTER variable has to be set before
        // each call for the entry to land where its row says.
        for (const auto& entry : aJournal) {
            SetChapter(entry.nChapter);
            EXPECT_EQ(Game().m_cJournal.AddEntryInCurrentChapter(entry.nStrref, entry.nKind), 1);
        }
        // The masks are the saved form's: written through the journal's own records.
        std::vector<BYTE> aRecords(Game().m_cJournal.CountEntries() * CGAMEJOURNAL_SAVED_BYTES);
        // A mask cannot be given when an entry is added, so the journal is written out to bytes,
        // byte 11 of each record is overwritten, and the result is read back in.
        Game().m_cJournal.WriteEntries(aRecords.data(), (DWORD)aRecords.size());
        for (size_t i = 0; i < std::size(aJournal); ++i)
            aRecords[i * CGAMEJOURNAL_SAVED_BYTES + 11] = aJournal[i].nMask;
        // The journal is emptied first, so that what it holds afterwards comes from the changed
        // records alone.
        Game().m_cJournal.ClearAll();
        EXPECT_TRUE(Game().m_cJournal.ReadEntries(aRecords.data(), (DWORD)aRecords.size(),
                                                  (DWORD)std::size(aJournal)));
        // The save name decides the folder the exports go to: "default" gives mpsave/default,
        // where ReadExport looks. The chapter is set back to 0 because the loop above left it at
        // 2.
        Game().m_sSaveGame = "default";
        SetChapter(0);
        // The application holds plain pointers to members of this fixture, which is why the
        // destructor has to clear them again.
        App().m_pScreenJournal = &journal;
        App().m_pScreenWorld = &screenWorld;
        journal.OnInitialize();
    }
    // The world is created before the fixture in each test and so outlives it. The pointers,
    // including the active engine that a test may have selected, are cleared here while both
    // screens still exist; otherwise the application would be left pointing at destroyed objects.
    ~CJournal()
    {
        App().m_pActiveEngine = nullptr;
        App().m_pScreenJournal = nullptr;
        App().m_pScreenWorld = nullptr;
    }
    CTarsenSarnic& App() { return m_world.App(); }
    COrvGame& Game() { return m_world.Game(); }
    fs::path Folder() { return m_world.Resources().Application().Folder().Path(); }
    fs::path SaveFolder() { return Folder() / "mpsave" / "default"; }
    // An existing CHAPTER variable is changed in place and one is added only when none is found,
    // so repeated calls do not pile up variables of the same name.
    void SetChapter(LONG nChapter)
    {
        CVariable variable;
        variable.SetName("CHAPTER");
        variable.m_intValue = nChapter;
        if (CVariable* pOld = Game().m_cVariables.Find("CHAPTER"))
            pOld->m_intValue = nChapter;
        else
            Game().m_cVariables.Add(&variable);
    }
    CUIPanel* Main() { return journal.m_cUIManager.GetPanel(CSCREENJOURNAL_MAIN_PANEL); }
    // Items are read from 0 until the display reports there are no more. A missing control, or one
    // of another type, gives an empty list, so a test that expects items fails on the count rather
    // than crashing.
    std::vector<std::string> Items(DWORD nId)
    {
        auto* pText = dynamic_cast<CUIControlTextDisplay*>(Main()->GetControl(nId));
        std::vector<std::string> aItems;
        CString sLabel, sText;
        for (LONG n = 0; pText != nullptr && pText->GetItemText(n, sLabel, sText); ++n)
            aItems.push_back(sText.GetString());
        return aItems;
    }
    // The key goes into the first slot of the screen's captured keys, and OnKeyDown(1) says that
    // one slot is filled. Ctrl is let go afterwards, so that the next plain key is not taken for a
    // shortcut.
    void Key(BYTE nKey, BOOL bCtrl = FALSE)
    {
        journal.SetCtrlKeyState(bCtrl);
        journal.GetCapturedKeyFlags()[0] = nKey;
        journal.OnKeyDown(1);
        journal.SetCtrlKeyState(FALSE);
    }
    // The number is padded to two places with a blank, so chapter 1 is "Chapter 1.txt". The file
    // is read in binary to compare line breaks exactly as written. A file that cannot be opened
    // gives "<missing>", which keeps it apart from an empty file, which gives "".
    std::string ReadExport(int nChapter)
    {
        char szName[32];
        snprintf(szName, sizeof(szName), "Chapter%2d.txt", nChapter);
        std::ifstream file(SaveFolder() / szName, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return file ? text.str() : std::string("<missing>");
    }
    // With no pop-up open the result is (DWORD)-1, the value the tests compare with to say that
    // nothing is open.
    DWORD TopPanel() { return journal.GetTopPopup() != nullptr ? journal.GetTopPopup()->m_nID : (DWORD)-1; }
    CUIPanel* NotePanel() { return journal.m_cUIManager.GetPanel(CSCREENJOURNAL_NOTE_PANEL); }
    CUIControlEditMultiLine* Edit(CUIPanel* pPanel, DWORD nId)
    {
        return pPanel != nullptr ? dynamic_cast<CUIControlEditMultiLine*>(pPanel->GetControl(nId)) : nullptr;
    }
    CUIControlButtonJournalNotePopup* NoteButton(DWORD nId)
    {
        return dynamic_cast<CUIControlButtonJournalNotePopup*>(NotePanel()->GetControl(nId));
    }
    // A right click on the first line of the nVisible-th entry the display shows (its date),
    // or below the last line with -1, at the screen's point of it.
    void RightClickEntry(LONG nVisible)
    {
        // The ASSERT macros leave only this helper, not the test that called it: a failure is
        // recorded, but the test goes on without the click.
        auto* pText = dynamic_cast<CUIControlTextDisplayJournal*>(Main()->GetControl(CSCREENJOURNAL_ENTRIES));
        ASSERT_NE(pText, nullptr);
        // Lines are numbered from 0, so the line count itself is the first line past the end. That
        // is where a press with -1 goes.
        LONG nLine = pText->GetLineCount();
        if (nVisible >= 0) {
            // Each entry is three items (date, text, empty line), so visible entry 2 starts at
            // item 6. A wrapped text takes several lines, so an item's number is not its line
            // number; the loop walks down to the first line that belongs to the item.
            POSITION posItem = pText->FindItemByIndex(nVisible * 3);
            ASSERT_NE(posItem, nullptr);
            nLine = 0;
            while (pText->GetItemPosAt(nLine) != posItem)
                ASSERT_LT(++nLine, pText->GetLineCount());
        }
        const LONG y = pText->m_nY + (nLine - pText->GetTopLine()) * pText->m_nLineHeight -
                       pText->GetScrollOffset() + 1;
        // Nothing here scrolls the display. An entry further down has to be brought into view
        // before this helper can click it.
        ASSERT_LT(y, pText->m_nY + pText->m_nHeight) << "the line is in view";
        // Through the screen: the manager offers the press to the panel under it.
        journal.OnRButtonDown(Main()->m_nX + pText->m_nX + 5, Main()->m_nY + y);
        journal.OnRButtonUp(Main()->m_nX + pText->m_nX + 5, Main()->m_nY + y);
    }
    // Typed text and a key through the manager, as the edit holding the keyboard takes them.
    void TypeInto(CUIControlEditMultiLine* pEdit, const char* pszText, BYTE nKey)
    {
        ASSERT_NE(pEdit, nullptr);
        // The edit must hold the keyboard before the key is sent, or the key would act on the
        // screen instead. The text is set as a whole and not typed letter by letter; only the
        // closing key takes the screen's key path.
        journal.m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
        pEdit->SetText(CString(pszText));
        Key(nKey);
    }
    // No chapter is passed, so an entry number counts within the chapter the journal is currently
    // at, entries hidden from the player included.
    std::string Text(LONG nEntry) { return Game().m_cJournal.GetEntryText(nEntry).GetString(); }

    CTestWorld& m_world;
    CScreenJournal journal;
    CScreenWorld screenWorld;
};

} // namespace

TEST(CScreenJournal, OpensOnTheGamesChapterHeldToTheJournal)
{
    // The pages run from 0 to 6: a game chapter of 9 is held to 6, one of -1 to 0, and 2 is taken
    // as it is.
    const struct {
        LONG nGameChapter;
        LONG nShown;
    } aCases[] = {{9, 6}, {-1, 0}, {2, 2}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nGameChapter);
        CTestWorld world;
        CJournal s(world);
        s.SetChapter(c.nGameChapter);
        s.journal.OnGameInit();
        EXPECT_EQ(s.journal.m_nChapter, c.nShown);
    }
}

TEST(CScreenJournal, ShowsTheTitleAndTheEntriesTheLocalPlayerReads)
{
    CTestWorld world;
    CJournal s(world);
    // Selecting the screen as the active engine is what fills its panel; the texts are read only
    // after it.
    world.App().SelectEngine(&s.journal);
    EXPECT_EQ(s.Items(CSCREENJOURNAL_TITLE), (std::vector<std::string>{"The Road North"}));
    const std::vector<std::string> aItems = s.Items(CSCREENJOURNAL_ENTRIES);
    ASSERT_EQ(aItems.size(), 9u); // three entries of a date, a text and an empty line
    EXPECT_EQ(aItems[0], "Day 1, 00:00");
    EXPECT_EQ(aItems[1], "We left the valley at dawn.");
    // The date in yellow, the text in the colour of its kind: 0 made here, 1 open, 2 finished.
    auto* pEntries = dynamic_cast<CUIControlTextDisplay*>(s.Main()->GetControl(CSCREENJOURNAL_ENTRIES));
    // Entry n has its date at item 3n and its text at 3n + 1, so items 1, 4 and 7 are the texts of
    // the entries of kinds 0, 1 and 2.
    const struct {
        LONG nItem;
        COLORREF rgb;
    } aColours[] = {{0, RGB(200, 200, 0)}, {1, RGB(250, 250, 250)}, {4, RGB(255, 255, 255)}, {7, RGB(180, 180, 180)}};
    for (const auto& c : aColours) {
        SCOPED_TRACE(c.nItem);
        COLORREF rgb = 0;
        ASSERT_TRUE(pEntries->GetItemTextColor(c.nItem, rgb));
        EXPECT_EQ(rgb, c.rgb);
    }
    // The display breaks the word into its lines; the item joins them with blanks.
    std::string sLong = aItems[7];
    // Removing every blank is sound only because the word has none of its own; what is left must
    // be the full 200 letters.
    std::erase(sLong, ' ');
    EXPECT_EQ(sLong, LONG_WORD);
}

TEST(CScreenJournal, PagesStopAtBothEndsAndADoubleClickTurnsOnce)
{
    CTestWorld world;
    CJournal s(world);
    world.App().SelectEngine(&s.journal);
    auto* pPrevious = dynamic_cast<CUIControlButtonJournalPage*>(s.Main()->GetControl(CSCREENJOURNAL_PREVIOUS));
    auto* pNext = dynamic_cast<CUIControlButtonJournalPage*>(s.Main()->GetControl(CSCREENJOURNAL_NEXT));
    ASSERT_NE(pPrevious, nullptr);
    ASSERT_NE(pNext, nullptr);
    s.Key(VK_PRIOR);
    EXPECT_EQ(s.journal.m_nChapter, 0);
    // The click turns from 0 to 1 and the double click from 1 to 2. If a double click turned
    // twice, the page would be 3.
    pNext->OnLButtonClick(0, 0);
    pNext->OnLButtonDoubleClick(0, 0);
    EXPECT_EQ(s.journal.m_nChapter, 2);
    EXPECT_EQ(s.Items(CSCREENJOURNAL_ENTRIES).size(), 6u);
    // Four presses reach chapter 6 from 2; the last two must change nothing.
    for (int n = 0; n < 6; ++n)
        s.Key(VK_NEXT);
    EXPECT_EQ(s.journal.m_nChapter, 6);
    pPrevious->OnLButtonClick(0, 0);
    EXPECT_EQ(s.journal.m_nChapter, 5);
}

TEST(CScreenJournal, CtrlSWritesTheShownChapterWrapped)
{
    CTestWorld world;
    CJournal s(world);
    world.App().SelectEngine(&s.journal);
    s.Key('S', TRUE);
    // The date is wrapped together with its text. In the second entry "Day 1, 00:00 : " is 15
    // characters and the text up to "keeper" 50 more, so the last blank within the first 70
    // characters comes right after "keeper" and the break falls there. For the long word, the only
    // blank to break at is the one after the colon; the word itself is then cut at 70. The entry
    // for slot 3 does not appear.
    const std::string sExpected = "The Road North:\n\n"
                                  "Day 1, 00:00 : We left the valley at dawn.\n\n"
                                  "Day 1, 00:00 : Brand found the toll bridge closed, and the keeper\n"
                                  "gone from his post since the last moon.\n\n"
                                  "Day 1, 00:00 :\n" +
                                  LONG_WORD.substr(0, 70) + "\n" + LONG_WORD.substr(70, 70) + "\n" +
                                  LONG_WORD.substr(140) + "\n\n";
    EXPECT_EQ(s.ReadExport(0), sExpected);
    EXPECT_EQ(s.ReadExport(1), "<missing>");
}

TEST(CScreenJournal, WrapBreaksAtBlanksLineBreaksAndOverlongWords)
{
    // A line holds up to 70 characters. The second case has 81 and breaks at its blank, which the
    // line break replaces. The fourth has no blank, so it is cut after 70 and leaves 5, with no
    // character lost.
    const struct {
        const char* pszName;
        std::string sText;
        std::string sWrapped;
    } aCases[] = {
        {"short", "a b", "a b"},
        {"at the last blank", std::string(60, 'a') + " " + std::string(20, 'b'),
         std::string(60, 'a') + "\n" + std::string(20, 'b')},
        {"a line break first", "one\ntwo", "one\ntwo"},
        {"no blank", std::string(75, 'c'), std::string(70, 'c') + "\n" + "ccccc"},
        {"empty", "", ""},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(std::string(CGameJournal::WrapText(CString(c.sText.c_str())).GetString()), c.sWrapped);
    }
}

TEST(CScreenJournal, CtrlAWritesOnlyChaptersWithEntriesAndNeitherKeyActsUnderAPopup)
{
    CTestWorld world;
    CJournal s(world);
    world.App().SelectEngine(&s.journal);
    s.journal.OnRestButton();
    ASSERT_NE(s.TopPanel(), (DWORD)-1);
    // Both shortcuts are tried while the rest question is open. The same Ctrl+A after Esc does
    // write, which shows that the pop-up was what held it back.
    s.Key('A', TRUE);
    s.Key('S', TRUE);
    EXPECT_EQ(s.ReadExport(0), "<missing>");
    s.Key(VK_ESCAPE);
    s.Key('A', TRUE);
    EXPECT_NE(s.ReadExport(0), "<missing>");
    // Searching with rfind from position 0 tests whether the text starts this way. The title is
    // empty, so the heading is just its colon.
    EXPECT_EQ(s.ReadExport(2).rfind(":\n\nDay 1", 0), 0u); // a chapter without a title row
    // Chapter 1 has a title but no entries and still gets no file: the entries decide, not the
    // title.
    for (int n : {1, 3, 4, 5, 6})
        EXPECT_EQ(s.ReadExport(n), "<missing>");
}

TEST(CScreenJournal, AFailedExportSaysSoAndKeepsTheChapter)
{
    CTestWorld world;
    CJournal s(world);
    world.App().SelectEngine(&s.journal);
    s.Key(VK_NEXT);
    // A folder where the file should go: the write cannot happen, whoever runs the test.
    fs::create_directories(s.SaveFolder() / "Chapter 1.txt");
    // The journal reports the failure through its return value. The same export through Ctrl+S
    // must leave the page where it is and open no pop-up.
    EXPECT_FALSE(world.Game().m_cJournal.ExportChapter(1));
    s.Key('S', TRUE);
    EXPECT_EQ(s.journal.m_nChapter, 1);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    // As a save name, ".." leads out of mpsave instead of naming a folder in it; the export of all
    // chapters returns FALSE for it.
    world.Game().m_sSaveGame = "..";
    EXPECT_FALSE(world.Game().m_cJournal.ExportAll());
}

TEST(CScreenJournal, TheRestQuestionHoldsTheKeys)
{
    CTestWorld world;
    CJournal s(world);
    world.App().SelectEngine(&s.journal);
    s.journal.OnRestButton();
    ASSERT_EQ(s.TopPanel(), CSCREENJOURNAL_MESSAGE3_PANEL);
    EXPECT_EQ(s.journal.m_nErrorState, 1);
    // Neither page down nor the digit key may reach the screen under the question. Esc then closes
    // it without leaving the journal.
    s.Key(VK_NEXT);
    s.Key('1');
    EXPECT_EQ(s.journal.m_nChapter, 0);
    s.Key(VK_ESCAPE);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    EXPECT_EQ(world.App().GetActiveEngine(), &s.journal);

    // The clock is read before the question is asked a second time. Return answers yes, and the
    // rest shows as game time having moved on.
    const DWORD nBefore = world.Game().m_worldTime.m_gameTime;
    s.journal.OnRestButton();
    s.Key(VK_RETURN);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    EXPECT_GT(world.Game().m_worldTime.m_gameTime, nBefore);
    EXPECT_FALSE(g_bRestUntilHealed);
}

TEST(CScreenJournal, TheNoteFieldAddsANoteAtTheEndOfTheCurrentChapter)
{
    CTestWorld world;
    CJournal s(world);
    world.App().SelectEngine(&s.journal);
    CUIControlEditMultiLine* pNew = s.Edit(s.Main(), CSCREENJOURNAL_NEW_NOTE);
    ASSERT_NE(pNew, nullptr);
    // The game moves to chapter 2 while the screen still shows chapter 0, so the test can tell the
    // game's chapter from the page on view: the note has to go into the former.
    s.SetChapter(2);
    s.TypeInto(pNew, "   \n ", VK_RETURN);
    EXPECT_EQ(world.Game().m_cJournal.GetChapter(2).size(), 2u) << "a blank text is no note";
    // The blank after \x01 belongs to the text and also ends the escape. A hexadecimal escape
    // takes in every hex digit that follows, so a letter such as "a" directly after it would
    // become part of the character.
    s.TypeInto(pNew, "Met the ferryman\x01 at the ford.\nHe wants silver.", VK_RETURN);
    ASSERT_EQ(world.Game().m_cJournal.GetChapter(2).size(), 3u);
    EXPECT_EQ(s.journal.m_nChapter, 2) << "the screen turns to the chapter the note went into";
    EXPECT_EQ(world.Game().m_cJournal.GetEntryType(2), 0);
    EXPECT_EQ(s.Text(2), "Met the ferryman at the ford.\nHe wants silver.") << "control bytes dropped";
    const std::vector<std::string> aItems = s.Items(CSCREENJOURNAL_ENTRIES);
    ASSERT_EQ(aItems.size(), 9u);
    // The third entry's text is item 7 (2 * 3 + 1). Only one word is looked for, because the
    // display joins wrapped lines with blanks and the item need not equal the stored text.
    EXPECT_NE(aItems[7].find("ferryman"), std::string::npos);
    EXPECT_EQ(std::string(pNew->GetText().GetString()), "");
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    // The keys are the screen's again.
    s.Key(VK_PRIOR);
    EXPECT_EQ(s.journal.m_nChapter, 1);
}

TEST(CScreenJournal, ARightClickOpensAnEntryWithTheButtonsItsKindAllows)
{
    // Delete is offered for kinds 0, 2 and 4 but not for an open story entry. Revert needs an
    // edited text over one of the story's own, so a note of kind 0 never offers it, edited or not.
    const struct {
        const char* pszName;
        LONG nChapter;
        LONG nVisible; // the entry's place on the screen
        bool bEditedFirst;
        bool bOpens, bDelete, bRevert;
    } aCases[] = {
        {"a note (kind 0)", 0, 0, false, true, true, false},
        {"an edited note stays unrevertable", 0, 0, true, true, true, false},
        {"an open story entry (kind 1)", 0, 1, false, true, false, false},
        {"an edited open entry", 0, 1, true, true, false, true},
        {"a finished entry (kind 2)", 2, 0, false, true, true, false},
        {"an old game's entry (kind 4), edited", 2, 1, true, true, true, true},
        {"below the last entry", 0, -1, false, false, false, false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CJournal s(world);
        world.App().SelectEngine(&s.journal);
        for (LONG n = 0; n < c.nChapter; ++n)
            s.Key(VK_NEXT);
        // The visible place serves as the entry number here, which holds because no hidden entry
        // comes before the ones used. The text is changed behind the screen's back, so the panel
        // has to be updated before the click.
        if (c.bEditedFirst)
            world.Game().m_cJournal.SetEntryText(c.nVisible, CString("Changed."));
        s.journal.UpdateMainPanel();
        s.RightClickEntry(c.nVisible);
        ASSERT_EQ(s.TopPanel() == CSCREENJOURNAL_NOTE_PANEL, c.bOpens);
        if (!c.bOpens)
            continue;
        EXPECT_EQ(std::string(s.Edit(s.NotePanel(), CSCREENJOURNAL_NOTE_EDIT)->GetText().GetString()),
                  s.Text(s.journal.m_nNoteEntry));
        EXPECT_TRUE(s.NoteButton(CSCREENJOURNAL_NOTE_DONE)->m_bEnabled);
        // The button's flag is compared with 0 to turn it into a plain bool before it is checked
        // against the expected one.
        EXPECT_EQ(s.NoteButton(CSCREENJOURNAL_NOTE_DELETE)->m_bEnabled != 0, c.bDelete);
        EXPECT_EQ(s.NoteButton(CSCREENJOURNAL_NOTE_REVERT)->m_bEnabled != 0, c.bRevert);
        // A second right click under the pop-up opens nothing else.
        const LONG nEntry = s.journal.m_nNoteEntry;
        s.journal.OpenEntryNote(0);
        EXPECT_EQ(s.journal.m_nNoteEntry, nEntry);
        s.Key(VK_ESCAPE);
        EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    }
}

TEST(CScreenJournal, TheNotePopupChangesRevertsAndDeletesAsTheKindAllows)
{
    CTestWorld world;
    CJournal s(world);
    world.App().SelectEngine(&s.journal);
    CGameJournal& journal = world.Game().m_cJournal;
    // The story's own text is kept now, before the first edit, to compare with after the revert.
    const std::string sStory = s.Text(1);

    // Changed with Return; an open story entry keeps its own text under the edit.
    s.RightClickEntry(1);
    ASSERT_EQ(s.TopPanel(), CSCREENJOURNAL_NOTE_PANEL);
    s.TypeInto(s.Edit(s.NotePanel(), CSCREENJOURNAL_NOTE_EDIT), "The bridge is open again.", VK_RETURN);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    EXPECT_EQ(s.Text(1), "The bridge is open again.");
    EXPECT_TRUE(journal.HasEditedText(1));
    EXPECT_EQ(s.Items(CSCREENJOURNAL_ENTRIES)[4], "The bridge is open again.");

    // An emptied story entry and its disabled Delete keep it; Esc keeps what was typed away.
    s.RightClickEntry(1);
    s.NoteButton(CSCREENJOURNAL_NOTE_DELETE)->OnLButtonClick(0, 0);
    EXPECT_EQ(s.TopPanel(), CSCREENJOURNAL_NOTE_PANEL) << "a disabled button takes no click";
    s.TypeInto(s.Edit(s.NotePanel(), CSCREENJOURNAL_NOTE_EDIT), "", VK_RETURN);
    // GetChapter counts all four entries of the chapter, the one hidden from the player included,
    // while the screen shows three.
    EXPECT_EQ(journal.GetChapter(0).size(), 4u);
    s.RightClickEntry(1);
    s.TypeInto(s.Edit(s.NotePanel(), CSCREENJOURNAL_NOTE_EDIT), "Never kept.", VK_ESCAPE);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    EXPECT_EQ(s.Text(1), "The bridge is open again.");

    // Revert brings the story's own text back.
    s.RightClickEntry(1);
    ASSERT_TRUE(s.NoteButton(CSCREENJOURNAL_NOTE_REVERT)->m_bEnabled);
    s.NoteButton(CSCREENJOURNAL_NOTE_REVERT)->OnLButtonClick(0, 0);
    EXPECT_EQ(s.Text(1), sStory);
    EXPECT_FALSE(journal.HasEditedText(1));

    // An unchanged text with Done leaves no edited copy.
    s.RightClickEntry(1);
    // Done is pressed on the text exactly as the pop-up loaded it. Storing it as an edit would
    // make the entry look changed and offer a revert to the same words.
    s.NoteButton(CSCREENJOURNAL_NOTE_DONE)->OnLButtonClick(0, 0);
    EXPECT_FALSE(journal.HasEditedText(1));

    // Delete takes the note; the hidden entry after it is left alone.
    s.RightClickEntry(0);
    s.NoteButton(CSCREENJOURNAL_NOTE_DELETE)->OnLButtonClick(0, 0);
    // The remaining entries move up by one and keep their order: ENTRY_B is now entry 0,
    // ENTRY_LONG 1 and ENTRY_HIDDEN 2. Two of them are visible, which makes 6 items.
    ASSERT_EQ(journal.GetChapter(0).size(), 3u);
    EXPECT_EQ(journal.GetChapter(0)[0].m_nStrref, ENTRY_B);
    EXPECT_EQ(journal.GetChapter(0)[2].m_nStrref, ENTRY_HIDDEN);
    EXPECT_EQ(s.Items(CSCREENJOURNAL_ENTRIES).size(), 6u);

    // An entry that goes while its pop-up is open (a script, a peer) is not changed by index.
    s.RightClickEntry(1);
    ASSERT_EQ(s.TopPanel(), CSCREENJOURNAL_NOTE_PANEL);
    // The open pop-up is for entry 1, ENTRY_LONG. Once that is removed, ENTRY_HIDDEN moves into
    // place 1, so a change made by number alone would overwrite a text this player cannot even
    // see. The checks below confirm that both remaining texts are untouched.
    journal.RemoveEntry(ENTRY_LONG);
    s.TypeInto(s.Edit(s.NotePanel(), CSCREENJOURNAL_NOTE_EDIT), "Too late.", VK_RETURN);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    ASSERT_EQ(journal.GetChapter(0).size(), 2u);
    EXPECT_EQ(s.Text(0), sStory);
    EXPECT_EQ(s.Text(1), "Only the fourth member reads this.");
}

TEST(CScreenJournal, AnEntryOfAKindTheJournalDoesNotKnowOpensNothing)
{
    CTestWorld world;
    CJournal s(world);
    CGameJournal& journal = world.Game().m_cJournal;
    // A saved game's record with kind 7.
    std::vector<BYTE> aRecords(journal.CountEntries() * CGAMEJOURNAL_SAVED_BYTES);
    journal.WriteEntries(aRecords.data(), (DWORD)aRecords.size());
    // Byte 10 of a record is the entry's kind, just before the mask in byte 11. With no record
    // offset added, this changes the first entry only.
    aRecords[10] = 7;
    journal.ClearAll();
    ASSERT_TRUE(journal.ReadEntries(aRecords.data(), (DWORD)aRecords.size(),
                                    (DWORD)(aRecords.size() / CGAMEJOURNAL_SAVED_BYTES)));
    world.App().SelectEngine(&s.journal);
    s.RightClickEntry(0);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    // The entry next to it, with a known kind, still opens. This shows that the click itself works
    // and that the kind alone stopped the first one.
    s.RightClickEntry(1);
    EXPECT_EQ(s.TopPanel(), CSCREENJOURNAL_NOTE_PANEL);
}
