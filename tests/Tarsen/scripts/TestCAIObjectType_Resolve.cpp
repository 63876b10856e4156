// Resolving selectors for an acting creature in a small world: the chain of special-object
// functions, the n-th nearest searches and their fallback, the party functions, named
// look-ups and the centre of a selector's area. Every resolution releases its holds.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "support/TestWorld.h"

namespace {

// Functions run from index 0 on, each starting from the object the one before it found. Unused
// slots stay 0, and codes past CAIOBJECTTYPE_CHAIN_LENGTH are dropped silently, so a longer list
// would test a shorter chain. nEnemyAlly is the side a search such as 14 looks for.
CAIObjectType Chain(std::vector<BYTE> aFunctions, BYTE nEnemyAlly = 0)
{
    CAIObjectType type(nEnemyAlly);
    BYTE aChain[CAIOBJECTTYPE_CHAIN_LENGTH] = {};
    for (size_t i = 0; i < aFunctions.size() && i < CAIOBJECTTYPE_CHAIN_LENGTH; ++i)
        aChain[i] = aFunctions[i];
    type.SetChain(aChain);
    return type;
}

// The id a selector resolves to for the actor, -1 for the none selector.
LONG ResolveFor(CTestWorld& world, LONG nActor, CAIObjectType type)
{
    // type is a copy, so the caller's selector stays unresolved and can be used again, as the
    // named look-up does with another area.
    type.Resolve(world.Get<CGameAIBase>(nActor));
    world.ExpectNoHolds();
    return type == CAIObjectType::NOONE ? -1 : type.m_nInstance;
}

} // namespace

TEST(CAIObjectTypeResolve, ChainsThroughRememberedObjects)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {100, 100});
    const LONG nAttacker = world.AddCreature(pArea, {900, 900}, CAIObjectType(255));
    const LONG nOther = world.AddCreature(pArea, {300, 300}, CAIObjectType(200));
    // Function 8 steps to slot 2 of the current object's memory, so these two entries make a path:
    // actor to nAttacker, then nAttacker to nOther. One 8 ends on the first, two on the second.
    world.Creature(nActor)->m_rememberedObjects[2] = world.Get(nAttacker)->GetAIType();
    world.Creature(nAttacker)->m_rememberedObjects[2] = world.Get(nOther)->GetAIType();

    EXPECT_EQ(ResolveFor(world, nActor, Chain({1, 8})), nAttacker);
    // Five functions end on the fifth one's object, as a shorter chain does.
    EXPECT_EQ(ResolveFor(world, nActor, Chain({3, 1, 15, 8, 8})), nOther);
    // A bound selector stays as it is, its chain included.
    CAIObjectType bound = Chain({1, 8});
    // The chain alone would give nAttacker, so a second resolution would show in the id.
    bound.m_nInstance = nOther;
    bound.Resolve(world.Get<CGameAIBase>(nActor));
    EXPECT_EQ(bound.m_nInstance, nOther);
    EXPECT_EQ(bound.m_aSpecialCase[0], 1);

    world.Creature(nActor)->m_rememberedObjects[2] = CAIObjectType::NOONE;
    EXPECT_EQ(ResolveFor(world, nActor, Chain({1, 8})), -1);
    EXPECT_EQ(ResolveFor(world, nActor, Chain({255})), -1);
}

TEST(CAIObjectTypeResolve, NthNearestFallsBackToTheNearest)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    world.Reveal(pArea);
    const LONG nActor = world.AddCreature(pArea, {100, 100}, CAIObjectType(2));
    // The distances are 150, 50 and 100 pixels, so nearest first means index 1, 2, 0, which
    // differs from the order of creation. The nearest is a 255 and still answers to a selector for
    // 200.
    const LONG aEnemies[] = {world.AddCreature(pArea, {250, 100}, CAIObjectType(200)),
                             world.AddCreature(pArea, {150, 100}, CAIObjectType(255)),
                             world.AddCreature(pArea, {200, 100}, CAIObjectType(200))};
    world.AddCreature(pArea, {120, 100}, CAIObjectType(2)); // an ally, nearer than all

    struct Case { const char* pszName; std::vector<BYTE> aChain; BYTE nEnemyAlly; LONG nWant; };
    // With three enemies, 41 asks for a fourth and gets the third, at 150 pixels, rather than
    // none. The rows that start with 1 pass no side: it follows from the actor, whose 2 makes 200
    // and 255 the other side.
    const Case aCases[] = {
        {"14 is the nearest", {14}, 200, aEnemies[1]},
        {"38 equals 14", {38}, 200, aEnemies[1]},
        {"39 the second", {39}, 200, aEnemies[2]},
        {"40 the third", {40}, 200, aEnemies[0]},
        {"41 past the last: the farthest found", {41}, 200, aEnemies[0]},
        {"29 the nearest of the other side", {1, 29}, 0, aEnemies[1]},
        {"31 the third of the other side", {1, 31}, 0, aEnemies[0]},
        {"49 the farthest", {49}, 200, aEnemies[0]},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(ResolveFor(world, nActor, Chain(c.aChain, c.nEnemyAlly)), c.nWant);
    }
}

