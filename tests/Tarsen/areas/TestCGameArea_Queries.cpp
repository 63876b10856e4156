// The area's object queries in a small world: the walk outward from an object's place in the
// front list against the front search around the same point, the nearest, farthest and n-th
// searches with their ties, sight gate and distance rule, and the list-wide questions. Every
// query releases its holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/objects/CGameContainer.h"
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
    world.Reveal(pArea);
    world.Creature(nNear)->m_derivedStateFlags = 0x1;
    world.Creature(nFar)->m_derivedStateFlags = 0x2; // another state: found in every mode

    struct Case { const char* pszName; BYTE nMode; int nNth; BOOL bFarthest; LONG nWant; };
    const Case aCases[] = {
        {"mode 0 takes the nearest", 0, 1, FALSE, nNear},
        {"mode 1 passes over state 0x1", 1, 1, FALSE, nMiddle},
        {"any other mode as 1", 7, 1, FALSE, nMiddle},
        {"second nearest in mode 0", 0, 2, FALSE, nMiddle},
        {"second nearest in mode 1", 1, 2, FALSE, nFar},
        {"third nearest in mode 1: too few, the farthest found", 1, 3, FALSE, nFar},
        {"farthest in mode 1", 1, 1, TRUE, nFar},
    };
    const CAIObjectType enemy(200);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const LONG nFound =
            c.nNth == 1 ? pArea->GetNearestObject(nActor, enemy, 400, s_aOpenTerrain, TRUE, FALSE, c.nMode, c.bFarthest)
                        : pArea->GetNthNearestObject(nActor, enemy, 400, s_aOpenTerrain, TRUE, FALSE, c.nMode, c.nNth - 1);
        EXPECT_EQ(nFound, c.nWant);
        world.ExpectNoHolds();
    }
    // The searches around a point take no mode: the state-0x1 creature is theirs to find.
    EXPECT_EQ(pArea->GetNearestObjectToPoint(100, 100, enemy, 400, s_aOpenTerrain, TRUE, FALSE), nNear);
}

TEST(CGameAreaQueries, NearestFarthestAndNthWalkOutwardHeadFirst)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    world.Reveal(pArea);
    const LONG nActor = world.AddCreature(pArea, {500, 300}, CAIObjectType(2));
    // The front list: north, actor, apart, east, south, far. Squared scaled distances from
    // the actor: north and south 1600 each (a tie, each one step away), east 3616, far 160000.
    const LONG nNorth = world.AddCreature(pArea, {500, 270}, CAIObjectType(200));
    const LONG nSouth = world.AddCreature(pArea, {500, 330}, CAIObjectType(200));
    const LONG nEast = world.AddCreature(pArea, {560, 303}, CAIObjectType(200));
    const LONG nFar = world.AddCreature(pArea, {500, 600}, CAIObjectType(200));
    // The nearest of all (101), but of race 190: only a selector of that race finds it.
    const LONG nApart = world.AddCreature(pArea, {510, 301}, CAIObjectType(200, 0, 190));

    const CAIObjectType enemy(200), apart(200, 0, 190);
    struct Case { const char* pszName; const CAIObjectType* pFilter; int nNth; BOOL bFarthest; LONG nWant; };
    const Case aCases[] = {
        {"nearest: of a tie the head-ward one", &enemy, -1, FALSE, nNorth},
        {"farthest", &enemy, -1, TRUE, nFar},
        {"n = 0 is the nearest", &enemy, 0, FALSE, nNorth},
        {"n = 1: the tie's second", &enemy, 1, FALSE, nSouth},
        {"n = 2", &enemy, 2, FALSE, nEast},
        {"n = 3", &enemy, 3, FALSE, nFar},
        {"n beyond the candidates: the farthest found", &enemy, 6, FALSE, nFar},
        {"n = 200 counts as 11", &enemy, 200, FALSE, nFar},
        {"race 190 by its own race", &apart, -1, FALSE, nApart},
        {"race 190 n-th by its own race", &apart, 0, FALSE, nApart},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const LONG nFound =
            c.nNth < 0 ? pArea->GetNearestObject(nActor, *c.pFilter, 450, s_aOpenTerrain, TRUE, FALSE, FALSE, c.bFarthest)
                       : pArea->GetNthNearestObject(nActor, *c.pFilter, 450, s_aOpenTerrain, TRUE, FALSE, FALSE, c.nNth);
        EXPECT_EQ(nFound, c.nWant);
        world.ExpectNoHolds();
    }
    // Nothing in range: -1, whatever n.
    EXPECT_EQ(pArea->GetNthNearestObject(nActor, enemy, 30, s_aOpenTerrain, TRUE, FALSE, FALSE, 3), -1);
    EXPECT_EQ(pArea->GetNearestObject(nActor, enemy, 30, s_aOpenTerrain, TRUE, FALSE, FALSE, TRUE), -1);

    // A searcher in the back list is served by the search around its place, which knows no
    // exclusion of state 0x1.
    world.Creature(nNorth)->m_derivedStateFlags = 0x1;
    const LONG nBack = world.Place(new CGameSprite, pArea, {500, 300}, CAIObjectType(2), CGameObject::LIST_BACK);
    EXPECT_EQ(pArea->GetNearestObject(nActor, enemy, 450, s_aOpenTerrain, TRUE, FALSE, TRUE), nSouth);
    EXPECT_EQ(pArea->GetNearestObject(nBack, enemy, 450, s_aOpenTerrain, TRUE, FALSE, TRUE), nNorth);
    world.ExpectNoHolds();
}

