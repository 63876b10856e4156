// Walking a path: per-tick positions in fixed point at both move-scale rules, the footprint
// following the cell, waypoints passed, the search results a creature takes (found, short,
// failed, unstarted in the background), blocked steps and pushing allies aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Timing.h"
#include "support/TestWorld.h"
#include "support/WalkingAnimation.h"

namespace {

// Index of a cell as a path stores it. Rows count from the bottom of a 320 x 320 grid, so cell (3,
// 5) is (319 - 5) * 320 + 3 = 100483. The highest index is Cell(319, 0) = 102399.
LONG Cell(LONG cx, LONG cy)
{
    return (319 - cy) * 320 + cx;
}

// Middle of a cell of 16 x 12 pixels: (3, 5) gives (56, 66). Many walkers below start at (58, 66),
// which is the same cell but 2 pixels right of its middle.
POINT Centre(LONG cx, LONG cy)
{
    return POINT{cx * 16 + 8, cy * 12 + 6};
}

// One area of 1600 x 1200 pixels, that is 100 x 100 cells, with walkers of a known move scale. The
// tests give a creature a path or a finished request and call Walk themselves; what Walk sends as
// a message takes effect once Pump runs, so both states can be checked.
class CWalkWorld {
public:
    CWalkWorld() { m_pArea = m_world.AddArea("AR0100", 1600, 1200); }

    // The footprint is lifted before the layer flag and the position change and is put down after
    // both, so the map holds one mark, around pos. With bBumpable 0 that mark reads 0x10 in a
    // cell's byte; with 1 it is counted in the bits 0x0E.
    LONG AddWalker(POINT pos, BYTE nMoveScale = 8, BYTE bBumpable = 0)
    {
        const LONG nId = m_world.AddCreature(m_pArea, pos);
        CGameSprite* pSprite = m_world.Creature(nId);
        pSprite->m_animation.reset(new CWalkingAnimation(nMoveScale));
        pSprite->MarkSearchMap(FALSE); // marked again in its own layer
        pSprite->m_bBumpable = bBumpable;
        pSprite->JumpToPoint(pos);
        pSprite->MarkSearchMap(TRUE);
        return nId;
    }
    CGameSprite& Sprite(LONG nId) { return *m_world.Creature(nId); }
    BYTE Byte(LONG cx, LONG cy) { return m_pArea->m_search.GetDynamicByte(cx, cy); }
    // A finished request of the creature with that result.
    CSearchRequest* Finished(LONG nId, BYTE nState, std::vector<LONG> aPath, SHORT nResult = 1)
    {
        // The request becomes the creature's current one by plain assignment, which frees nothing.
        // A caller whose creature already has a request must delete that one first.
        CSearchRequest* pRequest = new CSearchRequest;
        pRequest->m_pSearchBitmap = &m_pArea->m_search;
        pRequest->m_requesterId = nId;
        pRequest->m_serviceState.store(nState);
        pRequest->m_result = nResult;
        // An empty path leaves the pointer and the step count as the constructor set them, which
        // is how the failed searches are set up.
        if (!aPath.empty()) {
            pRequest->m_pPath = new LONG[aPath.size()];
            std::copy(aPath.begin(), aPath.end(), pRequest->m_pPath);
            pRequest->m_nSteps = (LONG)aPath.size();
        }
        Sprite(nId).m_currentSearchRequest = pRequest;
        return pRequest;
    }
    // Keeps the text before the first space of each message. For a message without a space find
    // returns npos, and substr then keeps the whole text.
    std::vector<std::string> MessageClasses()
    {
        std::vector<std::string> asClasses;
        for (const std::string& s : m_world.Messages())
            asClasses.push_back(s.substr(0, s.find(' ')));
        return asClasses;
    }

