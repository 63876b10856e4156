// The area's searches in a small world: the walk outward from an object's place in the front
// list against the front search around the same point, and the search mode passing over
// creatures of derived state 0x1. Every search releases its holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "support/TestWorld.h"

namespace {

const BYTE s_aOpenTerrain[16] = {0xFF, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

} // namespace

TEST(CGameAreaSearch, ObjectsInRangeWalkOutwardFromAPlace)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    // The front list stands in y order: far, enemy, ally, centre, enemy, enemy, wall-hidden enemy.
    const LONG nFar = world.AddCreature(pArea, {900, 20}, CAIObjectType(200));
    const LONG nWest = world.AddCreature(pArea, {60, 80}, CAIObjectType(200));
    world.AddCreature(pArea, {110, 90}, CAIObjectType(2));
    const LONG nCentre = world.AddCreature(pArea, {100, 100}, CAIObjectType(200));
    const LONG nEast = world.AddCreature(pArea, {150, 110}, CAIObjectType(200));
    const LONG nSouth = world.AddCreature(pArea, {100, 130}, CAIObjectType(200));
    const LONG nHidden = world.AddCreature(pArea, {100, 158}, CAIObjectType(200));
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(125, 125);
    for (int x = 0; x < 20; ++x)
        grid[150 / CGAMEAREA_CELL_HEIGHT][x] = '0';
    ASSERT_TRUE(world.AddSearchMap(pArea, grid));
    const POSITION posCentre = world.Get(nCentre)->GetVertListPos();
    const POSITION posFar = world.Get(nFar)->GetVertListPos();
    const POSITION posHidden = world.Get(nHidden)->GetVertListPos();

    struct Case {
        const char* pszName;
        POSITION pos;
        BOOL bCheckLOS;
        std::vector<LONG> aWant; // in walking order
    };
    const Case aCases[] = {
        {"the place, then each end in turn", posCentre, FALSE, {nCentre, nEast, nWest, nSouth, nHidden}},
        {"line of sight leaves out the walled one", posCentre, TRUE, {nCentre, nEast, nWest, nSouth}},
        {"from the head: only toward the tail", posFar, FALSE, {nWest, nCentre, nEast, nSouth, nHidden}},
        {"from the tail: only toward the head", posHidden, FALSE, {nHidden, nSouth, nEast, nCentre, nWest}},
        {"no place: nothing", nullptr, FALSE, {}},
    };
    const CAIObjectType enemy(200);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<LONG> aIds = {-7}; // ids are appended to what the list holds
        pArea->GetObjectsInRange(c.pos, {100, 100}, enemy, 80, s_aOpenTerrain, aIds, c.bCheckLOS, FALSE);
        std::vector<LONG> aWant = {-7};
        aWant.insert(aWant.end(), c.aWant.begin(), c.aWant.end());
        EXPECT_EQ(aIds, aWant);
        world.ExpectNoHolds();
        // Any place finds what the front search finds around the same point.
        if (c.pos != nullptr) {
            std::vector<LONG> aFront;
            pArea->GetFrontObjectsInRange({100, 100}, enemy, 80, s_aOpenTerrain, aFront, c.bCheckLOS, FALSE);
            aIds.erase(aIds.begin());
            std::sort(aIds.begin(), aIds.end());
            std::sort(aFront.begin(), aFront.end());
            EXPECT_EQ(aIds, aFront);
        }
    }
}

TEST(CGameAreaSearch, SearchModePassesOverStateOneCreatures)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {100, 100}, CAIObjectType(2));
    const LONG nNear = world.AddCreature(pArea, {150, 100}, CAIObjectType(200));
    const LONG nMiddle = world.AddCreature(pArea, {200, 100}, CAIObjectType(200));
    const LONG nFar = world.AddCreature(pArea, {250, 100}, CAIObjectType(200));
    world.Creature(nNear)->m_derivedStateFlags = 0x1;
    world.Creature(nFar)->m_derivedStateFlags = 0x2; // another state: found in every mode

    struct Case { const char* pszName; BYTE nMode; int nNth; BOOL bFarthest; LONG nWant; };
    const Case aCases[] = {
        {"mode 0 takes the nearest", 0, 1, FALSE, nNear},
        {"mode 1 passes over state 0x1", 1, 1, FALSE, nMiddle},
        {"any other mode as 1", 7, 1, FALSE, nMiddle},
        {"second nearest in mode 0", 0, 2, FALSE, nMiddle},
        {"second nearest in mode 1", 1, 2, FALSE, nFar},
        {"third nearest in mode 1: too few", 1, 3, FALSE, -1},
        {"farthest in mode 1", 1, 1, TRUE, nFar},
    };
    const CAIObjectType enemy(200);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const LONG nFound =
            c.nNth == 1 ? pArea->GetNearestObject(nActor, enemy, 400, s_aOpenTerrain, TRUE, FALSE, c.nMode, c.bFarthest)
                        : pArea->GetNthNearestObject(nActor, enemy, 400, s_aOpenTerrain, TRUE, FALSE, c.nMode, c.nNth);
        EXPECT_EQ(nFound, c.nWant);
        world.ExpectNoHolds();
    }
    // The searches around a point take no mode: the state-0x1 creature is theirs to find.
    EXPECT_EQ(pArea->GetNearestObjectToPoint(100, 100, enemy, 400, s_aOpenTerrain, TRUE, FALSE), nNear);
}
