// The chapter screen on the sample set's panel file: the panel the chapter picks, the pace at
// which the text rises, the end that takes the player back to the world screen, and a start
// that holds the world for the chapter and gives it back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/game/CVariable.h"
#include "sarnic/network/CNetwork.h"
#include "support/MenuScreenFixture.h"

namespace {

constexpr DWORD CHAPTERTEST_TITLE = 40100; // the chapter's title, 40100 + chapter
constexpr DWORD CHAPTERTEST_LONG = 40200;  // chapter 1's text
constexpr DWORD CHAPTERTEST_SHORT = 40201; // chapter 2's text

const std::string s_sLongText =
    "The river rose for nine days and on the tenth it took the bridge, the mill and the old road north with "
    "it. Those who stayed behind counted what the water left and found it was not much: a few roofs, a "
    "bell, the stones of the gate. The party walked out at dawn with what they could carry.";

class CScreenChapterTest : public CMenuScreenTest {
protected:
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteSamplePanels("GUICHAP");
        // Row 0 stands before the prologue; chapter n reads row n + 1.
        std::string sTable = "2DA V1.0\n-1\n          TITLE     TEXT\nNONE      -1        -1\n";
        for (int n = 0; n <= 9; ++n)
            sTable += "C" + std::to_string(n) + "        " + std::to_string(CHAPTERTEST_TITLE + n) + "     " +
                      std::to_string(n == 1 ? CHAPTERTEST_LONG : n == 2 ? CHAPTERTEST_SHORT : -1) + "\n";
        Write("CHAPTERS.2DA", fixtures::Bytes(sTable.begin(), sTable.end()));
        OpenSampleTalkTable({{CHAPTERTEST_TITLE + 0, "Prologue"},
                             {CHAPTERTEST_TITLE + 1, "The Flood"},
                             {CHAPTERTEST_TITLE + 3, "The Gate"},
                             {CHAPTERTEST_TITLE + 8, "The End"},
                             {CHAPTERTEST_LONG, s_sLongText.c_str()},
                             {CHAPTERTEST_SHORT, "Brief."}});
        LoadKey();
        delete App().m_pObjectGame;
        App().m_pObjectGame = new COrvGame;
        CVariable chapter;
        chapter.SetName("CHAPTER");
        Game().GetVariables()->Add(&chapter);
        m_chapter.OnInitialize();
        App().m_pScreenChapter = &m_chapter;
        App().m_pScreenWorld = &m_world;
        App().m_fnWorldTickCount = [this] { return m_nNow; };
    }
    void TearDown() override
    {
        App().cNetwork.CloseSession(TRUE);
        App().m_fnWorldTickCount = nullptr;
        App().m_pScreenChapter = nullptr;
        App().m_pScreenWorld = nullptr;
        App().m_pActiveEngine = nullptr;
    }
    // A game without a network, hosted here, as single player is.
    void HostSinglePlayer()
    {
        CNetwork& network = App().cNetwork;
        network.m_nServiceProvider = 0;
        network.m_nLocalPlayerId = 1;
        network.StartSession(TRUE);
        network.AddPlayer(1, "Player", TRUE, TRUE);
    }
    void SetChapter(LONG nChapter) { Game().SetChapterVariable(nChapter); }
    CUIControlButton* Button(DWORD nId)
    {
        return dynamic_cast<CUIControlButton*>(m_chapter.GetMainPanel()->GetControl(nId));
    }
    CString Title()
    {
        auto* pLabel = dynamic_cast<CUIControlLabel*>(m_chapter.GetMainPanel()->GetControl(CSCREENCHAPTER_TITLE));
        return pLabel != nullptr ? pLabel->m_sText : CString("(no label)");
    }
    // The first frame drawn, then one tick: the text starts to rise now.
    void Start()
    {
        m_chapter.m_bFrameDrawn = TRUE;
        m_chapter.OnAsyncTick();
        ASSERT_TRUE(m_chapter.m_bStarted);
    }