    CTestWorld m_world;
    CGameArea* m_pArea = nullptr;
};

TEST(CGameSprite, WalkStepsByTheMoveScaleRules)
{
    struct Case {
        BYTE nScale;
        std::vector<LONG> aX;
    };
    // 30 pixels to the waypoint: 8 a tick with the overshoot, or 3 steps of 10 at scale 12.
    const Case aCases[] = {{8, {66, 74, 82, 90}}, {12, {68, 78, 88}}};
    for (const Case& c : aCases) {
        CWalkWorld world;
        const LONG nId = world.AddWalker(POINT{58, 66}, c.nScale);
        CGameSprite& sprite = world.Sprite(nId);
        sprite.SetPath(new LONG[2]{Cell(3, 5), Cell(5, 5)}, 2);
        std::vector<LONG> aX;
        // The limit of 10 ticks ends the loop if the path is never finished; the comparison of the
        // positions then fails instead of the test hanging.
        for (int nTick = 0; nTick < 10 && sprite.m_pPath != nullptr; ++nTick) {
            sprite.Walk();
            // Arrival is noticed one tick after the step that reaches the waypoint. The last
            // positions, 90 and 88, are therefore recorded with the path still set, and the Walk
            // that clears it adds no entry.
            if (sprite.m_pPath != nullptr) {
                aX.push_back(sprite.m_pos.x);
                EXPECT_EQ(sprite.m_pos.y, 66);
                // The footprint is the 3 x 3 square around the creature's cell.
                const LONG cx = sprite.m_pos.x / 16;
                for (LONG x = 1; x <= 7; ++x)
                    EXPECT_EQ(world.Byte(x, 5), std::abs(x - cx) <= 1 ? 0x10 : 0) << "cell " << x << " at " << aX.back();
            }
        }
        EXPECT_EQ(aX, c.aX) << (int)c.nScale;
        EXPECT_EQ(sprite.m_pPath, nullptr);
        EXPECT_EQ(sprite.m_nSequence, sprite.GetIdleSequence());
    }
}

TEST(CGameSprite, PassedWaypointCountsAsReached)
{
    struct Case {
        POINT last, pos;
        bool bReached;
    };
    // The waypoint is the middle of cell (5, 5), x = 88. Going from 84 to 100 passes over it,
    // although 100 is 12 pixels beyond; going from 70 to 80 does not reach it.
    const Case aCases[] = {{{84, 66}, {100, 66}, true}, {{70, 66}, {80, 66}, false}};
    for (const Case& c : aCases) {
        CWalkWorld world;
        const LONG nId = world.AddWalker(POINT{58, 66}, 8);
        CGameSprite& sprite = world.Sprite(nId);
        sprite.SetPath(new LONG[2]{Cell(3, 5), Cell(5, 5)}, 2);
        // The first Walk gets the creature going, so that the positions written next are taken as
        // the result of a step.
        sprite.Walk();
        sprite.m_lastPosition = c.last;
        sprite.m_pos = c.pos;
        // The exact position has to follow m_pos, because steps are computed in fixed point with
        // 1024 units to the pixel. Left alone, it would still hold the place the first Walk came
        // to.
        sprite.m_posExact = CGameSprite::ExactOf(c.pos);
        // In the second case a step of 8 from 80 comes to 88 at most, and landing on the waypoint
        // does not yet end the path.
        sprite.Walk();
        EXPECT_EQ(sprite.m_pPath == nullptr, c.bReached) << c.pos.x;
    }
}

TEST(CGameSprite, GetPosIsTheCellWalkedTo)
{
    CWalkWorld world;
    const LONG nId = world.AddWalker(POINT{58, 66}, 8);
    CGameSprite& sprite = world.Sprite(nId);
    // With a path, GetPos answers with the middle of the waypoint being walked to, here cell (5,
    // 5) and so (88, 66). It is neither the creature's own x of 66 nor the end of the path in cell
    // (6, 6).
    sprite.SetPath(new LONG[3]{Cell(3, 5), Cell(5, 5), Cell(6, 6)}, 3);
    sprite.Walk();
    POINT pos{};
    sprite.GetPos(pos);
    EXPECT_EQ(pos.x, 88);
    EXPECT_EQ(pos.y, 66);
    // Without a path there is no waypoint to report, so the answer falls back to the creature's
    // own position.
    sprite.ClearPath();
    sprite.GetPos(pos);
    EXPECT_EQ(pos.x, sprite.m_pos.x);
}

TEST(CGameSprite, SetPathRefusesPathsOffTheGrid)
{
    struct Case {
        std::vector<LONG> aPath;
        bool bTaken;
    };
    // The bounds on both sides: no cells at all, 320 * 320 = 102400 as the first index past the
    // grid, -1 as the first below it, and Cell(319, 0) = 102399 as the last that is accepted. One
    // bad cell refuses the whole path, even behind a good one.
    const Case aCases[] = {
        {{}, false}, {{Cell(3, 5), 320 * 320}, false}, {{-1}, false}, {{Cell(3, 5), Cell(319, 0)}, true}};
    for (const Case& c : aCases) {
        CWalkWorld world;
        const LONG nId = world.AddWalker(POINT{58, 66});
        // For the empty case pPath is null and the count 0; copying an empty range writes nothing,
        // so the null destination is not touched.
        LONG* pPath = c.aPath.empty() ? nullptr : new LONG[c.aPath.size()];
        std::copy(c.aPath.begin(), c.aPath.end(), pPath);
        world.Sprite(nId).SetPath(pPath, (WORD)c.aPath.size());
        EXPECT_EQ(world.Sprite(nId).m_pPath != nullptr, c.bTaken) << c.aPath.size();
    }
}

TEST(CGameSprite, ShortHopIsWalkedBackwards)
{
    CWalkWorld world;
    const LONG nId = world.AddWalker(POINT{58, 66});
    // The goal is 3 cells right and 2 down from the start, which counts as a short hop; the second
    // path ends 6 cells to the right and does not. It also replaces the first path, so the flag
    // has to be decided again and not just be left set.
    world.Sprite(nId).SetPath(new LONG[3]{Cell(3, 5), Cell(4, 5), Cell(6, 7)}, 3);
    EXPECT_TRUE(world.Sprite(nId).m_bBackStep);
    world.Sprite(nId).SetPath(new LONG[2]{Cell(3, 5), Cell(9, 5)}, 2);
    EXPECT_FALSE(world.Sprite(nId).m_bBackStep);
}

TEST(CGameSprite, FoundPathArrivesByMessage)
{
    CWalkWorld world;
    const LONG nId = world.AddWalker(POINT{58, 66});
    world.Finished(nId, CSearchRequest::STATE_DONE, {Cell(3, 5), Cell(4, 5), Cell(5, 5)});
    // Walk uses up the finished request but does not install the path itself. It sends it as a
    // message, so between this call and Pump the creature has neither a request nor a path, yet
    // already shows sequence 10.
    world.Sprite(nId).Walk();
    EXPECT_EQ(world.Sprite(nId).m_currentSearchRequest, nullptr);
    EXPECT_EQ(world.Sprite(nId).m_pPath, nullptr);
    EXPECT_EQ(world.Sprite(nId).m_nSequence, 10);
    ASSERT_EQ(world.MessageClasses(), (std::vector<std::string>{"CMessageSetPath"}));
    world.m_world.Pump();
    ASSERT_NE(world.Sprite(nId).m_pPath, nullptr);
    EXPECT_EQ(world.Sprite(nId).m_nPath, 3);
    // Index 0 is the cell the creature stands in, so walking begins with the cell at index 1.
    EXPECT_EQ(world.Sprite(nId).m_nPathIndex, 1);
}

TEST(CGameSprite, PathOfOneCellStopsTheCreature)
{
    CWalkWorld world;
    const LONG nId = world.AddWalker(POINT{58, 66});
    // Starting from the walking sequence makes the return to idle visible; a creature that was
    // idle already would pass the last check without any change.
    world.Sprite(nId).SetSequence(10);
    // The one cell is the creature's own, so there is nowhere to go. The search still counts as
    // done, and the stop is carried out by the three messages listed below.
    world.Finished(nId, CSearchRequest::STATE_DONE, {Cell(3, 5)});
    world.Sprite(nId).Walk();
    EXPECT_EQ(world.MessageClasses(),
              (std::vector<std::string>{"CMessageSetPath", "CMessageSetSequence", "CMessageSetAttackSequence"}));
    world.m_world.Pump();
    EXPECT_EQ(world.Sprite(nId).m_pPath, nullptr);
    EXPECT_EQ(world.Sprite(nId).m_nSequence, world.Sprite(nId).GetIdleSequence());
}

TEST(CGameSprite, FailedSearchesLeaveItStanding)
{
    // Both results drop the request and put the creature in sequence 6, but m_bPathSearchFailed is
    // set for STATE_NO_PATH alone. STATE_FAILED must leave it clear.
    for (BYTE nState : {CSearchRequest::STATE_NO_PATH, CSearchRequest::STATE_FAILED}) {
        CWalkWorld world;
        const LONG nId = world.AddWalker(POINT{58, 66});
        world.Sprite(nId).SetSequence(10);
        world.Finished(nId, nState, {});
        world.Sprite(nId).Walk();
        EXPECT_EQ(world.Sprite(nId).m_currentSearchRequest, nullptr);
        EXPECT_EQ(world.Sprite(nId).m_nSequence, 6);
        EXPECT_EQ(world.Sprite(nId).m_bPathSearchFailed, nState == CSearchRequest::STATE_NO_PATH);
    }
}

// A creature boxed in at the first click finds no way; the same point clicked again, a new
// walk action, must search again rather than take the old request for its own.
TEST(CGameSprite, ANewWalkToTheSamePointSearchesAgain)
{
    CWalkWorld world;
    const LONG nId = world.AddWalker(POINT{58, 66});
    CGameSprite& sprite = world.Sprite(nId);
    CScriptAction walk(CPartyGroup::ACTION_MOVE_TO_POINT, POINT{600, 400}, 0, 0);
    sprite.SetCurrentAction(walk);
    sprite.MoveToPoint(nullptr);
    ASSERT_NE(sprite.m_currentSearchRequest, nullptr);
    EXPECT_EQ(world.m_world.Game().m_searchRequests.GetCount(), 1);
    // The search gives back the cell it stands in: nowhere to go.
    {
        // The queue holds plain pointers, so it is emptied under the search lock before the
        // request is deleted; otherwise it would keep a pointer to freed memory. It also makes the
        // count of 1 at the end stand for the second search alone.
        CCriticalSectionGuard guard(world.m_world.Game().m_searchLock);
        world.m_world.Game().m_searchRequests.RemoveAll();
    }
    // Finished overwrites the current request without freeing it, so the one MoveToPoint made has
    // to go first.
    delete sprite.m_currentSearchRequest;
    world.Finished(nId, CSearchRequest::STATE_DONE, {Cell(3, 5)});
    sprite.Walk();
    ASSERT_EQ(sprite.m_currentSearchRequest, nullptr);
    ASSERT_EQ(sprite.m_pPath, nullptr);
    // The same action object is set once more with the same point. Setting it is what makes it a
    // new walk; comparing the goal alone would not tell the two clicks apart.
    sprite.SetCurrentAction(walk);
    sprite.MoveToPoint(nullptr);
    EXPECT_NE(sprite.m_currentSearchRequest, nullptr) << "the second click was not searched";
    EXPECT_EQ(world.m_world.Game().m_searchRequests.GetCount(), 1);
}

TEST(CGameSprite, ShortResultIsSearchedOnInTheBackground)
{
    CWalkWorld world;
    const LONG nId = world.AddWalker(POINT{58, 66});
    // A result of 0 marks a path that stops short of the goal. Its last cell is where the search
    // goes on: index 99849 is 312 * 320 + 9, which is turned back into column 9 and row 319 - 312
    // = 7.
    CSearchRequest* pRequest = world.Finished(nId, CSearchRequest::STATE_DONE, {Cell(3, 5), Cell(4, 5), Cell(9, 7)}, 0);
    world.Sprite(nId).Walk();
    // The same request object is queued again, so the creature and the background queue now both
    // point to it and Walk must not delete it. Meanwhile the creature keeps the walking sequence.
    ASSERT_EQ(world.Sprite(nId).m_currentSearchRequest, pRequest);
    EXPECT_EQ(pRequest->GetState(), CSearchRequest::STATE_WAITING);
    EXPECT_EQ(pRequest->m_backQueue, 1);
    EXPECT_EQ(pRequest->m_startPoint.x, 9);
    EXPECT_EQ(pRequest->m_startPoint.y, 7);
    EXPECT_EQ(world.m_world.Game().m_searchRequestsBack.GetCount(), 1);
    EXPECT_EQ(world.Sprite(nId).m_nSequence, 10);
}

TEST(CGameSprite, UnstartedBackgroundSearchMovesToThePrimaryQueue)
{
    CWalkWorld world;
    COrvGame& game = world.m_world.Game();
    const LONG nId = world.AddWalker(POINT{58, 66});
    CSearchRequest* pRequest = new CSearchRequest;
    // The last argument puts the request into the background queue. No search thread runs in this
    // test, so it is sure to be unstarted when Walk finds it.
    world.Sprite(nId).SubmitSearchRequest(pRequest, FALSE, TRUE);
    ASSERT_EQ(game.m_searchRequestsBack.GetCount(), 1);
    // The queue still refers to the old request, so Walk marks it stale and submits a copy. That
    // is also why pRequest may be read afterwards.
    world.Sprite(nId).Walk();
    EXPECT_EQ(pRequest->GetState(), CSearchRequest::STATE_STALE); // the search thread's to delete
    CSearchRequest* pCopy = world.Sprite(nId).m_currentSearchRequest;
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, pRequest);
    EXPECT_EQ(pCopy->m_backQueue, 0);
    EXPECT_EQ(game.m_searchRequests.GetCount(), 1);
}

