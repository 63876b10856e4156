// The movies screen on the sample set's panel file: the list of the movies seen that have a
// description, the item values that close up over the ones left out, Play and Credits handing
// the movie to the player, and the way back to the screen that entered it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tarsen/screens/movies/CScreenMovies.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "fixtures/MovieFileWriter.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/res/CAliasEntry.h"
#include "support/MenuScreenFixture.h"

namespace {

class CScreenMoviesTest : public CMenuScreenTest {
protected:
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteSamplePanels("GUIMOVIE");
        App().m_lAliases.AddAlias(new CAliasEntry(CString("HD0:=") + m_app.Folder().Path().string().c_str() + "/"));
        OpenSampleTalkTable({{40001, "The first"}, {40002, "The second"}, {40003, "The third"}});
    }
    void TearDown() override
    {
        App().m_pScreenMovies = nullptr;
        App().m_pProjector = nullptr;
        App().m_pScreenOptions = nullptr;
        App().m_pScreenStart = nullptr;
        App().m_pActiveEngine = nullptr;
    }
    // Movie files, the [Movies] keys and the descriptions, then the game that reads the table.
    void Prepare(const std::vector<std::string>& asFiles, const std::vector<std::pair<const char*, const char*>>& aSeen,
                 const std::string& sDescriptions)
    {
        for (const std::string& sName : asFiles) {
            std::string sError;
            ASSERT_TRUE(fixtures::WriteMovieFile("frames 2\nsilent\n", m_sOverride + sName + ".mve", &sError)) << sError;
        }
        for (const auto& seen : aSeen)
            WritePrivateProfileStringA(SN_SECTION_MOVIES, seen.first, seen.second, App().GetIniFileName());
        const std::string sTable = "2DA V1.0\n-1\n          DESCRIPTION\n" + sDescriptions;
        Write("MOVIDESC.2DA", fixtures::Bytes(sTable.begin(), sTable.end()));
        LoadKey();
        delete App().m_pObjectGame;
        App().m_pObjectGame = new COrvGame;
        m_movies.OnInitialize();
        App().m_pScreenMovies = &m_movies;
        App().m_pProjector = &m_projector;
        App().m_pScreenOptions = &m_options;
        App().m_pScreenStart = &m_start;
        App().SelectEngine(&m_movies);
    }
    CUIControlButton* Button(DWORD nId)
    {
        return dynamic_cast<CUIControlButton*>(m_movies.GetPanel()->GetControl(nId));
    }

    CScreenMovies m_movies;
    CTarsenProjector m_projector;
    CScreenOptions m_options;
    CScreenStart m_start;
};

} // namespace

TEST_F(CScreenMoviesTest, NothingSeenListsNothingAndCreditsStillPlay)
{
    Prepare({"CREDITS", "FIRST"}, {{"FIRST", "0"}}, "FIRST     40001\n");
    m_movies.StartMovies(0);
    ASSERT_NE(m_movies.GetList(), nullptr);
    EXPECT_TRUE(Items(m_movies.GetList()).empty());
    m_movies.OnActivate();
    ASSERT_NE(Button(CSCREENMOVIES_PLAY), nullptr);
    EXPECT_FALSE(Button(CSCREENMOVIES_PLAY)->m_bEnabled);
    m_movies.PlaySelectedMovie();
    EXPECT_EQ(App().GetActiveEngine(), &m_movies);
    Button(CSCREENMOVIES_CREDITS)->OnLButtonClick(0, 0);
    EXPECT_EQ(App().GetActiveEngine(), &m_projector);
    EXPECT_EQ(m_projector.GetCurrentMovie(), CResRef("CREDITS"));
    EXPECT_EQ(CTarsenProjector::s_bReplay, 0);
}