TEST(CGameAreaQueries, RangeCountsEachYScaledAndTruncated)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {100, 302}, CAIObjectType(2));
    const LONG nOther = world.AddCreature(pArea, {100, 304}, CAIObjectType(200));
    // 302 and 304 scale to 402 and 405: a y distance of 3, where the scaled difference is 2.
    struct Case { const char* pszName; LONG x; LONG nRange; BOOL bFound; };
    const Case aCases[] = {
        {"d2 = 18 is out of range 4", 103, 4, FALSE},
        {"d2 = 25 is in range 5", 104, 5, TRUE},
        {"d2 = 34 is out of range 5", 105, 5, FALSE},
    };
    const CAIObjectType enemy(200);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        world.Get(nOther)->GetPosPtr()->x = c.x;
        const LONG nWant = c.bFound ? nOther : -1;
        EXPECT_EQ(pArea->GetNearestObject(nActor, enemy, c.nRange, s_aOpenTerrain, FALSE, FALSE), nWant);
        EXPECT_EQ(pArea->GetNthNearestObject(nActor, enemy, c.nRange, s_aOpenTerrain, FALSE, FALSE, FALSE, 0), nWant);
        EXPECT_EQ(pArea->GetNearestObjectToPoint(100, 302, enemy, c.nRange, s_aOpenTerrain, FALSE, FALSE), nWant);
    }
}

TEST(CGameAreaQueries, SightGateWantsExploredGroundOrAPartyMemberSeeing)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {300, 300}, CAIObjectType(2));
    const LONG nOther = world.AddCreature(pArea, {340, 300}, CAIObjectType(200));
    struct Case { const char* pszName; bool bParty; bool bExplored; bool bVisible; BOOL bCheckLOS; LONG nWant; };
    const Case aCases[] = {
        {"unexplored: none", false, false, false, TRUE, -1},
        {"unexplored without sight asked: found", false, false, false, FALSE, nOther},
        {"seen but never explored: none", false, false, true, TRUE, -1},
        {"explored and seen", false, true, true, TRUE, nOther},
        {"a party member on explored ground nobody sees: none", true, true, false, TRUE, -1},
        {"a party member seeing", true, true, true, TRUE, nOther},
    };
    const CAIObjectType enemy(200);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        world.Game().m_nCharacters = 0;
        if (c.bParty)
            world.AddPartyMember(nActor);
        if (c.bExplored)
            pArea->m_visibility.SetAllTilesExplored();
        else
            pArea->m_visibility.SetAllTilesUnexplored();
        pArea->m_visibility.SetAllVisible(c.bVisible ? 1 : 0);
        EXPECT_EQ(pArea->GetNearestObject(nActor, enemy, 200, s_aOpenTerrain, c.bCheckLOS, FALSE), c.nWant);
    }
}