TEST(CGameSprite, BlockedStepIsUndoneAndSearchedAgain)
{
    CWalkWorld world;
    const LONG nId = world.AddWalker(POINT{58, 66});
    BYTE bMarked = 0;
    // The figure around (5, 5) covers cells 4 to 6. A step of 8 takes the walker from 58 to 66 and
    // so from cell 3 into cell 4, which is occupied.
    world.m_pArea->m_search.AddObject(POINT{5, 5}, 3, FALSE, &bMarked); // a solid creature
    CGameSprite& sprite = world.Sprite(nId);
    sprite.SetPath(new LONG[2]{Cell(3, 5), Cell(6, 5)}, 2);
    sprite.Walk();
    EXPECT_EQ(sprite.m_pos.x, 58);
    // The exact position must go back together with the pixel position, or the next step would
    // start from the blocked place.
    EXPECT_EQ(sprite.m_posExact.x, 58 * 1024);
    EXPECT_EQ(sprite.m_pPath, nullptr);
    ASSERT_NE(sprite.m_currentSearchRequest, nullptr);
    EXPECT_LE(sprite.m_currentSearchRequest->m_delay, 14);
    // The new search aims at the last cell of the path that was dropped, not at the cell that was
    // blocked.
    EXPECT_EQ(sprite.m_currentSearchRequest->m_pGoalPoints[0].x, Centre(6, 5).x);
    // Cell 2 belongs to the footprint around cell 3 but not to one around cell 4, so a mark there
    // shows that the walker is back.
    EXPECT_EQ(world.Byte(2, 5), 0x10); // its own mark is back at the old cell
    // Marks add up: the walker's own 0x10 and the solid figure's 0x10 overlap in this cell and
    // make 0x20.
    EXPECT_EQ(world.Byte(4, 5), 0x20);
}