TEST(CAIObjectTypeResolve, SearchesStopAtWallsAndFallBackToTheBackList)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {100, 100}, CAIObjectType(2));
    world.AddCreature(pArea, {300, 100}, CAIObjectType(200));
    // A wall of terrain code 0 across the cells between them.
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(125, 125);
    // Both creatures stand at y = 100, within rows 0 to 19, so the straight line from x = 100 to x
    // = 300 crosses the wall. The rows from 20 on stay open: a way round does not make the enemy a
    // match.
    for (int y = 0; y < 20; ++y)
        grid[y][200 / CGAMEAREA_CELL_WIDTH] = '0';
    ASSERT_TRUE(world.AddSearchMap(pArea, grid));
    EXPECT_EQ(ResolveFor(world, nActor, Chain({14}, 200)), -1);

    CAIObjectType enemy(200);
    CGameAIBase* pActor = world.Get<CGameAIBase>(nActor);
    // TRUE lets the search go on to the back list, which is still empty here.
    EXPECT_EQ(enemy.FindNearest(pActor, TRUE), -1);
    // At x = 140 this one is on the actor's side of the wall, so only its list keeps the FALSE
    // search from finding it.
    const LONG nBack = world.Place(new CGameSprite, pArea, {140, 100}, CAIObjectType(200), CGameObject::LIST_BACK);
    EXPECT_EQ(enemy.FindNearest(pActor, FALSE), -1);
    EXPECT_EQ(enemy.FindNearest(pActor, TRUE), nBack);
    world.ExpectNoHolds();
}

TEST(CAIObjectTypeResolve, HostileCreatureWithoutEnemyStopsSeeking)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    world.Reveal(pArea);
    const LONG nActor = world.AddCreature(pArea, {100, 100}, CAIObjectType(255));
    world.Creature(nActor)->m_dwAIFlags = CGAMESPRITE_AI_SEEKS_ENEMIES;
    // Resolving has a side effect: when function 12 finds no one for this 255 actor, it takes the
    // seek flag off it.
    EXPECT_EQ(ResolveFor(world, nActor, Chain({1, 12})), -1);
    EXPECT_EQ(world.Creature(nActor)->m_dwAIFlags & CGAMESPRITE_AI_SEEKS_ENEMIES, 0u);

    // The failed search cleared the flag, so it must be set again before a successful one can show
    // that it is kept.
    world.Creature(nActor)->m_dwAIFlags = CGAMESPRITE_AI_SEEKS_ENEMIES;
    const LONG nPlayer = world.AddCreature(pArea, {200, 100}, CAIObjectType(2));
    EXPECT_EQ(ResolveFor(world, nActor, Chain({1, 12})), nPlayer);
    EXPECT_NE(world.Creature(nActor)->m_dwAIFlags & CGAMESPRITE_AI_SEEKS_ENEMIES, 0u);
}

TEST(CAIObjectTypeResolve, PartyFunctions)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {100, 100}, CAIObjectType(2));
    EXPECT_EQ(ResolveFor(world, nActor, Chain({2})), -1); // the first party slot is empty

    // These four stand 10, 300, 100 and 5 pixels from the actor. For function 52 the two nearest
    // drop out, nDead by its state and nCharmed by its side, which leaves nNear ahead of nFar.
    const LONG nDead = world.AddCreature(pArea, {110, 100}, CAIObjectType(2));
    const LONG nFar = world.AddCreature(pArea, {400, 100}, CAIObjectType(2));
    const LONG nNear = world.AddCreature(pArea, {200, 100}, CAIObjectType(2));
    const LONG nCharmed = world.AddCreature(pArea, {105, 100}, CAIObjectType(255));
    for (LONG nId : {nActor, nDead, nFar, nNear, nCharmed})
        world.AddPartyMember(nId);
    world.Creature(nDead)->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    world.Creature(nFar)->m_derivedStats.SetClassLevel(2, 9);
    world.Creature(nNear)->m_derivedStats.SetClassLevel(2, 3);
    world.Creature(nActor)->m_derivedStats.SetClassLevel(2, 3);
    world.Creature(nActor)->m_derivedStats.SetClassLevel(1, 1);
    world.Creature(nCharmed)->m_derivedStats.SetClassLevel(2, 5);

    struct Case { const char* pszName; std::vector<BYTE> aChain; LONG nWant; };
    const Case aCases[] = {
        {"2 the first slot", {2}, nActor},
        {"22 the second slot", {22}, nDead},
        {"26 an empty slot", {26}, -1},
        {"27 the leader", {27}, nActor},
        // Lowest level 3: the actor's sum of classes 1, 5, 7 and 8 is 1 against 0.
        {"4 the lowest level", {4}, nNear},
        {"5 the highest level", {5}, nFar},
        {"52 the nearest living member of the party's side", {52}, nNear},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(ResolveFor(world, nActor, Chain(c.aChain)), c.nWant);
    }
}

