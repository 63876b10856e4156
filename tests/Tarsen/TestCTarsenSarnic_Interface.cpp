// The interface helpers of the game application: texts, formatted output, the music
// position table and movie subtitles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sarnic/sound/CSoundEAX.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/OverrideApplication.h"
#include "support/UIFixture.h"
#include "Tarsen/TarsenSounds.h"
#include "support/TempFolder.h"
#include "fixtures/TlkWriter.h"

namespace {

// Dereferences the global without a check, so a test has to construct its application object
// before it calls this or a helper built on it.
CTarsenSarnic& App()
{
    return *g_pTarsenSarnic;
}

// Talk table with entries "zero" .. "three" opened as the male table.
void OpenTalkTable(const std::filesystem::path& folder)
{
    // An entry's place in the vector is its string reference, so "zero" answers to 0 and "three"
    // to 3.
    std::vector<fixtures::TlkEntry> aEntries;
    for (const char* pszText : {"zero", "one", "two", "three"})
        aEntries.push_back({0x0001, "", 0, 0, pszText});
    std::string sPath = (folder / "dialog.tlk").string();
    // ASSERT_TRUE leaves only this helper, not the calling test. After a failed write the test
    // runs on without its texts, and its later failures follow from this one.
    ASSERT_TRUE(fixtures::WriteFile(sPath, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(App().m_tlkTable.AddTlkFile(sPath.c_str(), 0, 0, TRUE));
}

// Gives entry i the area AR(1000 + i), song 10 + i, section i and position 100 * i, so an expected
// value can be worked out from the index: entry 3 is AR1003, song 13, section 3, position 300.
void FillMusicTable()
{
    // Frees the table of an earlier call, so a test can refill it halfway. On a null pointer
    // delete[] does nothing.
    delete[] App().m_pMusicPositions;
    App().m_pMusicPositions = new CTarsenMusicPosition[TARSEN_MUSIC_POSITIONS];
    for (int i = 0; i < TARSEN_MUSIC_POSITIONS; ++i)
        App().m_pMusicPositions[i] = {CResRef(("AR" + std::to_string(1000 + i)).c_str()), 10 + i, i, 100 * i};
}

std::string Area(int nEntry)
{
    return App().m_pMusicPositions[nEntry].resRef.FormatResRef().GetString();
}

} // namespace

TEST(CTarsenSarnic, FetchesTextsAndGivesEmptyForMissingOnes)
{
    CTestApplication app;
    OpenTalkTable(app.Folder().Path());
    EXPECT_STREQ(FetchString(2), "two");
    EXPECT_STREQ(FetchString(4), "");      // past the end
    // The low part, 1, would be "one" in the open table. The empty answer shows that the high byte
    // is not simply dropped.
    EXPECT_STREQ(FetchString(0x05000001), ""); // a table that is not open
    EXPECT_STREQ(FetchString(0xFFFFFFFF), "");
}

TEST(CTarsenSarnic, FormatsIntoDisplaysAndLabelsWithBoundedOutput)
{
    CTestApplication app;
    CUIManager manager;
    manager.m_bLoaded = TRUE;
    UI_PANEL_INFO panel{};
    panel.nWidth = panel.nHeight = 100;
    CUIPanel* pPanel = manager.AddPanel(&panel);
    ASSERT_NE(pPanel, nullptr);
    CUIRecord display("textdisplay 1 0 0 100 100 NORMAL - colors 0x445566 0x112233 0");
    CUIControlTextDisplay* pText = new CUIControlTextDisplay(pPanel, display.Info());
    pPanel->AddControl(pText);
    // The colour 0xFFFFFF matters at the end of the test: it is the one the label returns to when
    // its override is switched off.
    CUIRecord label("label 2 0 0 100 20 -1 NORMAL colors 0xFFFFFF 0 flags 0x01");
    CUIControlLabel* pLabel = new CUIControlLabel(pPanel, label.Info());
    pPanel->AddControl(pLabel);

    DisplayTextFormat(pText, "%d gold", 12);
    DisplayTextFormatNoScroll(pText, "%s", "quiet");
    // A COLORREF keeps red in its low byte, so 0x0000FF is red and not blue.
    DisplayTextFormatColor(pText, 0x0000FF, "%s", "red");
    // The helpers pass (top-align, trim) by position as FALSE and their scroll flag.
    ASSERT_EQ(pText->GetItemCount(), 3);
    CString sLabel, sText;
    COLORREF rgbText = 0;
    ASSERT_TRUE(pText->GetItemText(0, sLabel, sText));
    EXPECT_STREQ(sText, "12 gold");
    EXPECT_STREQ(sLabel, "");
    ASSERT_TRUE(pText->GetItemTextColor(0, rgbText));
    EXPECT_EQ(rgbText, 0x445566u);
    // The label colour and the value are read from the stored line itself. The list holds untyped
    // pointers, hence the cast.
    POSITION posFirst = pText->FindItemByIndex(0);
    EXPECT_EQ(static_cast<CUIDisplayLine*>(pText->m_plstStrings->GetAt(posFirst))->rgbLabelColor, 0x112233u);
    EXPECT_EQ(static_cast<CUIDisplayLine*>(pText->m_plstStrings->GetAt(posFirst))->nValue, -1);
    ASSERT_TRUE(pText->GetItemTextColor(2, rgbText));
    EXPECT_EQ(rgbText, 0x0000FFu);

    // Longer than the limits of both the text display and the label, so one string shows both
    // being cut.
    std::string sLong(10000, 'x');
    DisplayTextFormat(pText, "%s", sLong.c_str());
    ASSERT_TRUE(pText->GetItemText(3, sLabel, sText));
    // With the terminating null this makes 8192 characters. The label helper below stops at 4095,
    // which makes 4096, so a text that fits the display can still be cut in a label.
    EXPECT_EQ(sText.GetLength(), 8191);
    SetLabelTextFormat(pPanel, 2, "%s", sLong.c_str());
    EXPECT_EQ(pLabel->m_sText.GetLength(), 4095);
    // A short text after the long one shows that the label's text is replaced and nothing of the
    // old one remains behind it.
    SetLabelTextFormat(pPanel, 2, "Level %d", 3);
    EXPECT_STREQ(pLabel->m_sText, "Level 3");

    SetLabelTextColor(pPanel, 2, TRUE, 0x00FF00);
    EXPECT_EQ(pLabel->m_font.m_rgbForeground, 0x00FF00u);
    // The same green is passed again, but with FALSE it is ignored and the colour from the label's
    // record comes back.
    SetLabelTextColor(pPanel, 2, FALSE, 0x00FF00);
    EXPECT_EQ(pLabel->m_font.m_rgbForeground, 0xFFFFFFu);
}

TEST(CTarsenSarnicDeathTest, FormatHelpersNeedTheirControls)
{
    CUIManager manager;
    manager.m_bLoaded = TRUE;
    UI_PANEL_INFO panel{};
    panel.nWidth = panel.nHeight = 100;
    CUIPanel* pPanel = manager.AddPanel(&panel);
    // EXPECT_DEATH runs the call in a child process and matches the text against its error output,
    // so this test carries on after the assertion.
    EXPECT_DEATH(DisplayTextFormat(nullptr, "x"), "pText != NULL");
    EXPECT_DEATH(SetLabelTextFormat(nullptr, 1, "x"), "pPanel != NULL");
    // Here the panel exists but holds no control 7, so the assertion reached is the one on the
    // label found, not the one on the panel.
    EXPECT_DEATH(SetLabelTextColor(pPanel, 7, TRUE, 0), "pLabel != NULL");
}

TEST(CTarsenSarnic, NamesEveryInterfaceSound)
{
    EXPECT_TRUE(g_resButtonPress == "GAM_09");
    EXPECT_TRUE(g_resItemDefault2 == "GAM_21B");
    EXPECT_TRUE(g_aItemSounds[0][0] == "G_SmMtl1");
    EXPECT_TRUE(g_aItemSounds[8][0] == "G_Boot1");
    EXPECT_TRUE(g_aItemSounds[8][1] == "G_Boot1");
    EXPECT_TRUE(g_aItemSounds[55][1] == "G_Wine2");
    EXPECT_TRUE(g_aItemSounds[60][0] == "G_Glove1");
    // Only a few rows are compared by name above. This loop covers the whole table, so an entry
    // left without a valid name is caught wherever it stands.
    for (const auto& pair : g_aItemSounds) {
        EXPECT_TRUE(pair[0].IsValid());
        EXPECT_TRUE(pair[1].IsValid());
    }
    CTestApplication app;
    PlayGUISound(g_resButtonPress); // no such resource: nothing plays, nothing fails
}

TEST(CTarsenSarnic, SavesMusicPositionsMostRecentFirst)
{
    CTestApplication app;
    FillMusicTable();
    // An area already at entry 5 moves to the top; entries 0-4 move down one place.
    App().RecordMusicPosition(CResRef("AR1005"), 7, 7, 2, 333);
    // The entry held song 15, section 5 and position 500 before. The move also replaces these with
    // the values just passed.
    EXPECT_EQ(Area(0), "AR1005");
    EXPECT_EQ(App().m_pMusicPositions[0].nSong, 7);
    EXPECT_EQ(App().m_pMusicPositions[0].nSection, 2);
    EXPECT_EQ(App().m_pMusicPositions[0].nPosition, 333);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Area(i), "AR" + std::to_string(1000 + i - 1));
    // The shift stops at the gap the moved entry left: entry 1 now holds AR1000, entry 5 holds
    // AR1004, and entry 6 onwards stays as it was.
    EXPECT_EQ(Area(6), "AR1006");

    struct Case {
        const char* pszName;
        const char* pszArea;
        LONG nSong, nPlaying, nSection;
    };
    // Each row fails for one reason: the song differs from the one playing, the song is 0 even
    // though both numbers agree, the area is the name that marks a free entry, or the section is
    // -1.
    const Case aUnchanged[] = {
        {"song not playing", "AR2000", 7, 8, 0},
        {"no song", "AR2000", 0, 0, 0},
        {"free name", "XXXXXXXX", 7, 7, 0},
        {"no section", "AR2000", 7, 7, -1},
    };
    for (const Case& c : aUnchanged) {
        SCOPED_TRACE(c.pszName);
        App().RecordMusicPosition(CResRef(c.pszArea), c.nSong, c.nPlaying, c.nSection, 5);
        EXPECT_EQ(Area(0), "AR1005");
    }

    // A new area pushes everything down and the last entry is lost; entry 63 of the table
    // is never searched, so its area comes in as new.
    App().RecordMusicPosition(CResRef("AR1063"), 9, 9, 1, 1);
    EXPECT_EQ(Area(0), "AR1063");
    EXPECT_EQ(Area(1), "AR1005");
    // Before this call entry 62 held AR1062 and entry 63 held AR1063. The shift drops the old
    // AR1063 off the end, so the area is still in the table only once.
    EXPECT_EQ(Area(63), "AR1062");
    App().RecordMusicPosition(CResRef("AR1063"), 9, 9, 1, 2);
    // AR1063 is now at entry 0, where the search finds it. The second call therefore only updates
    // it, and AR1005 stays at entry 1.
    EXPECT_EQ(Area(1), "AR1005");
    EXPECT_EQ(App().m_pMusicPositions[0].nPosition, 2);
    // Saving asks the mixer, whose player knows no music here: nothing is recorded.
    // (Saving with music heard: CMusicFixture.SavedPositionsResumeAtTheChunkAlignedOffset.)
    CSoundMixer& mixer = App().cSoundMixer;
    // Makes the mixer's song agree with the one passed for AR3000, so that call is not turned away
    // for a wrong song number.
    mixer.m_nCurrentSong = 4;
    App().SaveMusicPosition(CResRef("AR3000"), 4);
    EXPECT_EQ(Area(0), "AR1063");
    App().SaveMusicPosition(CResRef("AR3001"), 5); // another song plays
    EXPECT_EQ(Area(0), "AR1063");
    mixer.m_nCurrentSong = -1;

    delete[] App().m_pMusicPositions;
    // The null pointer is what the next call must notice. It also keeps the freed array from being
    // used or deleted again.
    App().m_pMusicPositions = nullptr;
    App().RecordMusicPosition(CResRef("AR1063"), 9, 9, 1, 2); // no table: nothing
}

TEST(CTarsenSarnic, FindsAndClearsMusicPositions)
{
    CTestApplication app;
    FillMusicTable();
    // The start values of 5 match none of the results below, so the checks prove that both a hit
    // and a miss write the two outputs.
    LONG nSection = 5, nPosition = 5;
    EXPECT_TRUE(App().FindMusicPosition(CResRef("AR1003"), 13, nSection, nPosition));
    EXPECT_EQ(nSection, 3);
    EXPECT_EQ(nPosition, 300);
    EXPECT_FALSE(App().FindMusicPosition(CResRef("AR9999"), 13, nSection, nPosition));
    EXPECT_EQ(nSection, 0);
    EXPECT_EQ(nPosition, -1);
    // Another song spoils the entry: the old song is not found afterwards either.
    EXPECT_FALSE(App().FindMusicPosition(CResRef("AR1004"), 99, nSection, nPosition));
    EXPECT_EQ(App().m_pMusicPositions[4].nSong, 0);
    EXPECT_EQ(App().m_pMusicPositions[4].nSection, -1);
    // Song 14 is what entry 4 held at first. It fails now only because the lookup with song 99
    // reset the entry.
    EXPECT_FALSE(App().FindMusicPosition(CResRef("AR1004"), 14, nSection, nPosition));

    // Unlike a lookup, clearing with the wrong song leaves the entry alone, which is why the next
    // call with song 13 still succeeds.
    EXPECT_FALSE(App().ClearMusicPosition(CResRef("AR1003"), 99));
    EXPECT_TRUE(App().ClearMusicPosition(CResRef("AR1003"), 13));
    // The entries behind the cleared one move up a place, so AR1063 goes from 63 to 62 and the
    // last entry becomes free, with song -1.
    EXPECT_EQ(Area(3), "AR1004");
    EXPECT_EQ(Area(62), "AR1063");
    EXPECT_EQ(Area(63), "XXXXXXXX");
    EXPECT_EQ(App().m_pMusicPositions[63].nSong, -1);
    // Clearing the last entry only resets it.
    FillMusicTable();
    // Song 73 is 10 + 63. Clearing does search the last entry, whereas recording passes over it.
    EXPECT_TRUE(App().ClearMusicPosition(CResRef("AR1063"), 73));
    EXPECT_EQ(Area(62), "AR1062");
    EXPECT_EQ(Area(63), "XXXXXXXX");
}

TEST(CTarsenSarnic, LoadsMovieSubtitles)
{
    struct Case {
        const char* pszName;
        const char* pszTable;
        std::vector<std::pair<LONG, std::string>> aEntries; // without the end entry
    };
    // The first three rows carry the red, green and blue of the text colour, and subtitles start
    // at the fourth. "L1 15 1" gives frame 15 with string 1, "one". String 77 is not in the talk
    // table, yet its line is kept with an empty text.
    const Case aCases[] = {
        {"three rows", "2DA V1.0\n0\nFRAME STRREF\nR 10\nG 20\nB 30\n", {}},
        {"two lines", "2DA V1.0\n0\nFRAME STRREF\nR 10\nG 20\nB 30\nL1 15 1\nL2 90 3\n", {{15, "one"}, {90, "three"}}},
        {"missing text", "2DA V1.0\n0\nFRAME STRREF\nR 10\nG 20\nB 30\nL1 15 77\n", {{15, ""}}},
        {"one row", "2DA V1.0\n0\nFRAME STRREF\nR 10\n", {}},
        {"no rows", "2DA V1.0\n0\nFRAME STRREF\n", {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        COverrideApplication folder;
        EXPECT_TRUE(folder.Add("MOVIE.2DA", fixtures::Bytes(c.pszTable, c.pszTable + strlen(c.pszTable))));
        EXPECT_TRUE(folder.Load());
        CTempFolder tlkFolder;
        // Must follow the construction of the override application, because the talk table is
        // opened in the application that is current at that moment.
        OpenTalkTable(tlkFolder.Path());
        COLORREF rgbColor = 1;
        CTarsenSubtitle* pSubtitles = App().LoadMovieSubtitles(CResRef("MOVIE"), rgbColor);
        ASSERT_NE(pSubtitles, nullptr);
        // Tables with fewer than three rows lack part of the colour, so the result is compared
        // only for the others.
        if (std::string(c.pszName) != "one row" && std::string(c.pszName) != "no rows") {
            EXPECT_EQ(rgbColor, 10u + 20u * 256 + 30u * 65536);
        }
        for (size_t i = 0; i < c.aEntries.size(); ++i) {
            EXPECT_EQ(pSubtitles[i].nFrame, c.aEntries[i].first);
            EXPECT_EQ(pSubtitles[i].sText.Str(), c.aEntries[i].second);
        }
        // No count is returned. The array ends with an entry of frame 0 and empty text, and even a
        // table without rows yields that one entry instead of null.
        EXPECT_EQ(pSubtitles[c.aEntries.size()].nFrame, 0);
        EXPECT_STREQ(pSubtitles[c.aEntries.size()].sText, "");
        // The caller owns the returned array and must free it with delete[].
        delete[] pSubtitles;
    }
    COverrideApplication empty;
    EXPECT_TRUE(empty.Load());
    COLORREF rgbColor = 1;
    EXPECT_EQ(App().LoadMovieSubtitles(CResRef("ABSENT"), rgbColor), nullptr);
    // When the table is missing the colour is left as the caller set it.
    EXPECT_EQ(rgbColor, 1u);
}

TEST(CTarsenSarnic, AsksItsQuestionsInTheTalkTablesTexts)
{
    CTestApplication app;
    // Entries up to the disc prompt's last text; only the ones asked for carry words.
    std::vector<fixtures::TlkEntry> aEntries(TARSEN_STRREF_DISC_PROMPT_3 + 1, {0x0001, "", 0, 0, ""});
    // These writes stay inside the vector only while the third disc prompt has the highest index
    // of the four.
    aEntries[TARSEN_STRREF_QUIT_QUESTION].sText = "Quit the game?";
    aEntries[TARSEN_STRREF_DISC_PROMPT_1].sText = "Insert disc";
    aEntries[TARSEN_STRREF_DISC_PROMPT_2].sText = "into drive";
    aEntries[TARSEN_STRREF_DISC_PROMPT_3].sText = "Cancel";
    std::string sPath = (app.Folder().Path() / "dialog.tlk").string();
    ASSERT_TRUE(fixtures::WriteFile(sPath, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(App().m_tlkTable.AddTlkFile(sPath.c_str(), 0, 0, TRUE));

    CString sText;
    App().GetQuestionText(sText);
    EXPECT_STREQ(sText, "Quit the game?");
    CString s1, s2, s3;
    App().GetDiscPromptTexts(s1, s2, s3);
    EXPECT_STREQ(s1, "Insert disc");
    EXPECT_STREQ(s2, "into drive");
    EXPECT_STREQ(s3, "Cancel");
    // The game object and the connection screen put their own last message in its place.
    App().m_nQuestionStrRef = 1;
    // String 1 exists but is empty, so the earlier question must be overwritten and not left
    // standing in sText.
    App().GetQuestionText(sText);
    EXPECT_STREQ(sText, "");
}

TEST(CTarsenSarnic, AnswersEnvironmentalAudioFromTheGameOptions)
{
    CTestApplication app;
    EXPECT_FALSE(App().IsEnvironmentalAudioOn()); // no game object yet
    CSoundEAXPreset preset{};
    EXPECT_EQ(App().GetEAXPreset(&preset, 3), 0);
    EXPECT_FALSE(App().IsChannelReverberant(0));
    EXPECT_EQ(App().GetChannelReverbMix(0, 0), 0.0f);
    // The calls above ran without a game object and had to give their "off" answers instead of
    // reaching through a null pointer.
    App().m_pObjectGame = new COrvGame;
    EXPECT_TRUE(App().IsEnvironmentalAudioOn()); // a new game has it on
    App().m_pObjectGame->m_cOptions.m_bEnvironmentalAudio = 0;
    EXPECT_FALSE(App().IsEnvironmentalAudioOn());
    App().m_pObjectGame->m_cOptions.m_bEnvironmentalAudio = 1;
    EXPECT_TRUE(App().IsEnvironmentalAudioOn());
}

TEST(CTarsenSarnic, RepaintsTheActiveScreensInterfaceWhenTheWindowChanges)
{
    CTestApplication app;
    CScreenBase screen;
    screen.m_cUIManager.m_bLoaded = TRUE;
    UI_PANEL_INFO info{};
    info.x = 10;
    info.nWidth = 100;
    info.nHeight = 50;
    CUIPanel* pPanel = screen.m_cUIManager.AddPanel(&info);
    ASSERT_NE(pPanel, nullptr);
    pPanel->m_bActive = TRUE;

    App().InvalidateInterface(); // no active screen: nothing happens
    EXPECT_EQ(pPanel->m_nRenderCount, 0);
    App().m_pActiveEngine = &screen;
    App().InvalidateInterface();
    // The whole panel is drawn again on every page.
    EXPECT_NE(pPanel->m_nRenderCount, 0);
    // The dirty rectangle is in the panel's own coordinates: its right edge is the width, 100, and
    // not 110, although the panel stands at x = 10.
    EXPECT_EQ(pPanel->m_rDirty.right, 100);
    EXPECT_EQ(pPanel->m_rDirty.bottom, 50);
    // The screen is a local declared after the application, so it is destroyed first. Without this
    // reset the application would hold a dangling pointer during its own destruction.
    App().m_pActiveEngine = nullptr;
}