TEST(CGameSprite, StepPushesAnIdleAllyAside)
{
    struct Case {
        bool bAheadBlocked;
        POINT expected;
    };
    // The walker moves right, so the ally in (5, 5) goes one cell on in that direction, to (6, 5).
    // With an obstacle there it gives way diagonally to (6, 4).
    const Case aCases[] = {{false, {6, 5}}, {true, {6, 4}}};
    for (const Case& c : aCases) {
        CWalkWorld world;
        const LONG nId = world.AddWalker(POINT{58, 66});
        const LONG nAlly = world.AddWalker(Centre(5, 5), 8, 1);
        if (c.bAheadBlocked) {
            const POINT cell{6, 5};
            world.m_pArea->m_search.AddObstacle(&cell, 1, FALSE);
        }
        CGameSprite& sprite = world.Sprite(nId);
        sprite.SetPath(new LONG[2]{Cell(3, 5), Cell(4, 5)}, 2);
        sprite.Walk();
        // The push and the step happen in the same tick: the walker has moved its 8 pixels and did
        // not lose a turn waiting.
        EXPECT_EQ(sprite.m_pos.x, 66);
        const CGameSprite& ally = world.Sprite(nAlly);
        EXPECT_EQ(ally.m_pos.x, Centre(c.expected.x, c.expected.y).x);
        EXPECT_EQ(ally.m_pos.y, Centre(c.expected.x, c.expected.y).y);
        EXPECT_TRUE(ally.m_bBumped);
        EXPECT_EQ(ally.m_bumpedFromCell.x, 5);
        EXPECT_EQ(ally.m_bumpedFromCell.y, 5);
        // The mask leaves the bits of the pushable layer, where 0x02 is one figure. The ally's
        // footprint has therefore moved along with its position.
        EXPECT_EQ(world.Byte(c.expected.x, c.expected.y) & 0x0E, 0x02);
        world.m_world.ExpectNoHolds();
    }
}

