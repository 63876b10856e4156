// The host's held requests: a chapter past the last clears, a rest asked during a dialogue
// waits for its end, and one update starts whatever waits in its order; a client cannot end
// the session for everyone.
#include <gtest/gtest.h>

#include <string>

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

// The accepted value 3 is checked first, so that the cleared state below is known to come from the
// later call and not from a setter that stores nothing.
TEST(CScreenWorld, AChapterPastTheLastClearsTheHeldOne)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    fixture.m_screen.SetPendingChapter(3, CResRef("CHAPTER3"));
    EXPECT_TRUE(fixture.m_screen.m_bChapterPending);
    EXPECT_EQ(fixture.m_screen.m_nPendingChapter, 3);
    // 255 is also what the field holds when no chapter is pending, so it must clear the flag and
    // the text like 8 and 9 do, and not be kept as a chapter of its own.
    for (BYTE nChapter : {8, 9, 255}) {
        // Held again on each pass: without this the second and third values would meet a request
        // already cleared and prove nothing.
        fixture.m_screen.SetPendingChapter(3, CResRef("CHAPTER3"));
        fixture.m_screen.SetPendingChapter(nChapter, CResRef("CHAPTER9"));
        EXPECT_FALSE(fixture.m_screen.m_bChapterPending) << (int)nChapter;
        EXPECT_EQ(fixture.m_screen.m_nPendingChapter, 255) << (int)nChapter;
        EXPECT_TRUE(fixture.m_screen.m_pendingChapterText.IsEmpty()) << (int)nChapter;
    }
}

// The rest goes through three stages here: asked for in dialogue mode it is only held, an explicit
// run in that mode leaves it held, and the first update after the mode is put back carries it out.
// The game time tells a held rest from one that ran.
TEST(CScreenWorld, ARestAskedDuringADialogueRunsWhenItEnds)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    const LONG nMember = world.AddCreature(pArea, POINT{200, 200});
    world.AddPartyMember(nMember);
    COrvGame& game = world.Game();
    const DWORD nInteraction = game.m_nInteractionMode;
    game.m_nInteractionMode = CGAMEDIALOG_MODE;
    const DWORD nBefore = game.m_worldTime.m_gameTime;
    // The global is raised only around the call. The held request is expected with 0 all the same,
    // so it must not pick up the global's value.
    g_bRestUntilHealed = TRUE;
    game.Rest(1, 0);
    g_bRestUntilHealed = FALSE;
    EXPECT_TRUE(fixture.m_screen.m_bRestPending);
    EXPECT_EQ(fixture.m_screen.m_bPendingRestUntilHealed, 0);
    EXPECT_EQ(game.m_worldTime.m_gameTime, nBefore);
    // The mode is still the dialogue's, so the run has to keep the request; dropping it here would
    // lose the rest for good.
    fixture.m_screen.RunPendingHostActions();
    EXPECT_TRUE(fixture.m_screen.m_bRestPending);
    EXPECT_EQ(game.m_worldTime.m_gameTime, nBefore);
    game.m_nInteractionMode = nInteraction;
    fixture.Tick();
    EXPECT_FALSE(fixture.m_screen.m_bRestPending);
    // A lower bound, because the update itself may also move the clock.
    EXPECT_GE(game.m_worldTime.m_gameTime, nBefore + 36000);
}

// The requests are made in exactly the reverse of the order expected, so running them in order of
// arrival would fail at once.
TEST(CScreenWorld, OneUpdateStartsTheHeldRequestsInTheirOrder)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorldMap worldMap;
    // The application keeps a plain pointer to this local object. It is set back to null before
    // the function ends, or it would point at a destroyed screen.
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
    // The order is read from the log on stderr, so the capture surrounds the run alone and lines
    // written by the set-up cannot match.
    testing::internal::CaptureStderr();
    screen.RunPendingHostActions();
    const std::string sLog = testing::internal::GetCapturedStderr();
    world.App().m_pScreenWorldMap = nullptr;
    const char* const apszOrder[] = {"the party moves to AR0100", "the chapter 2 held back", "the movie held back",
                                     "the journey held back", "the rest held back", "every player returns"};
    size_t nAt = 0;
    for (const char* pszStep : apszOrder) {
        const size_t nFound = sLog.find(pszStep);
        // This must come before the comparison: npos is the largest size_t, so a missing line
        // would pass as "later than the last one".
        ASSERT_NE(nFound, std::string::npos) << pszStep << "\n" << sLog;
        EXPECT_GE(nFound, nAt) << pszStep;
        nAt = nFound;
    }
    // One call has to take every request, not one per update.
    EXPECT_FALSE(screen.m_bTransitionPending || screen.m_bChapterPending || screen.m_bMoviePending ||
                 screen.m_bTravelPending || screen.m_bRestPending || screen.m_bReturnAllPending);
}