    CScreenChapter m_chapter;
    CScreenWorld m_world;
    DWORD m_nNow = 100000;
};

} // namespace

TEST_F(CScreenChapterTest, TheChapterPicksItsPanelAndTitle)
{
    const struct {
        LONG nChapter;
        LONG nPanel;
        const char* pszTitle;
    } aCases[] = {{-3, 0, ""}, {0, 0, "Prologue"}, {3, 3, "The Gate"}, {8, 8, "The End"}, {12, 8, ""}};
    // The panel is the chapter's, held to 0-8; the title is the table's row of the chapter
    // itself, which a chapter outside the table lacks.
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nChapter);
        SetChapter(c.nChapter);
        ASSERT_TRUE(m_chapter.StartChapter("CHAPTERS"));
        EXPECT_EQ(m_chapter.m_nChapter, c.nPanel);
        ASSERT_EQ(m_chapter.GetMainPanel(), m_chapter.m_cUIManager.GetPanel((DWORD)c.nPanel));
        for (LONG nPanel = 0; nPanel <= CSCREENCHAPTER_LAST_PANEL; ++nPanel)
            EXPECT_EQ(m_chapter.m_cUIManager.GetPanel((DWORD)nPanel)->m_bActive == TRUE, nPanel == c.nPanel) << nPanel;
        EXPECT_EQ(Text(Title()), c.pszTitle);
    }
    // Done is the host's; Replay is anyone's outside a network game.
    EXPECT_FALSE(Button(CSCREENCHAPTER_DONE)->m_bEnabled);
    EXPECT_TRUE(Button(CSCREENCHAPTER_REPLAY)->m_bEnabled);
    HostSinglePlayer();
    m_chapter.UpdateButtons();
    EXPECT_TRUE(Button(CSCREENCHAPTER_DONE)->m_bEnabled);
    EXPECT_TRUE(Button(CSCREENCHAPTER_REPLAY)->m_bEnabled);
    // The music: 42 for the odd chapters 1 to 7, 41 for the others.
    for (LONG nChapter : {0L, 2L, 8L, 9L})
        EXPECT_EQ(CScreenChapter::GetChapterSong(nChapter), 41) << nChapter;
    for (LONG nChapter : {1L, 3L, 5L, 7L})
        EXPECT_EQ(CScreenChapter::GetChapterSong(nChapter), 42) << nChapter;
}

TEST_F(CScreenChapterTest, AGameWithoutTheChaptersPanelPassesTheChapterBy)
{
    CScreenChapter bare; // its panel file never loaded
    SetChapter(1);
    EXPECT_FALSE(bare.StartChapter("CHAPTERS"));
    EXPECT_EQ(bare.GetMainPanel(), nullptr);
    App().SelectEngine(&m_world);
    bare.StartChapterScreen(1, "CHAPTERS");
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    // Nothing is held for a chapter that cannot show: the world goes on unpaused.
    EXPECT_FALSE(m_world.m_bPaused);
    EXPECT_FALSE(m_world.m_bWaitingForSync);
}