TEST(CGameAreaQueries, ListWideQuestions)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    world.Reveal(pArea);
    const LONG nActor = world.AddCreature(pArea, {300, 300}, CAIObjectType(2));
    const LONG nEnemy = world.AddCreature(pArea, {330, 300}, CAIObjectType(200));
    const LONG nGone = world.AddCreature(pArea, {310, 300}, CAIObjectType(200));
    world.Creature(nGone)->m_bFootprintRemoved = 1;
    const LONG nDead = world.Place(new CGameSprite, pArea, {320, 300}, CAIObjectType(200), CGameObject::LIST_BACK);
    world.Creature(nDead)->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;

    // Counting takes every match, standing or not; the rectangle leaves out its right edge.
    const CAIObjectType enemy(200);
    EXPECT_EQ(pArea->CountMatchingInCircle({300, 300}, 30, enemy), 2);
    EXPECT_EQ(pArea->CountMatchingInCircle({300, 300}, 29, enemy), 1);
    EXPECT_EQ(pArea->CountMatchingInRect({300, 290, 330, 310}, enemy), 1);
    EXPECT_EQ(pArea->CountMatchingInRect({300, 290, 331, 310}, enemy), 2);

    // Lists in range leave out creatures that do not stand, and the dead unless asked.
    std::vector<LONG> aFront, aBack, aBackDead;
    pArea->GetFrontObjectsInRange({300, 300}, enemy, 50, s_aOpenTerrain, aFront, TRUE, FALSE);
    EXPECT_EQ(aFront, std::vector<LONG>{nEnemy});
    pArea->GetBackObjectsInRange({300, 300}, enemy, 50, s_aOpenTerrain, aBack, TRUE, FALSE, FALSE);
    EXPECT_TRUE(aBack.empty());
    pArea->GetBackObjectsInRange({300, 300}, enemy, 50, s_aOpenTerrain, aBackDead, TRUE, TRUE, FALSE);
    EXPECT_EQ(aBackDead, std::vector<LONG>{nDead});

    // The polygon: a square around the actor and the enemy.
    const POINT aSquare[] = {{290, 290}, {340, 290}, {340, 310}, {290, 310}};
    std::vector<LONG> aInside;
    pArea->GetObjectsInPolygon({290, 290, 341, 311}, aSquare, 4, s_aOpenTerrain, aInside, TRUE);
    std::sort(aInside.begin(), aInside.end());
    EXPECT_EQ(aInside, (std::vector<LONG>{nActor, nEnemy}));

    // A travel region of the back list; a region of another kind is passed over.
    CGameTrigger* pTravel = new CGameTrigger;
    pTravel->m_nRegionKind = CGameTrigger::KIND_TRAVEL;
    const LONG nTravel = world.Place(pTravel, pArea, {400, 300}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
    world.Place(new CGameTrigger, pArea, {310, 300}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
    EXPECT_EQ(pArea->GetNearestTrigger(nActor, 200, s_aOpenTerrain, TRUE), nTravel);
    EXPECT_EQ(pArea->GetNearestTrigger(nActor, 99, s_aOpenTerrain, TRUE), -1);
    EXPECT_EQ(pArea->GetNearestTrigger(nDead, 200, s_aOpenTerrain, FALSE), -1); // not in the front list

    // A ground pile answers for any point of its search-map cell (16 x 12).
    CGameContainer* pPile = new CGameContainer(pArea);
    pPile->m_aRecord[0x24] = 4;
    const LONG nPile = world.Place(pPile, pArea, {40, 30}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
    world.Place(new CGameContainer(pArea), pArea, {72, 30}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
    EXPECT_EQ(pArea->FindGroundPile({47, 35}), nPile);
    EXPECT_EQ(pArea->FindGroundPile({48, 30}), -1);
    EXPECT_EQ(pArea->FindGroundPile({72, 30}), -1); // a container, but no pile
    world.ExpectNoHolds();
}

TEST(CGameAreaQueries, SaveCheckAsksTheAreaFirst)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    struct CRefusing : CGameObject {
        BOOL CanSaveGame(DWORD& nStrref) override
        {
            nStrref = 777;
            return FALSE;
        }
    };
    world.Place(new CRefusing, pArea, {100, 100}, CAIObjectType::INACTIVE);
    DWORD nStrref = 0;
    EXPECT_FALSE(pArea->CanSaveGame(nStrref));
    EXPECT_EQ(nStrref, 777u);
    pArea->m_header.m_dwFlags |= 0x1;
    EXPECT_FALSE(pArea->CanSaveGame(nStrref));
    EXPECT_EQ(nStrref, 16502u);
    world.ExpectNoHolds();
}

TEST(CGameAreaQueries, BlockersSpeakersAndTheTimeJump)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    // A door's place in the front list, a creature beside it (cell 9, 8) and a dead one.
    const LONG nDoor = world.AddObject(pArea, {100, 100});
    const LONG nBlocker = world.AddCreature(pArea, {150, 100});
    const LONG nDead = world.AddCreature(pArea, {300, 100});
    world.Creature(nDead)->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    const POINT aBeside[] = {{40, 40}, {9, 8}}, aFar[] = {{40, 40}}, aUnderDead[] = {{18, 8}};
    EXPECT_EQ(pArea->FindBlockingCreature(nDoor, aBeside, 2), nBlocker);
    EXPECT_EQ(pArea->FindBlockingCreature(nDoor, aFar, 1), -1);
    EXPECT_EQ(pArea->FindBlockingCreature(nDoor, aUnderDead, 1), -1);

    // Speakers: the nearest of either dialogue field, the back list walked too.
    const CResRef dialog("GUARD");
    world.Creature(nDead)->m_aDialog[1] = dialog;
    const LONG nLying = world.Place(new CGameSprite, pArea, {120, 100}, CAIObjectType(2), CGameObject::LIST_BACK);
    EXPECT_EQ(pArea->GetNearestCreatureWithDialog(nBlocker, dialog, 400), nDead);
    world.Creature(nLying)->m_aDialog[0] = dialog;
    EXPECT_EQ(pArea->GetNearestCreatureWithDialog(nBlocker, dialog, 400), nLying);
    EXPECT_EQ(pArea->GetNearestCreatureWithDialog(nBlocker, dialog, 20), -1);
    EXPECT_EQ(pArea->GetNearestCreatureWithDialog(nBlocker, CResRef("OTHER"), 400), -1);
    world.ExpectNoHolds();

    // The time jump reaches only the objects this machine controls.
    struct CCounting : CGameObject {
        BOOL CompressTime(DWORD) override
        {
            ++nJumps;
            return TRUE;
        }
        int nJumps = 0;
    };
    CCounting* pMine = new CCounting;
    CCounting* pTheirs = new CCounting;
    world.Place(pMine, pArea, {500, 500}, CAIObjectType::INACTIVE, CGameObject::LIST_TOP);
    world.Place(pTheirs, pArea, {500, 510}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
    world.SetMode(CTestWorld::Mode::Client);
    pMine->m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
    pTheirs->m_remotePlayerId = CTestWorld::HOST_PLAYER;
    CGameObject* apOthers[] = {world.Get(nDoor), world.Get(nBlocker), world.Get(nDead), world.Get(nLying)};
    for (CGameObject* pObject : apOthers)
        pObject->m_remotePlayerId = CTestWorld::HOST_PLAYER;
    pArea->CompressTime(4500);
    EXPECT_EQ(pMine->nJumps, 1);
    EXPECT_EQ(pTheirs->nJumps, 0);
    world.SetMode(CTestWorld::Mode::SinglePlayer);
    pArea->CompressTime(4500);
    EXPECT_EQ(pTheirs->nJumps, 1);
    world.ExpectNoHolds();
}
