// Facings between points, turn targets, turning per tick, the sequence rules and the path
// requests a creature hands to the game's search queues.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/CCriticalSectionGuard.h"
#include "support/TestWorld.h"
#include "support/SteppingAnimation.h"
#include "support/WalkingAnimation.h"

namespace {

// Puts one creature with a recording animation into an area and checks how it turns, changes
// sequence and asks for paths. The walker's constructor builds the world, area and creature in
// that order, then gives the creature its animation and position. Tests set a facing or sequence
// through the sprite and read the result from the sprite's fields and from what the animation
// recorded. Turning depends on the world's clock, which the turning tests set where the tick
// matters, and path requests are followed into the game's queues.
struct CWalker {
    explicit CWalker(BYTE nMoveScale = 8, POINT pos = {200, 198})
    {
        m_pArea = m_world.AddArea("AR0100", 1600, 1200);
        m_nId = m_world.AddCreature(m_pArea, pos);
        m_pSprite = m_world.Creature(m_nId);
        // The sprite's reset takes ownership; m_pAnimation stays as a plain pointer for reading
        // the recorded calls and lasts as long as the sprite keeps this animation.
        m_pAnimation = new CWalkingAnimation(nMoveScale);
        m_pSprite->m_animation.reset(m_pAnimation);
        m_pSprite->JumpToPoint(pos);
    }
    CTestWorld m_world;
    CGameArea* m_pArea = nullptr;
    LONG m_nId = -1;
    CGameSprite* m_pSprite = nullptr;
    CWalkingAnimation* m_pAnimation = nullptr;
};

// The sixteen facings start at 0 for down the screen and run through 4 for left, 8 for up and 12
// for right. Equal points give 0. The slope picks the odd facings: 10 right and 3 down is 13,
// while 1 right and 10 down still counts as straight down.
TEST(CGameSprite, GetDirectionByQuadrantAndSlope)
{
    struct Case {
        POINT to;
        SHORT nExpected;
    };
    const Case aCases[] = {
        {{0, 0}, 0},    {{10, 0}, 12},  {{-10, 0}, 4},  {{0, 10}, 0},    {{0, -10}, 8},  {{10, 10}, 14},
        {{10, -10}, 10}, {{1, 10}, 0},  {{-10, 10}, 2}, {{-10, -10}, 6}, {{10, 3}, 13},  {{-10, -3}, 5},
        {{3, -10}, 9},   {{-1, -10}, 8}, {{-4, 10}, 1},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CGameSprite::GetDirection(POINT{0, 0}, c.to), c.nExpected) << c.to.x << "," << c.to.y;
}

TEST(CGameSprite, DirectionToPointStretchesRows)
{
    CWalker walker;
    // 30 right and 45 down: 60 rows stretched, one step nearer the vertical than unstretched.
    EXPECT_EQ(walker.m_pSprite->GetDirectionToPoint(POINT{230, 243}), 15);
    // Without the stretch the slope is 45 / 30 = 1.5 and gives 14; with rows scaled by 4/3 it is
    // 60 / 30 = 2 and gives 15.
    EXPECT_EQ(CGameSprite::GetDirection(POINT{200, 198}, POINT{230, 243}), 14);
    // For the creature's own position there is no direction to work out, so the facing it is
    // turning to is returned, not the 0 of GetDirection.
    walker.m_pSprite->m_nNewDirection = 5;
    EXPECT_EQ(walker.m_pSprite->GetDirectionToPoint(POINT{200, 198}), 5);
}

// From 0 to 9 is nine steps up or seven down, so the step is -1. At exactly eight steps both ways
// are equal: the step is 1 and the pause is 4. Turning to the facing already held still stores a
// step of -1.
TEST(CGameSprite, SetTargetDirectionTurnsTheShorterWay)
{
    struct Case {
        SHORT nFrom, nTo, nStep, nPause;
    };
    const Case aCases[] = {{0, 8, 1, 4}, {8, 0, 1, 4}, {0, 9, -1, 0}, {15, 0, 1, 0}, {3, 3, -1, 0}, {2, 6, 1, 0},
                           {6, 2, -1, 0}, {1, 14, -1, 0}};
    CWalker walker;
    for (const Case& c : aCases) {
        walker.m_pSprite->m_nDirection = c.nFrom;
        walker.m_pSprite->SetTargetDirection(c.nTo);
        EXPECT_EQ(walker.m_pSprite->m_nNewDirection, c.nTo) << c.nFrom << "->" << c.nTo;
        EXPECT_EQ(walker.m_pSprite->m_nTurnStep, c.nStep) << c.nFrom << "->" << c.nTo;
        EXPECT_EQ(walker.m_pSprite->m_nTurnPause, c.nPause) << c.nFrom << "->" << c.nTo;
    }
}

TEST(CGameSprite, BackStepWalkKeepsItsFacingForATargetBehind)
{
    CWalker walker;
    CGameSprite& sprite = *walker.m_pSprite;
    sprite.SetSequence(10);
    sprite.m_nDirection = 4;
    sprite.m_bBackStep = TRUE;
    // Facing 12 lies eight steps from 4, directly behind, so the creature keeps looking towards 4
    // while it walks backwards.
    sprite.SetTargetDirection(12);
    EXPECT_EQ(sprite.m_nNewDirection, 4);
    EXPECT_EQ(sprite.m_nTurnStep, -1);
    EXPECT_TRUE(sprite.m_bBackStep);
    // Any other target ends the backing up.
    sprite.SetTargetDirection(6);
    EXPECT_FALSE(sprite.m_bBackStep);
}

TEST(CGameSprite, UpdateTurnStepsTwiceATickWithThePauseForAReversal)
{
    CWalker walker(12);
    CGameSprite& sprite = *walker.m_pSprite;
    sprite.SetTargetDirection(8);
    std::vector<SHORT> aFacings;
    for (int i = 0; i < 4; ++i) {
        // The facing goes from 0 to 2, 6 and 8 on successive ticks and then holds. The animation
        // is told once per tick that turned, so the fourth tick adds no entry.
        walker.m_world.SetClock(100 + i);
        sprite.UpdateTurn();
        aFacings.push_back(sprite.m_nDirection);
    }
    EXPECT_EQ(aFacings, (std::vector<SHORT>{2, 6, 8, 8}));
    EXPECT_EQ(walker.m_pAnimation->m_aDirections, (std::vector<WORD>{2, 6, 8}));
}

TEST(CGameSprite, UpdateTurnStepsBackFromZeroToFifteen)
{
    CWalker walker(12);
    walker.m_pSprite->SetTargetDirection(15);
    ASSERT_EQ(walker.m_pSprite->m_nTurnStep, -1);
    // Going down from 0 wraps to 15. The target is reached after one step, so the turn must stop
    // there and not carry on to 14.
    walker.m_pSprite->UpdateTurn();
    EXPECT_EQ(walker.m_pSprite->m_nDirection, 15);
    walker.m_pSprite->SetTargetDirection(13);
    walker.m_pSprite->UpdateTurn();
    EXPECT_EQ(walker.m_pSprite->m_nDirection, 13);
}

TEST(CGameSprite, SlowFiguresTurnOnTicksOfTheirIdsParity)
{
    CWalker walker(4);
    CGameSprite& sprite = *walker.m_pSprite;
    const DWORD nOwn = (DWORD)walker.m_nId % 2;
    sprite.SetTargetDirection(4);
    // 200 is even, so 200 + nOwn has the id's parity and 200 + (1 - nOwn) the other. For an odd
    // id, tick 200 leaves the facing alone and tick 201 turns it by two.
    walker.m_world.SetClock(200 + (1 - nOwn));
    sprite.UpdateTurn();
    EXPECT_EQ(sprite.m_nDirection, 0);
    walker.m_world.SetClock(200 + nOwn);
    sprite.UpdateTurn();
    EXPECT_EQ(sprite.m_nDirection, 2);
}

TEST(CGameSprite, SetSequenceRules)
{
    {
        // A figure with a movement scale of 0 refuses the walking sequence, and its animation is
        // not told either.
        CWalker walker(0);
        walker.m_pSprite->SetSequence(10);
        EXPECT_TRUE(walker.m_pAnimation->m_aSequences.empty());
        EXPECT_NE(walker.m_pSprite->m_nSequence, 10);
    }
    {
        // 7 again replays only while 7 is the idle sequence.
        CWalker walker;
        walker.m_pSprite->SetSequence(7);
        walker.m_pSprite->SetSequence(7);
        EXPECT_EQ(walker.m_pAnimation->m_aSequences.size(), 1u);
        // These two flags make 7 the area's idle sequence, so the same call now reaches the
        // animation again.
        walker.m_pArea->m_bLoaded = TRUE;
        walker.m_pArea->m_bSaveRefused = TRUE;
        ASSERT_EQ(walker.m_pSprite->GetIdleSequence(), 7);
        walker.m_pSprite->SetSequence(7);
        EXPECT_EQ(walker.m_pAnimation->m_aSequences.size(), 2u);
    }
    {
        CWalker walker;
        // Sequence 2 has even facings alone and rounds 7 down to 6, with the target following as
        // no turn is under way. Sequence 10 keeps 7.
        walker.m_pSprite->SetDirection(7);
        walker.m_pSprite->SetSequence(2);
        EXPECT_EQ(walker.m_pSprite->m_nDirection, 6);
        EXPECT_EQ(walker.m_pSprite->m_nNewDirection, 6);
        walker.m_pSprite->SetDirection(7);
        walker.m_pSprite->SetSequence(10);
        EXPECT_EQ(walker.m_pSprite->m_nDirection, 7);
    }
    {
        // A turn under way continues from the rounded facing.
        CWalker walker;
        walker.m_pSprite->SetDirection(5);
        walker.m_pSprite->SetTargetDirection(9);
        walker.m_pSprite->SetSequence(2);
        EXPECT_EQ(walker.m_pSprite->m_nDirection, 4);
        EXPECT_EQ(walker.m_pSprite->m_nNewDirection, 9);
    }
    {
        CWalker walker;
        walker.m_pSprite->SetSequence(4);
        EXPECT_EQ(walker.m_pSprite->m_nDamageFlash, 128);
        EXPECT_EQ(walker.m_pSprite->m_nDamagePulse, 128);
        EXPECT_TRUE(walker.m_pSprite->m_bDamagePulsePending);
    }
    {
        // A sleeper that dies keeps sleeping.
        CWalker walker;
        walker.m_pSprite->SetSequence(17);
        walker.m_pSprite->SetSequence(5);
        EXPECT_EQ(walker.m_pSprite->m_nSequence, 17);
    }
    {
        // An attack without a weapon item shows the idle sequence, from the fist.
        CWalker walker;
        walker.m_pSprite->SetSequence(10);
        // Slot 43 is empty, which is what sends the attack back to the fist.
        walker.m_pSprite->m_equipment.m_selectedWeapon = 43;
        walker.m_pSprite->SetSequence(0);
        EXPECT_EQ(walker.m_pSprite->m_nSequence, walker.m_pSprite->GetIdleSequence());
        EXPECT_EQ(walker.m_pSprite->m_equipment.m_selectedWeapon, CGameSpriteEquipment::SLOT_FIST);
    }
}

// One step at scale 8 is 8 columns and 6 rows, the rows being shortened to three quarters. Facing
// 0 looks down the screen, so the position behind it is 198 - 6 = 192. Odd facing 5 gives the same
// point as 4.
TEST(CGameSprite, UpdateLastPositionLiesOneStepBehind)
{
    struct Case {
        SHORT nFacing;
        POINT expected;
    };
    const Case aCases[] = {{0, {200, 192}}, {4, {208, 198}}, {8, {200, 204}}, {12, {192, 198}}, {2, {208, 192}},
                           {10, {192, 204}}, {5, {208, 198}}, {14, {192, 192}}};
    CWalker walker(8);
    for (const Case& c : aCases) {
        walker.m_pSprite->m_nDirection = c.nFacing;
        walker.m_pSprite->UpdateLastPosition();
        EXPECT_EQ(walker.m_pSprite->m_lastPosition.x, c.expected.x) << c.nFacing;
        EXPECT_EQ(walker.m_pSprite->m_lastPosition.y, c.expected.y) << c.nFacing;
    }
}

TEST(CGameSprite, SearchPathToQueuesAtOnceOrAfterItsDelay)
{
    CWalker walker;
    COrvGame& game = walker.m_world.Game();
    walker.m_pSprite->SearchPathTo(POINT{400, 300}, FALSE);
    CSearchRequest* pRequest = walker.m_pSprite->m_currentSearchRequest;
    ASSERT_NE(pRequest, nullptr);
    EXPECT_EQ(game.m_searchRequests.GetCount(), 1);
    EXPECT_EQ(pRequest->m_requesterId, walker.m_nId);
    ASSERT_EQ(pRequest->m_nGoalPoints, 1);
    EXPECT_EQ(pRequest->m_pGoalPoints[0].x, 400);
    EXPECT_EQ(pRequest->m_pSearchBitmap, &walker.m_pArea->m_search);
    EXPECT_EQ(game.m_bSearchExtend.load(), 0);
    // A new search gives the queued one to the search thread.
    walker.m_pSprite->SearchPathTo(POINT{500, 300}, TRUE);
    // The old request is marked stale and not deleted, since it still sits in the queue; that is
    // why it can be read here.
    EXPECT_EQ(pRequest->GetState(), CSearchRequest::STATE_STALE);
    CSearchRequest* pDelayed = walker.m_pSprite->m_currentSearchRequest;
    ASSERT_NE(pDelayed, nullptr);
    EXPECT_LE(pDelayed->m_delay, 14);
    // A delay of 0 queues the new request beside the stale one, making 2; a longer delay keeps it
    // out of the queue for now.
    EXPECT_EQ(game.m_searchRequests.GetCount(), pDelayed->m_delay == 0 ? 2 : 1);
}

TEST(CGameSprite, SearchPathToCostsAFlierTheAir)
{
    for (BYTE nMoveType : {(BYTE)0, (BYTE)2}) {
        SCOPED_TRACE((int)nMoveType);
        CWalker walker;
        CSteppingAnimation* pAnimation = new CSteppingAnimation;
        pAnimation->m_nMoveType = nMoveType;
        // This frees the walking animation, so walker.m_pAnimation must not be used after it.
        walker.m_pSprite->m_animation.reset(pAnimation);
        walker.m_pSprite->SearchPathTo(POINT{400, 300}, FALSE);
        const CSearchRequest* pRequest = walker.m_pSprite->m_currentSearchRequest;
        ASSERT_NE(pRequest, nullptr);
        // Move type 2 searches with the flight table and leaves the requester check off; type 0
        // uses the ordinary table with the check on.
        const BYTE* pExpected =
            nMoveType == 2 ? walker.m_pSprite->m_flightTerrainTable : walker.m_pSprite->m_terrainTable;
        EXPECT_EQ(memcmp(pRequest->m_terrainTable, pExpected, sizeof(pRequest->m_terrainTable)), 0);
        EXPECT_EQ(pRequest->m_checkRequester, nMoveType == 2 ? 0u : 1u);
    }
}

TEST(CGameSprite, SubmitSearchRequestKeepsThePathOnlyInTheBackground)
{
    for (BOOL bBackground : {FALSE, TRUE}) {
        CWalker walker;
        COrvGame& game = walker.m_world.Game();
        // A path cell is row times 320 plus column: row 303 with columns 12 and 13 gives 96972 and
        // 96973. The sprite takes the array over.
        walker.m_pSprite->SetPath(new LONG[2]{(319 - 16) * 320 + 12, (319 - 16) * 320 + 13}, 2);
        ASSERT_NE(walker.m_pSprite->m_pPath, nullptr);
        walker.m_pSprite->SubmitSearchRequest(new CSearchRequest, FALSE, bBackground);
        EXPECT_EQ(walker.m_pSprite->m_pPath != nullptr, bBackground != FALSE);
        EXPECT_EQ(game.m_searchRequests.GetCount(), bBackground ? 0 : 1);
        EXPECT_EQ(game.m_searchRequestsBack.GetCount(), bBackground ? 1 : 0);
        EXPECT_EQ(walker.m_pSprite->m_currentSearchRequest->m_backQueue, bBackground ? 1 : 0);
    }
}

TEST(CGameSprite, CancelInTheStartDelayDeletesAtOnce)
{
    CWalker walker;
    COrvGame& game = walker.m_world.Game();
    CSearchRequest* pRequest = new CSearchRequest;
    walker.m_pSprite->m_currentSearchRequest = pRequest;
    {
        // The delay is written under the search lock, which the inner block gives up before the
        // cancel.
        CCriticalSectionGuard guard(game.m_searchLock);
        pRequest->m_delay = 5; // in no queue yet; the sanitizer sees it freed
    }
    EXPECT_TRUE(walker.m_pSprite->CancelSearchRequest());
    EXPECT_EQ(walker.m_pSprite->m_currentSearchRequest, nullptr);
    // With the request gone there is nothing left to cancel, so the second call returns FALSE.
    EXPECT_FALSE(walker.m_pSprite->CancelSearchRequest());
}

} // namespace