// The party's move that a script or a peer asked for: the living members outside the
// destination go there, the dead stay, and the view follows once nobody is left behind.
TEST(CScreenWorld, AnAreaTransitionMovesTheLivingMembersOutsideTheDestination)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CGameArea* pFrom = world.AddArea("AR0100", 2000, 1500, true);
    CGameArea* pTo = world.AddArea("AR0200", 2000, 1500, false);
    // One member for each case: alive and outside the destination, alive and already in it, dead
    // and outside.
    const LONG nWalker = world.AddCreature(pFrom, POINT{200, 200});
    const LONG nThere = world.AddCreature(pTo, POINT{600, 600});
    const LONG nDead = world.AddCreature(pFrom, POINT{260, 200});
    for (LONG nId : {nWalker, nThere, nDead}) {
        world.AddPartyMember(nId);
        world.Creature(nId)->m_bGlobal = 1;
    }
    world.Creature(nDead)->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    fixture.m_screen.ExecuteAreaTransition(400, 300, "AR0200", "");
    EXPECT_EQ(world.Creature(nWalker)->GetArea(), pTo);
    // The walker lands near the point asked for, within 32, while the member already there must
    // keep its exact place.
    EXPECT_NEAR(world.Creature(nWalker)->m_pos.x, 400, 32);
    EXPECT_NEAR(world.Creature(nWalker)->m_pos.y, 300, 32);
    EXPECT_EQ(world.Creature(nThere)->GetArea(), pTo);
    EXPECT_EQ(world.Creature(nThere)->m_pos.x, 600);
    EXPECT_EQ(world.Creature(nDead)->GetArea(), pFrom);
    // The dead member is still in AR0100, so the dead do not count as left behind and do not hold
    // the view back.
    EXPECT_EQ(world.Game().GetVisibleArea(), pTo);
    world.ExpectNoHolds();
}

// The console's orders: the selection alone travels by name (action 110, nothing else), and
// takes the experience value.
TEST(CScreenWorld, TheConsoleOrdersReachTheSelectionAlone)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    const LONG nChosen = world.AddCreature(pArea, POINT{200, 200});
    const LONG nOther = world.AddCreature(pArea, POINT{260, 200});
    world.AddPartyMember(nChosen);
    world.AddPartyMember(nOther);
    // The group is emptied first, so it holds the chosen member alone whatever joining the party
    // did to the selection.
    world.Game().UnselectAll();
    world.Game().GetGroup()->Add(world.Creature(nChosen));
    world.ClearMessages();
    fixture.m_screen.OrderSelectionToArea("AR0700");
    std::vector<std::string> aOrders;
    for (const std::string& sMessage : world.Messages())
        if (sMessage.rfind("CMessageAddAction", 0) == 0)
            aOrders.push_back(sMessage);
    // Exactly one order: none for the other member, and no second one for the chosen member
    // either.
    ASSERT_EQ(aOrders.size(), 1u);
    // The space after the number keeps an id such as 1 from matching a target 12.
    EXPECT_NE(aOrders[0].find("target " + std::to_string(nChosen) + " "), std::string::npos) << aOrders[0];
    EXPECT_NE(aOrders[0].find("action 110 param1 0 point -1,-1"), std::string::npos) << aOrders[0];
    fixture.m_screen.SetSelectionValue(4321);
    // Both creatures belong to the party, so the 0 left on the other one shows that the value goes
    // by selection and not by membership.
    EXPECT_EQ(world.Creature(nChosen)->m_baseStats.U32(0x018), 4321u);
    EXPECT_EQ(world.Creature(nOther)->m_baseStats.U32(0x018), 0u);
    world.ExpectNoHolds();
}