TEST(CGameSprite, NobodyIsPushedBySolidOrHostileFigures)
{
    CWalkWorld world;
    const LONG nId = world.AddWalker(POINT{58, 66});
    const LONG nAlly = world.AddWalker(Centre(5, 5), 8, 1);
    world.Sprite(nId).m_typeAI.m_nEnemyAlly = 200;
    EXPECT_FALSE(world.Sprite(nId).BumpCreaturesAside(POINT{3, 5}, POINT{4, 5}));
    // The allegiance is put back so that the second refusal can come from nothing but the ally's
    // layer.
    world.Sprite(nId).m_typeAI.m_nEnemyAlly = 2;
    world.Sprite(nAlly).m_bBumpable = 0;
    world.Sprite(nAlly).MarkSearchMap(FALSE);
    world.Sprite(nAlly).MarkSearchMap(TRUE); // now of the solid layer
    EXPECT_FALSE(world.Sprite(nId).BumpCreaturesAside(POINT{3, 5}, POINT{4, 5}));
    EXPECT_EQ(world.Sprite(nAlly).m_pos.x, Centre(5, 5).x);
}

TEST(CGameSprite, ScriptedMovesStraightAndWithoutScaleOrRadius)
{
    {
        CWalkWorld world;
        const LONG nId = world.AddWalker(POINT{200, 198}, 8);
        CGameSprite& sprite = world.Sprite(nId);
        sprite.SetDirection(12);
        // 32 pixels at scale 8 make 4 steps, straight on because the first argument is 0. The loop
        // ends after three calls, since the third one reaches 224 and already changes the sequence
        // from 10 to 7.
        sprite.StartArcWalk(0, 1, 32);
        ASSERT_EQ(sprite.m_fScriptedMoveSteps, 4);
        std::vector<LONG> aX;
        for (int i = 0; i < 4 && sprite.m_nSequence == 10; ++i) {
            sprite.StepScriptedMove();
            aX.push_back(sprite.m_pos.x);
        }
        EXPECT_EQ(aX, (std::vector<LONG>{208, 216, 224}));
        EXPECT_EQ(sprite.m_nSequence, 7);
        EXPECT_EQ(sprite.m_posExact.x, 224 * 1024);
    }
    {
        CWalkWorld world;
        const LONG nId = world.AddWalker(POINT{200, 198}, 0);
        // With scale 0 the 32 pixels cannot be divided into steps, so the creature must stay at
        // 200.
        world.Sprite(nId).StartArcWalk(0, 1, 32);
        world.Sprite(nId).StepScriptedMove();
        EXPECT_EQ(world.Sprite(nId).m_pos.x, 200);
    }
    {
        CWalkWorld world;
        const LONG nId = world.AddWalker(POINT{200, 198}, 8);
        // A third argument of 0 leaves no distance to cover. The step counter must then stand at
        // or past the number of steps, which makes the move count as finished at once.
        world.Sprite(nId).StartArcWalk(1, 1, 0);
        world.Sprite(nId).StepScriptedMove();
        EXPECT_EQ(world.Sprite(nId).m_pos.x, 200);
        EXPECT_GE(world.Sprite(nId).m_fScriptedMoveStep, world.Sprite(nId).m_fScriptedMoveSteps);
    }
}

