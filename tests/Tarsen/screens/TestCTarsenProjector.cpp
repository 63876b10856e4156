// The movie player on a headless display with movies from the movie writer: frames drawn
// centred and in order, the skip rules, the queue, the pacing below the movie's frame rate,
// pictures larger than the screen, files it refuses, the names it looks for and the subtitle
// strip's wrapping.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CMovieSubtitles.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "fixtures/MovieFileWriter.h"
#include "platform/DirectDrawTest.h"
#include "platform/Profile.h"
#include "platform/TimingTest.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/res/CAliasEntry.h"
#include "platform/VirtualKeys.h"
#include <fstream>
#include "support/FontFixture.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/VideoFixture.h"

namespace {

namespace fs = std::filesystem;

// The screen a movie returns to: it counts its activations.
class CPreviousScreen : public CScreenBase {
public:
    void OnActivate() override { ++m_nActivations; }
    int m_nActivations = 0;
};

class CProjectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TimingUseHandClock(TRUE, 10000);
        ASSERT_TRUE(m_video.Ok());
        AddGameAndCursor(App());
        App().m_lAliases.AddAlias(new CAliasEntry(CString("HD0:=") + Folder().string().c_str() + "/"));
        fs::create_directories(Folder() / "override");
        m_pProjector = new CTarsenProjector;
        App().m_pProjector = m_pProjector;
        m_previous.SelectVideoMode(0);
        App().SelectEngine(&m_previous);
        CTarsenProjector::s_bReplay = 0;
    }
    void TearDown() override
    {
        App().SelectEngine(&m_previous);
        App().m_pProjector = nullptr;
        delete m_pProjector;
        App().m_pActiveEngine = nullptr;
        TimingUseHandClock(FALSE);
        App().cNetwork.m_nServiceProvider = -1;
    }
    CTarsenSarnic& App() { return GameApp(m_video); }
    fs::path Folder() { return m_video.Folder().Path(); }
    void WriteMovie(const std::string& sName, const std::string& sDescription)
    {
        std::string sError;
        ASSERT_TRUE(fixtures::WriteMovieFile(sDescription, (Folder() / "override" / (sName + ".mve")).string(), &sError))
            << sError;
    }
    BOOL Playing() { return App().GetActiveEngine() == m_pProjector; }
    DWORD Presents()
    {
        DDFRONTBUFFER front{};
        return DDReadFrontBuffer(&front) ? front.nPresents : 0;
    }
    DWORD FrontPixel(int x, int y)
    {
        DDFRONTBUFFER front{};
        if (!DDReadFrontBuffer(&front) || x < 0 || y < 0 || x >= front.nWidth || y >= front.nHeight)
            return 0xDEADBEEF;
        return front.pPixels[(size_t)y * front.nWidth + x] & 0xFFFFFF;
    }
    // Ticks with the clock moving nStepMs before each, until the player returns (at most nTicks).
    int TickUntilBack(DWORD nStepMs, int nTicks)
    {
        int n = 0;
        for (; n < nTicks && Playing(); ++n) {
            m_pProjector->OnAsyncTick();
            TimingAdvanceHandClock(nStepMs);
        }
        return n;
    }

    CVideoFixture m_video{32};
    CTarsenProjector* m_pProjector = nullptr;
    CPreviousScreen m_previous;
};

} // namespace

TEST_F(CProjectorTest, PlaysEveryFrameCentredThenReturns)
{
    WriteMovie("INTRO", "size 64 48\nframes 10\n");
    m_pProjector->PlayMovie(CResRef("INTRO"));
    ASSERT_TRUE(Playing());
    const int x = (g_nScreenWidth - 64) / 2, y = (g_nScreenHeight - 48) / 2;
    int nDrawn = 0;
    DWORD nPresents = Presents();
    for (int nTick = 0; nTick < 40 && Playing(); ++nTick) {
        // White outside the picture shows which frames cleared the back surface first.
        m_video.Mode().FillSurface(CVIDORV_SURFACE_BACK, 0xFFFFFF);
        m_pProjector->OnAsyncTick();
        if (Presents() != nPresents) {
            nPresents = Presents();
            SCOPED_TRACE(nDrawn);
            EXPECT_EQ(FrontPixel(x, y), fixtures::MovieFrameColour(nDrawn));
            EXPECT_EQ(FrontPixel(x + 63, y + 47), fixtures::MovieFrameColour(nDrawn));
            EXPECT_EQ(FrontPixel(x - 1, y), nDrawn < CTARSENPROJECTOR_CLEARS ? 0u : 0xFFFFFFu);
            ++nDrawn;
        }
        TimingAdvanceHandClock(34);
    }
    EXPECT_EQ(nDrawn, 10);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(m_previous.m_nActivations, 2);
    EXPECT_EQ(m_pProjector->GetMovie(), nullptr);
    EXPECT_EQ(GetPrivateProfileIntA(SN_SECTION_MOVIES, "INTRO", 0, App().GetIniFileName()), 1u);
}