TEST_F(CScreenChapterTest, TheTextRisesAtItsPaceAndEndsTheScreen)
{
    // Without narration a text takes 50 ms a character over its lines, never under 833 ms a line.
    SetChapter(2);
    ASSERT_TRUE(m_chapter.StartChapter("CHAPTERS"));
    EXPECT_EQ(m_chapter.m_nTimePerLine, CSCREENCHAPTER_MIN_MS_PER_LINE);
    SetChapter(1);
    ASSERT_TRUE(m_chapter.StartChapter("CHAPTERS"));
    CUIControlTextDisplay* pText = m_chapter.GetTextControl();
    ASSERT_NE(pText, nullptr);
    ASSERT_GT(pText->m_nVisibleLines, 0);
    const LONG nLines = pText->GetLineCount() - (LONG)pText->m_nVisibleLines * 7 / 4;
    ASSERT_GT(nLines, 0);
    const DWORD nPace = std::max<DWORD>((DWORD)s_sLongText.size() * 50 / (DWORD)nLines, 833);
    EXPECT_EQ(m_chapter.m_nTimePerLine, nPace);
    // The text starts below the view: visible + 1 blank lines come first.
    CString sLine;
    pText->GetLineText(pText->m_nVisibleLines, sLine);
    EXPECT_TRUE(sLine.IsEmpty());
    pText->GetLineText(pText->m_nVisibleLines + 1, sLine);
    EXPECT_EQ(Text(sLine).rfind("The river rose", 0), 0u) << Text(sLine);
    // Nothing rises before the first frame; then the top line rises smoothly, a line a pace.
    m_chapter.ScrollText(pText);
    EXPECT_EQ(pText->GetScrollOffset(), 0);
    Start();
    const LONG nHeight = pText->m_nLineHeight;
    m_nNow += nPace / 2;
    m_chapter.ScrollText(pText);
    EXPECT_EQ(pText->GetScrollOffset(), -(LONG)((nPace / 2) * (DWORD)nHeight / nPace));
    EXPECT_EQ(pText->GetTopLine(), 0);
    m_nNow += nPace - nPace / 2;
    m_chapter.ScrollText(pText);
    EXPECT_EQ(pText->GetTopLine(), 1);
    EXPECT_EQ(pText->GetScrollOffset(), 0);
    EXPECT_EQ(m_chapter.m_nScrolledLines, 2);
    // Once the text has risen out, the screen ends 2 s later, in a session only.
    App().SelectEngine(&m_chapter);
    for (int n = 0; n < 400 && !m_chapter.m_bEnded; ++n) {
        m_nNow += nPace;
        m_chapter.ScrollText(pText);
        m_chapter.OnAsyncTick();
    }
    ASSERT_TRUE(m_chapter.m_bEnded);
    EXPECT_EQ(m_chapter.m_nScrolledLines, pText->GetLineCount() - (LONG)pText->m_nVisibleLines);
    m_nNow += CSCREENCHAPTER_AUTO_DONE_MS + 1;
    m_chapter.OnAsyncTick();
    EXPECT_EQ(App().GetActiveEngine(), &m_chapter);
    HostSinglePlayer();
    m_chapter.OnAsyncTick();
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    EXPECT_EQ(m_chapter.m_pTextList, nullptr);
}

TEST_F(CScreenChapterTest, AStartHoldsTheWorldUntilTheChapterIsDone)
{
    HostSinglePlayer();
    App().SelectEngine(&m_world);
    m_chapter.StartChapterScreen(3, "CHAPTERS");
    EXPECT_EQ(Game().GetChapter(), 3);
    EXPECT_EQ(App().GetActiveEngine(), &m_chapter);
    EXPECT_EQ(m_chapter.GetMainPanel(), m_chapter.m_cUIManager.GetPanel(3));
    EXPECT_TRUE(m_world.m_bPaused);
    EXPECT_TRUE(m_world.m_bWaitingForSync);
    EXPECT_FALSE(Game().m_cMultiplayerSettings.GetListenToJoin());
    // Replay starts the text over; Done takes the host back, where the wait ends and the world
    // runs again.
    Start();
    m_nNow += 5000;
    Button(CSCREENCHAPTER_REPLAY)->OnLButtonClick(0, 0);
    EXPECT_EQ(m_chapter.m_nStartTime, m_nNow);
    EXPECT_EQ(m_chapter.m_nScrolledLines, 1);
    Button(CSCREENCHAPTER_DONE)->OnLButtonClick(0, 0);
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
    m_world.FinishMultiplayerSave();
    EXPECT_FALSE(m_world.m_bPaused);
    EXPECT_FALSE(m_world.m_bWaitingForSync);
    EXPECT_TRUE(Game().m_cMultiplayerSettings.GetListenToJoin());
}