// Against the game's own search thread: the path found, sent, walked to the goal; requests
// given up while queued or served are left to the thread. Run under ThreadSanitizer too.
TEST(CGameSprite, WalksWhatTheSearchThreadFinds)
{
    CWalkWorld world;
    const LONG nId = world.AddWalker(Centre(3, 5), 12);
    CGameSprite& sprite = world.Sprite(nId);
    // Explored before the thread starts, so that no unexplored tile can influence the searches and
    // nothing changes the map data while they begin.
    world.m_pArea->m_visibility.SetAllTilesExplored();
    world.m_world.Game().StartSearchThread();
    for (int i = 0; i < 20; ++i) {
        sprite.SearchPathTo(Centre(20 + i, 30), FALSE); // each gives the last up while queued or served
        if (i % 3 == 0)
            Sleep(1);
    }
    sprite.SearchPathTo(Centre(20, 30), FALSE);
    // The tick 0 clause forces at least one round. The condition is tested after Pump on purpose:
    // between Walk and Pump a found path exists only as a message, and the loop would take that
    // gap for the end of the walk.
    for (int nTick = 0; nTick < 5000 && (sprite.m_currentSearchRequest != nullptr || sprite.m_pPath != nullptr ||
                                         nTick == 0);
         ++nTick) {
        sprite.Walk();
        world.m_world.Pump();
        // Sleeping is needed just while the other thread searches; once a path is there the ticks
        // run without delay.
        if (sprite.m_currentSearchRequest != nullptr)
            Sleep(1);
    }
    // The thread is stopped before the checks, so nothing else touches the world from here until
    // it is destroyed.
    world.m_world.Game().StopSearchThread();
    EXPECT_FALSE(sprite.m_bPathSearchFailed);
    // Scale 12 divides the way to a waypoint into whole steps, so the creature ends exactly on the
    // middle of the cell; scale 8 could have overshot it.
    EXPECT_EQ(sprite.m_pos.x, Centre(20, 30).x);
    EXPECT_EQ(sprite.m_pos.y, Centre(20, 30).y);
    EXPECT_EQ(world.Byte(20, 30), 0x10);
    EXPECT_EQ(world.Byte(3, 5), 0);
}