TEST_F(CProjectorTest, SkipRules)
{
    const struct {
        const char* pszName;
        const char* pszMovie;
        bool bSeenBefore, bProvider, bReplay, bSkippable;
    } aCases[] = {
        {"intro, first sight, single player", "INTRO", false, false, false, false},
        {"intro seen before", "INTRO", true, false, false, true},
        {"any movie, session with a provider", "STORY", false, true, false, false},
        {"intro seen before, session with a provider", "INTRO", true, true, false, false},
        {"started by the movies screen", "STORY", false, true, true, true},
        {"credits, single player", "CREDITS", false, false, false, true},
        {"any movie, single player", "STORY", false, false, false, true},
    };
    const struct {
        const char* pszName;
        void (*fnInput)(CTarsenProjector&);
    } aInputs[] = {
        {"Space", [](CTarsenProjector& p) { p.m_aPressedKeys[0] = VK_SPACE; p.OnKeyDown(1); }},
        {"Escape", [](CTarsenProjector& p) { p.m_aPressedKeys[0] = VK_ESCAPE; p.OnKeyDown(1); }},
        {"left click", [](CTarsenProjector& p) { p.OnLButtonDown(10, 10); }},
    };
    for (const char* pszMovie : {"INTRO", "STORY", "CREDITS"})
        WriteMovie(pszMovie, "frames 10\nsilent\n");
    EXPECT_EQ(m_pProjector->GetNumCapturedKeys(), 2);
    EXPECT_EQ(m_pProjector->GetCapturedKeys()[0].key, VK_SPACE);
    EXPECT_EQ(m_pProjector->GetCapturedKeys()[1].key, VK_ESCAPE);
    for (const auto& c : aCases) {
        for (const auto& input : aInputs) {
            SCOPED_TRACE(std::string(c.pszName) + ", " + input.pszName);
            WritePrivateProfileStringA(SN_SECTION_MOVIES, c.pszMovie, c.bSeenBefore ? "1" : "0", App().GetIniFileName());
            App().cNetwork.m_nServiceProvider = c.bProvider ? 3 : 0;
            CTarsenProjector::s_bReplay = c.bReplay ? 1 : 0;
            m_pProjector->PlayMovie(CResRef(c.pszMovie));
            ASSERT_TRUE(Playing());
            m_pProjector->OnAsyncTick();
            ASSERT_NE(m_pProjector->GetMovie(), nullptr);
            input.fnInput(*m_pProjector);
            m_pProjector->OnAsyncTick();
            EXPECT_EQ(m_pProjector->GetMovie() == nullptr, c.bSkippable);
            if (c.bSkippable) {
                EXPECT_EQ(CTarsenProjector::s_bReplay, 0);
                m_pProjector->OnAsyncTick();
                EXPECT_FALSE(Playing());
            }
            App().cNetwork.m_nServiceProvider = 0;
            TickUntilBack(100, 20);
            EXPECT_FALSE(Playing());
            m_pProjector->m_nSkipRequest = 0;
        }
    }
}