TEST_F(CScreenMoviesTest, SeenMoviesWithoutDescriptionLeaveNoGap)
{
    Prepare({"FIRST", "SECOND", "THIRD"}, {{"FIRST", "1"}, {"..\\x", "1"}, {"SECOND", "1"}, {"THIRD", "1"}, {"GONE", "1"}},
            "FIRST     40001\nTHIRD     40003\n");
    // The key "..\x" is left out before any path is made: the player never refuses it.
    ::testing::internal::CaptureStderr();
    m_movies.StartMovies(0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("Movie name refused"), std::string::npos);
    EXPECT_EQ(Items(m_movies.GetList()), (std::vector<std::string>{"The first", "The third"}));
    // Only names that can be files came through, and only those with a description stay.
    ASSERT_NE(m_movies.m_pMovies, nullptr);
    EXPECT_EQ(m_movies.m_pMovies->GetCount(), 2);
    m_movies.OnActivate();
    m_movies.SelectMovie(1);
    EXPECT_TRUE(Button(CSCREENMOVIES_PLAY)->m_bEnabled);
    COLORREF rgbColor = 0;
    ASSERT_TRUE(m_movies.GetList()->GetItemTextColor(1, rgbColor));
    EXPECT_EQ(rgbColor, CSCREENMOVIES_SELECTED);
    Button(CSCREENMOVIES_PLAY)->OnLButtonClick(0, 0);
    EXPECT_EQ(m_projector.GetCurrentMovie(), CResRef("THIRD"));
    EXPECT_EQ(CTarsenProjector::s_bReplay, 1);
    EXPECT_EQ(m_movies.m_nSelectedItem, -1);
    // A replay ends at any skip request and comes back to the list as it was.
    m_projector.OnLButtonDown(0, 0);
    m_projector.OnAsyncTick();
    m_projector.OnAsyncTick();
    EXPECT_EQ(App().GetActiveEngine(), &m_movies);
    EXPECT_EQ(m_movies.m_pMovies->GetCount(), 2);
    ASSERT_TRUE(m_movies.GetList()->GetItemTextColor(1, rgbColor));
    EXPECT_NE(rgbColor, CSCREENMOVIES_SELECTED);
}

// The title menu's way in leads back to the title: the options screen's Return would lead
// into a world that holds no game.
TEST_F(CScreenMoviesTest, EnterEscapeAndDoneGoBackWhereTheyCameFrom)
{
    const struct {
        const char* pszName;
        int nFrom;
        BYTE nKey;
    } aCases[] = {{"options, Enter", CSCREENMOVIES_FROM_OPTIONS, VK_RETURN},
                  {"options, Escape", CSCREENMOVIES_FROM_OPTIONS, VK_ESCAPE},
                  {"options, Done", CSCREENMOVIES_FROM_OPTIONS, 0},
                  {"title, Enter", CSCREENMOVIES_FROM_START, VK_RETURN},
                  {"title, Escape", CSCREENMOVIES_FROM_START, VK_ESCAPE},
                  {"title, Done", CSCREENMOVIES_FROM_START, 0}};
    Prepare({"FIRST"}, {{"FIRST", "1"}}, "FIRST     40001\n");
    EXPECT_EQ(m_movies.GetNumCapturedKeys(), CSCREENMOVIES_NUM_KEYS);
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        App().SelectEngine(&m_movies);
        m_movies.StartMovies(c.nFrom);
        if (c.nKey != 0) {
            m_movies.m_aPressedKeys[0] = c.nKey;
            m_movies.OnKeyDown(1);
        } else {
            dynamic_cast<CUIControlButton*>(m_movies.GetPanel()->GetControl(CSCREENMOVIES_DONE))->OnLButtonClick(0, 0);
        }
        EXPECT_EQ(m_movies.m_pMovies, nullptr);
        EXPECT_EQ(App().GetActiveEngine(), c.nFrom == CSCREENMOVIES_FROM_OPTIONS ? (CEngine*)&m_options : (CEngine*)&m_start);
    }
}
