// The host's held requests: a chapter past the last clears, a rest asked during a dialogue
// waits for its end, and one update starts whatever waits in its order; a client cannot end
// the session for everyone.
#include <gtest/gtest.h>

#include <string>

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "Tarsen/screens/CScreenWorldMap.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

// SetPendingChapter holds a valid chapter with its text, but a number past the last one drops
// whatever is held: the flag, the number and the text together.
TEST(CScreenWorld, AChapterPastTheLastClearsTheHeldOne)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    fixture.m_screen.SetPendingChapter(3, CResRef("CHAPTER3"));
    EXPECT_TRUE(fixture.m_screen.m_bChapterPending);
    EXPECT_EQ(fixture.m_screen.m_nPendingChapter, 3);
    // 8 is the lowest number tried here that must clear. 255 is also what m_nPendingChapter reads
    // when nothing is held.
    for (BYTE nChapter : {8, 9, 255}) {
        // Held anew in each round, so every number has a chapter to clear and does not just find
        // the state left by the one before.
        fixture.m_screen.SetPendingChapter(3, CResRef("CHAPTER3"));
        fixture.m_screen.SetPendingChapter(nChapter, CResRef("CHAPTER9"));
        EXPECT_FALSE(fixture.m_screen.m_bChapterPending) << (int)nChapter;
        EXPECT_EQ(fixture.m_screen.m_nPendingChapter, 255) << (int)nChapter;
        EXPECT_TRUE(fixture.m_screen.m_pendingChapterText.IsEmpty()) << (int)nChapter;
    }
}

// Rest only files a request while the interaction mode is the dialogue's. Running the host actions
// during the dialogue leaves the request held and the clock still, and the first tick after it
// carries the rest out.
TEST(CScreenWorld, ARestAskedDuringADialogueRunsWhenItEnds)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    const LONG nMember = world.AddCreature(pArea, POINT{200, 200});
    world.AddPartyMember(nMember);
    COrvGame& game = world.Game();
    // Kept so that the dialogue can be ended below by putting the former mode back.
    const DWORD nInteraction = game.m_nInteractionMode;
    game.m_nInteractionMode = CGAMEDIALOG_MODE;
    const DWORD nBefore = game.m_worldTime.m_gameTime;
    // The global is on only around this call. The held request still records 0, so a rest asked
    // during a dialogue does not become one until healed.
    g_bRestUntilHealed = TRUE;
    game.Rest(1, 0);
    g_bRestUntilHealed = FALSE;
    EXPECT_TRUE(fixture.m_screen.m_bRestPending);
    EXPECT_EQ(fixture.m_screen.m_bPendingRestUntilHealed, 0);
    EXPECT_EQ(game.m_worldTime.m_gameTime, nBefore);
    fixture.m_screen.RunPendingHostActions();
    EXPECT_TRUE(fixture.m_screen.m_bRestPending);
    EXPECT_EQ(game.m_worldTime.m_gameTime, nBefore);
    game.m_nInteractionMode = nInteraction;
    fixture.Tick();
    EXPECT_FALSE(fixture.m_screen.m_bRestPending);
    // A lower bound and not an equality, since the tick that runs the rest may move the clock as
    // well.
    EXPECT_GE(game.m_worldTime.m_gameTime, nBefore + 36000);
}

// The six requests are filed in exactly the reverse of the order expected, so the order in the log
// can only come from RunPendingHostActions and not from the filing.
TEST(CScreenWorld, OneUpdateStartsTheHeldRequestsInTheirOrder)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorldMap worldMap;
    world.App().m_pScreenWorldMap = &worldMap;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    world.AddPartyMember(world.AddCreature(pArea, POINT{200, 200}));
    CScreenWorld& screen = fixture.m_screen;
    screen.SetReturnToWorldPending();
    screen.SetPendingRest(1, 0, 0);
    screen.SetPendingTravel(0, 2);
    screen.SetPendingMovie(CResRef("MOVIE1"));
    screen.SetPendingChapter(2, CResRef("CHAPTER2"));
    screen.SetPendingAreaTransition(0, POINT{100, 100}, "AR0100", "");
    testing::internal::CaptureStderr();
    screen.RunPendingHostActions();
    const std::string sLog = testing::internal::GetCapturedStderr();
    // The world map is a local object, so the application lets go of it here, before the fatal
    // assertions below can leave the test early.
    world.App().m_pScreenWorldMap = nullptr;
    const char* const apszOrder[] = {"the party moves to AR0100", "the chapter 2 held back", "the movie held back",
                                     "the journey held back", "the rest held back", "every player returns"};
    size_t nAt = 0;
    for (const char* pszStep : apszOrder) {
        const size_t nFound = sLog.find(pszStep);
        ASSERT_NE(nFound, std::string::npos) << pszStep << "\n" << sLog;
        // Each step's first mention must not come before that of the step ahead of it in the list.
        EXPECT_GE(nFound, nAt) << pszStep;
        nAt = nFound;
    }
    // One call empties all six requests, including those the log reports as held back.
    EXPECT_FALSE(screen.m_bTransitionPending || screen.m_bChapterPending || screen.m_bMoviePending ||
                 screen.m_bTravelPending || screen.m_bRestPending || screen.m_bReturnAllPending);
}