TEST_F(CProjectorTest, QueueGoesOnPastMissingMovies)
{
    WriteMovie("FIRST", "frames 3\nsilent\n");
    WriteMovie("LAST", "frames 3\nsilent\n");
    WriteMovie("KWOR", "frames 3\nsilent\n");
    // A missing movie in the queue is passed over.
    m_pProjector->PlayMovie(CResRef("FIRST"));
    m_pProjector->QueueMovie(CResRef("ASHLOGO"));
    m_pProjector->QueueMovie(CResRef("LAST"));
    m_pProjector->OnLButtonDown(0, 0);
    m_pProjector->OnAsyncTick();
    EXPECT_TRUE(Playing());
    EXPECT_EQ(m_pProjector->GetCurrentMovie(), CResRef("LAST"));
    EXPECT_NE(m_pProjector->GetMovie(), nullptr);
    EXPECT_TRUE(m_pProjector->GetQueue().empty());
    // A queue of missing movies: the tick after the movie ends returns.
    m_pProjector->QueueMovie(CResRef("GONE1"));
    m_pProjector->QueueMovie(CResRef("GONE2"));
    m_pProjector->OnLButtonDown(0, 0);
    m_pProjector->OnAsyncTick();
    EXPECT_EQ(m_pProjector->GetMovie(), nullptr);
    EXPECT_TRUE(Playing());
    m_pProjector->OnAsyncTick();
    EXPECT_FALSE(Playing());
    // The start-up sequence without its first logo goes on with the second, which counts as
    // seen only once the first was played.
    m_pProjector->PlayMovies({CResRef("ASHLOGO"), CResRef("KWOR"), CResRef("LAST")});
    EXPECT_TRUE(Playing());
    EXPECT_EQ(m_pProjector->GetCurrentMovie(), CResRef("KWOR"));
    EXPECT_EQ(m_pProjector->GetQueue(), std::vector<CResRef>{CResRef("LAST")});
    EXPECT_EQ(GetPrivateProfileIntA(SN_SECTION_MOVIES, "KWOR", 0, App().GetIniFileName()), 0u);
    TickUntilBack(100, 40);
    EXPECT_FALSE(Playing());
    // A sequence of missing movies never enters the player.
    const int nBefore = m_previous.m_nActivations;
    m_pProjector->PlayMovies({CResRef("GONE1"), CResRef("GONE2")});
    EXPECT_FALSE(Playing());
    EXPECT_EQ(m_previous.m_nActivations, nBefore);
    EXPECT_TRUE(m_pProjector->GetQueue().empty());
    // The first logo marks the second as seen.
    WriteMovie("ASHLOGO", "frames 3\nsilent\n");
    m_pProjector->PlayMovie(CResRef("ASHLOGO"));
    EXPECT_EQ(GetPrivateProfileIntA(SN_SECTION_MOVIES, "ASHLOGO", 0, App().GetIniFileName()), 1u);
    EXPECT_EQ(GetPrivateProfileIntA(SN_SECTION_MOVIES, "KWOR", 0, App().GetIniFileName()), 1u);
    TickUntilBack(100, 20);
    EXPECT_FALSE(Playing());
}

TEST_F(CProjectorTest, MoviesThatDoNotOpenGiveWayToTheQueue)
{
    WriteMovie("CUT", "frames 30\ntruncate 50\n");
    WriteMovie("EMPTY", "frames 0\n");
    WriteMovie("GOOD", "frames 3\nsilent\n");
    WriteMovie("NEXT", "frames 3\nsilent\n");
    // The first of a sequence, as the start-up's logos are: the rest still plays.
    m_pProjector->PlayMovies({CResRef("CUT"), CResRef("EMPTY"), CResRef("GOOD")});
    ASSERT_TRUE(Playing());
    EXPECT_EQ(m_pProjector->GetCurrentMovie(), CResRef("GOOD"));
    EXPECT_NE(m_pProjector->GetMovie(), nullptr);
    EXPECT_TRUE(m_pProjector->GetQueue().empty());
    // In the queue after a movie that plays.
    m_pProjector->QueueMovie(CResRef("CUT"));
    m_pProjector->QueueMovie(CResRef("NEXT"));
    m_pProjector->OnLButtonDown(0, 0);
    m_pProjector->OnAsyncTick();
    EXPECT_TRUE(Playing());
    EXPECT_EQ(m_pProjector->GetCurrentMovie(), CResRef("NEXT"));
    EXPECT_NE(m_pProjector->GetMovie(), nullptr);
    // A queue that ends in one: back at once, and the next movie plays as any other.
    m_pProjector->QueueMovie(CResRef("EMPTY"));
    m_pProjector->OnLButtonDown(0, 0);
    m_pProjector->OnAsyncTick();
    EXPECT_FALSE(Playing());
    m_pProjector->PlayMovie(CResRef("GOOD"));
    ASSERT_TRUE(Playing());
    m_pProjector->OnAsyncTick();
    EXPECT_TRUE(Playing());
    EXPECT_NE(m_pProjector->GetMovie(), nullptr);
    EXPECT_LT(TickUntilBack(100, 20), 20);
}