TEST(CAIObjectTypeResolve, NearestEnemyInRequiredState)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    world.Reveal(pArea);
    const LONG nActor = world.AddCreature(pArea, {100, 100}, CAIObjectType(2));
    world.AddCreature(pArea, {150, 100}, CAIObjectType(200));
    EXPECT_EQ(ResolveFor(world, nActor, Chain({53})), -1);
    const LONG nMarked = world.AddCreature(pArea, {300, 100}, CAIObjectType(255));
    // nMarked is 200 pixels away against 50 for the other enemy, and is chosen for this state
    // alone.
    world.Creature(nMarked)->m_derivedStateFlags = 0x10000000;
    EXPECT_EQ(ResolveFor(world, nActor, Chain({53})), nMarked);

    const LONG nNeutral = world.AddCreature(pArea, {500, 100}, CAIObjectType(128));
    // nMarked is 200 pixels from this actor as well and keeps its state, so distance is not the
    // reason: side 128 gets none from function 53.
    EXPECT_EQ(ResolveFor(world, nNeutral, Chain({53})), -1);
}

TEST(CAIObjectTypeResolve, NamedLookUpStaysInsideTheSelectorsArea)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.AddCreature(pArea, {100, 100});
    const LONG nGuard = world.AddNamedCreature(pArea, {500, 500}, CAIObjectType(128), "Guard");
    // It has no area, yet it is found below: a look-up by name is not bound to the actor's area.
    const LONG nKeeper = world.AddNamedCreature(nullptr, {-1, -1}, CAIObjectType(128), "Keeper");

    CAIObjectType guard;
    guard.m_sName = "g uard";
    EXPECT_EQ(ResolveFor(world, nActor, guard), nGuard);
    CAIObjectType keeper;
    keeper.m_sName = "KEEPER";
    EXPECT_EQ(ResolveFor(world, nActor, keeper), nKeeper);
    // The rectangle applies to the creature found: (500, 500) is outside it, although the actor at
    // (100, 100) is inside.
    guard.SetRectArea({0, 0, 200, 200});
    EXPECT_EQ(ResolveFor(world, nActor, guard), -1);
    CAIObjectType nobody;
    nobody.m_sName = "Nobody";
    EXPECT_EQ(ResolveFor(world, nActor, nobody), -1);
}

TEST(CAIObjectTypeResolve, AreaCentreKeepsRectanglesInsideTheArea)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500);
    CGameObject* pObject = world.Get(world.AddCreature(pArea, {100, 100}));
    struct Case { const char* pszName; CAIObjectType area; BOOL bHas; POINT ptWant; LONG nWantRange; };
    CAIObjectType circle;
    // The centre's y is scaled by 3/4, so 40 becomes 30, while the radius stays unscaled.
    circle.SetPointArea({10, 40});
    circle.m_nRadius = 25;
    CAIObjectType wide;
    // x is cut to 0 to 2000, centre 1000; y from 0 to 400 scales to 0 to 300, centre 150. The
    // range is width plus height, 2000 + 300.
    wide.SetRectArea({-10, 0, 3000, 400});
    CAIObjectType flat;
    // Top 2000 is cut to the area's height before it is scaled: 1500 * 3/4 = 1125, where the other
    // order would give 1500. Right is less than left, yet x stays at 100 and the range is 1, not
    // negative.
    flat.SetRectArea({100, 2000, 50, 1600});
    const Case aCases[] = {
        {"circle", circle, TRUE, {10, 30}, 25},
        {"rectangle past the right edge", wide, TRUE, {1000, 150}, 2300},
        {"rectangle below the area and reversed: one pixel", flat, TRUE, {100, 1125}, 1},
        {"no area", CAIObjectType(), FALSE, {0, 0}, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // No case expects -5, so the row without an area shows that both outputs are set to 0 even
        // on FALSE.
        POINT pt{-5, -5};
        LONG nRange = -5;
        EXPECT_EQ(c.area.GetAreaCenter(pObject, pt, nRange), c.bHas);
        EXPECT_EQ(pt.x, c.ptWant.x);
        EXPECT_EQ(pt.y, c.ptWant.y);
        EXPECT_EQ(nRange, c.nWantRange);
    }
}