TEST(CGameSprite, AFoundPathLeadsTheFormationAndSignalsTheFollowUp)
{
    CWalkWorld world;
    const LONG nLeader = world.AddWalker(POINT{58, 66});
    const LONG nMember = world.AddWalker(POINT{158, 66});
    // This creature is in neither the party nor the group. It shows that the follow-up signal goes
    // by id and that the formation path does not reach outsiders.
    const LONG nWaiting = world.AddWalker(POINT{258, 66});
    world.m_world.AddPartyMember(nLeader);
    world.m_world.AddPartyMember(nMember);
    CPartyGroup* pGroup = world.m_world.Game().GetGroup();
    pGroup->Add(&world.Sprite(nLeader));
    pGroup->Add(&world.Sprite(nMember));
    world.Sprite(nLeader).m_bFormationMove = TRUE;
    world.Sprite(nLeader).m_nFormationArgument = 7;
    world.Sprite(nLeader).m_nFollowUpId = nWaiting;
    world.Finished(nLeader, CSearchRequest::STATE_DONE, {Cell(3, 5), Cell(4, 5), Cell(5, 5)});
    world.Sprite(nLeader).Walk();
    // Both orders are used up by the one path found: the flag is cleared and the id goes back to
    // -1, so a later path does not repeat them.
    EXPECT_FALSE(world.Sprite(nLeader).m_bFormationMove);
    EXPECT_EQ(world.Sprite(nLeader).m_nFollowUpId, -1);
    // The member behind takes a copy of the leader's path.
    ASSERT_EQ(world.Sprite(nMember).m_aPendingPaths.size(), 1u);
    EXPECT_EQ(world.Sprite(nMember).m_aPendingPaths[0],
              (std::vector<DWORD>{(DWORD)Cell(3, 5), (DWORD)Cell(4, 5), (DWORD)Cell(5, 5)}));
    const std::vector<std::string> asClasses = world.MessageClasses();
    EXPECT_EQ(std::count(asClasses.begin(), asClasses.end(), "CMessageSetWaitSignal"), 1);
    world.m_world.Pump();
    EXPECT_EQ(world.Sprite(nWaiting).m_bWaitSignal, 1);
    EXPECT_EQ(world.Sprite(nMember).m_bWaitSignal, 0);
}

TEST(CGameSprite, OnlyAFigureThatLiesDownMovesToTheBackList)
{
    for (BOOL bCanLieDown : {TRUE, FALSE}) {
        SCOPED_TRACE(bCanLieDown);
        CWalkWorld world;
        const LONG nId = world.AddWalker(POINT{58, 66});
        CGameSprite& sprite = world.Sprite(nId);
        // The cast is valid because AddWalker gave the creature this very animation class.
        static_cast<CWalkingAnimation&>(*sprite.m_animation).m_bCanLieDown = bCanLieDown;
        sprite.m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
        sprite.MoveToBackList();
        EXPECT_EQ(sprite.m_listType, bCanLieDown ? CGameObject::LIST_BACK : CGameObject::LIST_FRONT);
        // Lying, the body frees its footprint and holds the cell instead.
        EXPECT_EQ(sprite.m_bFootprintMarked, bCanLieDown ? 0 : 1);
        sprite.m_derivedStateFlags &= ~CGAMESPRITE_STATE_DEAD;
        // The dead flag is taken away first. For the figure that lay down this restores list and
        // footprint; for the one that stayed standing it must change nothing.
        sprite.MoveToFrontList();
        EXPECT_EQ(sprite.m_listType, CGameObject::LIST_FRONT);
        EXPECT_EQ(sprite.m_bFootprintMarked, 1);
    }
}

} // namespace