// The host of a session over a provider gets its join setting back after a movie only when the
// world screen kept one for this movie, and only once.
TEST_F(CProjectorTest, TheHostsJoinSettingComesBackOnlyWhenKept)
{
    WriteMovie("STORY", "frames 3\nsilent\n");
    CScreenWorld world;
    App().m_pScreenWorld = &world;
    App().cNetwork.m_bSessionHosting = TRUE;
    App().cNetwork.m_nServiceProvider = 3;
    CMultiplayerSettings& settings = App().GetObjectGame()->m_cMultiplayerSettings;
    const struct {
        const char* pszName;
        BOOL bKept;
        BYTE nKept;
        BOOL bListening;
    } aCases[] = {
        {"kept open", TRUE, 1, TRUE},
        {"kept closed", TRUE, 0, FALSE},
        {"nothing kept", FALSE, 1, FALSE},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        settings.SetListenToJoin(FALSE, FALSE);
        world.m_bJoinSettingKept = c.bKept;
        world.m_nKeptJoinSetting = c.nKept;
        m_pProjector->PlayMovie(CResRef("STORY"));
        ASSERT_TRUE(Playing());
        EXPECT_LT(TickUntilBack(100, 20), 20);
        EXPECT_EQ(settings.GetListenToJoin() ? TRUE : FALSE, c.bListening);
        EXPECT_FALSE(world.m_bJoinSettingKept);
        // A second movie without the world screen keeping anything changes nothing.
        settings.SetListenToJoin(FALSE, FALSE);
        m_pProjector->PlayMovie(CResRef("STORY"));
        EXPECT_LT(TickUntilBack(100, 20), 20);
        EXPECT_FALSE(settings.GetListenToJoin());
    }
    App().cNetwork.m_bSessionHosting = FALSE;
    App().m_pScreenWorld = nullptr;
}

TEST_F(CProjectorTest, PacedByTheClockBelowTheFrameRate)
{
    // 60 frames at 30 a second: 2 seconds of sound, played at 10 updates a second.
    WriteMovie("PACED", "frames 60\nrate 30\n");
    const DWORD nStart = GetTickCount();
    m_pProjector->PlayMovie(CResRef("PACED"));
    DWORD nEnded = 0;
    for (int nTick = 0; nTick < 60 && Playing(); ++nTick) {
        m_pProjector->OnAsyncTick();
        if (nEnded == 0 && m_pProjector->GetMovie() == nullptr)
            nEnded = GetTickCount() - nStart;
        TimingAdvanceHandClock(100);
    }
    EXPECT_FALSE(Playing());
    EXPECT_GE(nEnded, 2000u - 34u);
    EXPECT_LE(nEnded, 2000u + 34u);
}

TEST_F(CProjectorTest, LargerThanTheScreenEndsClipped)
{
    WriteMovie("LARGE", "size 1700 1300\nframes 3\nsilent\n");
    m_pProjector->PlayMovie(CResRef("LARGE"));
    ASSERT_TRUE(Playing());
    m_pProjector->OnAsyncTick();
    EXPECT_EQ(FrontPixel(0, 0), fixtures::MovieFrameColour(0));
    EXPECT_EQ(FrontPixel(g_nScreenWidth - 1, g_nScreenHeight - 1), fixtures::MovieFrameColour(0));
    EXPECT_LT(TickUntilBack(34, 20), 20);
    EXPECT_FALSE(Playing());
}

TEST_F(CProjectorTest, RefusedFilesReturnAtOnce)
{
    WriteMovie("CUT", "frames 30\ntruncate 50\n");
    WriteMovie("EMPTY", "frames 0\n");
    WriteMovie("GOOD", "frames 3\n");
    for (const char* pszMovie : {"CUT", "EMPTY"}) {
        SCOPED_TRACE(pszMovie);
        const int nBefore = m_previous.m_nActivations;
        m_pProjector->PlayMovie(CResRef(pszMovie));
        EXPECT_FALSE(Playing());
        EXPECT_EQ(m_previous.m_nActivations, nBefore + 1);
    }
    // Without the library nothing is shown either.
    App().m_pProjector = nullptr;
    CTarsenProjector missing(MissingMovieLibrary());
    missing.PlayMovie(CResRef("GOOD"));
    EXPECT_FALSE(App().GetActiveEngine() == &missing);
    App().m_pProjector = m_pProjector;
}

TEST_F(CProjectorTest, FindsOnlyPlainNamesInItsFolders)
{
    WriteMovie("FOUND", "frames 2\n");
    fs::create_directories(Folder() / "data");
    std::ofstream(Folder() / "data" / "lower.MVE") << "x";
    const struct {
        const char* pszName;
        bool bFound;
    } aCases[] = {
        {"FOUND", true}, {"found", true}, {"LOWER", true}, {"MISSING", false}, {"..\\x", false},
        {"A.B", false},  {"A/B", false},  {"", false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CString sPath;
        EXPECT_EQ(CTarsenProjector::FindMovie(CResRef(c.pszName), sPath) == TRUE, c.bFound);
        EXPECT_EQ(sPath.IsEmpty(), !c.bFound);
    }
}

TEST(CMovieSubtitles, WrapsIntoFourLines)
{
    // Ten pixels a character: a strip of 100 holds ten.
    const auto fnWidth = [](const CString& s) { return (LONG)s.GetLength() * 10; };
    const struct {
        const char* pszName;
        LONG nStrip;
        const char* pszText;
        std::vector<std::string> asLines;
    } aCases[] = {
        {"one line", 100, "short", {"short"}},
        {"exactly the strip", 100, "0123456789", {"0123456789"}},
        {"three lines", 100, "aaaa bbbb cccc dddd eeee", {"aaaa bbbb", "cccc dddd", "eeee"}},
        {"text after line 4 dropped", 100, "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj",
         {"aaaa bbbb", "cccc dddd", "eeee ffff", "gggg hhhh"}},
        {"no blank stops the wrap", 100, "aaaa bbbb ccccccccccccccc dddd", {"aaaa bbbb"}},
        {"no blank at all", 50, "abcdefghijkl", {}},
        {"empty", 100, "", {}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<std::string> asLines;
        for (const CString& s : CMovieSubtitles::WrapLines(CString(c.pszText), c.nStrip, fnWidth))
            asLines.push_back(s.GetString());
        EXPECT_EQ(asLines, c.asLines);
    }
}

// The strip on the video mode's surface with the test font (glyphs 10 pixels wide and 12 high,
// their baseline 9 rows down, blanks 5 wide): where the ink of each text lands.
TEST_F(CProjectorTest, SubtitleStripCentresOneLineAndWrapsTheRestLeftAligned)
{
    const fixtures::FontFiles font = TestFontFiles();
    COverrideFolder folder(Folder(), App().cDimm);
    ASSERT_TRUE(folder.Add("NORMAL.BAM", font.bam) && folder.Add("NORMAL.BAH", font.bah) && folder.Load());
    // The player looked its font up when it was made, before the folder held it.
    m_pProjector->m_font.SetResRef(CResRef("NORMAL"), FALSE, FALSE);
    const char* apszTexts[] = {"short", "aaaa bbbb cccc dddd eeee", "aaaa bbbb ccccccccccccccc dddd",
                               "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii"};
    CTarsenSubtitle aEntries[5];
    for (int i = 0; i < 4; ++i) {
        aEntries[i].nFrame = i + 1;
        aEntries[i].sText = apszTexts[i];
    }
    CMovieSubtitles strip(aEntries, 0xFFFFFF, 100, &m_pProjector->m_font, &m_video.Mode());
    ASSERT_TRUE(strip.IsShown());
    const LONG nLine = m_pProjector->m_font.GetFontHeight(FALSE);
    ASSERT_EQ(nLine, 12);
    ASSERT_EQ(strip.m_rStrip.bottom, 4 * nLine);
    // The inked box {left, top, right, bottom} (inclusive), all -1 when the strip is black.
    auto inked = [&] {
        RECT r{-1, -1, -1, -1};
        for (LONG y = 0; y < strip.m_rStrip.bottom; ++y) {
            for (LONG x = 0; x < strip.m_rStrip.right; ++x) {
                if ((m_video.Pixel(CMOVIESUBTITLES_SURFACE, x, y) & 0xFFFFFF) == 0)
                    continue;
                r.left = r.left < 0 ? x : std::min(r.left, x);
                r.right = std::max(r.right, x);
                r.top = r.top < 0 ? y : r.top;
                r.bottom = y;
            }
        }
        return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
    };
    const struct {
        const char* pszName;
        std::vector<LONG> aBox;
    } aCases[] = {
        // 50 pixels centred in 100, on the first baseline.
        {"one short line, centred", {25, 3, 74, 14}},
        {"three lines from the left, a line apart", {0, 3, 84, 38}},
        {"an overflowing word without a blank ends the text", {0, 3, 84, 14}},
        // The fourth line's last rows fall below the strip.
        {"four lines, the rest dropped", {0, 3, 84, 47}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        strip.OnFrame();
        EXPECT_EQ(inked(), c.aBox);
    }
    // Back at the movie's start the strip is cleared and the first entry comes again.
    strip.Reset();
    EXPECT_EQ(inked(), (std::vector<LONG>{-1, -1, -1, -1}));
    strip.OnFrame();
    EXPECT_EQ(inked(), aCases[0].aBox);
}

// With subtitles on and a movie whose table has no entries, the strip under the picture stays
// black while the movie plays.
TEST_F(CProjectorTest, SubtitleStripWithoutEntriesStaysBlack)
{
    const fixtures::FontFiles font = TestFontFiles();
    COverrideFolder folder(Folder(), App().cDimm);
    ASSERT_TRUE(folder.Add("NORMAL.BAM", font.bam) && folder.Add("NORMAL.BAH", font.bah) &&
                folder.AddText("QUIET.2DA", "2DA V1.0\n0\nFRAME STRREF\nR 255\nG 255\nB 255\n") && folder.Load());
    m_pProjector->m_font.SetResRef(CResRef("NORMAL"), FALSE, FALSE);
    WriteMovie("QUIET", "frames 10\nsilent\n");
    ASSERT_NE(App().GetObjectGame(), nullptr);
    App().GetObjectGame()->m_cOptions.m_bDisplayMovieSubtitles = TRUE;
    m_pProjector->PlayMovie(CResRef("QUIET"));
    ASSERT_TRUE(Playing());
    ASSERT_NE(m_pProjector->GetSubtitles(), nullptr);
    ASSERT_TRUE(m_pProjector->GetSubtitles()->IsShown());
    EXPECT_TRUE(m_pProjector->GetSubtitles()->m_aEntries.empty());
    const LONG nLine = m_pProjector->m_font.GetFontHeight(FALSE);
    const LONG x = (g_nScreenWidth - 64) / 2, y = g_nScreenHeight - 4 * nLine;
    int nChecked = 0;
    for (int nTick = 0; nTick < 40 && Playing(); ++nTick) {
        m_video.Mode().FillSurface(CVIDORV_SURFACE_BACK, 0xFFFFFF);
        const DWORD nPresents = Presents();
        const LONG nClears = m_pProjector->m_nClearCount;
        m_pProjector->OnAsyncTick();
        // Past the frames that clear the whole back surface.
        if (Presents() != nPresents && nClears == 0) {
            SCOPED_TRACE(nTick);
            // The strip's corners are black, the white fill beside it stays.
            EXPECT_EQ(FrontPixel(x, y), 0u);
            EXPECT_EQ(FrontPixel(x + 63, g_nScreenHeight - 1), 0u);
            EXPECT_EQ(FrontPixel(x - 1, g_nScreenHeight - 1), 0xFFFFFFu);
            EXPECT_EQ(FrontPixel(x + 64, y), 0xFFFFFFu);
            ++nChecked;
        }
        TimingAdvanceHandClock(34);
    }
    EXPECT_GE(nChecked, 5);
    App().GetObjectGame()->m_cOptions.m_bDisplayMovieSubtitles = FALSE;
}
