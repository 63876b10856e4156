// Status triggers about space: distances in cells, what is seen and remembered,
// counts in sight, trigger regions and the between test.
#include <gtest/gtest.h>

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "support/StatusTrigger.h"
#include "support/TestWorld.h"

namespace {

// Puts one question to the object and returns its raw answer, checking for leftover holds each
// time. The messages stay in the world, so counts taken later cover all the calls before them.
LONG SightAsk(CTestWorld& world, CGameAIBase* pActor, SHORT nId, const CTriggerArgs& args = CTriggerArgs())
{
    const LONG nAnswer = pActor->EvaluateTrigger(MakeStatusTrigger(nId, args));
    world.ExpectNoHolds();
    return nAnswer;
}

int CountRemembers(const CTestWorld& world)
{
    int n = 0;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test, and each match adds 1.
    for (const std::string& s : world.Messages())
        n += s.rfind("CMessageSetLastTriggerObject", 0) == 0;
    return n;
}

// Cell (x, y) as a pixel point in the middle of the cell.
POINT AtCell(LONG x, LONG y)
{
    // A cell is 16 by 12 pixels. Cell (10, 10) becomes (168, 126), and dividing by 16 and 12 gives
    // 10 and 10 again; the middle keeps the points away from cell borders.
    return {x * 16 + 8, y * 12 + 6};
}

// The selector CAIObjectType(EA_ORC) picks out the creatures made with this value and leaves the
// rest out of the counts.
constexpr BYTE EA_ORC = 150;

} // namespace

// The range P1 is compared as (P1 + 1) squared, so 2 gives 9. The near creature is (2, 1) cells
// away, 4 + 1 = 5, and the far one (3, 0), exactly 9, which puts it on the edge.
TEST(CGameAIBase_TriggersSight, DistancesAreSquaredCells)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, AtCell(10, 10)));
    const LONG nNear = world.AddCreature(pArea, AtCell(12, 11));
    const LONG nFar = world.AddCreature(pArea, AtCell(13, 10));
    EXPECT_EQ(SightAsk(world, pActor, 0x4018, {2, 2, 0, "", "", ObjectById(nNear)}),
              1); // 5 < 9
    EXPECT_EQ(pActor->m_rememberedObjects[12].m_nInstance, world.Get(nNear)->GetAIType().m_nInstance);
    EXPECT_EQ(SightAsk(world, pActor, 0x4018, {2, 2, 0, "", "", ObjectById(nFar)}),
              0); // 9 is not less
    // At exactly 9 only mode 1 holds, so it is the equality; modes 2, 3 and 4 all turn the edge
    // down.
    EXPECT_EQ(SightAsk(world, pActor, 0x4018, {2, 1, 0, "", "", ObjectById(nFar)}), 1);
    EXPECT_EQ(SightAsk(world, pActor, 0x4018, {2, 3, 0, "", "", ObjectById(nFar)}), 0);
    EXPECT_EQ(SightAsk(world, pActor, 0x4018, {2, 4, 0, "", "", ObjectById(nFar)}), 0);
    // 0x4013 includes the edge: 9 passes against 9, while range 1 gives 4 and fails below.
    EXPECT_EQ(SightAsk(world, pActor, 0x4013, {2, 0, 0, "", "", ObjectById(nFar)}), 1);
    // Here the remembered slot gets the object's kind in its ally field, where 0x4018 above is
    // checked by instance.
    EXPECT_EQ(pActor->m_rememberedObjects[12].m_nEnemyAlly, CGameObject::TYPE_SPRITE);
    EXPECT_EQ(SightAsk(world, pActor, 0x4013, {1, 0, 0, "", "", ObjectById(nFar)}), 0);
}

// Slot 8 and slot 12 both take the seen creature. Seeing it again answers 1 but sends no second
// message.
TEST(CGameAIBase_TriggersSight, SeeingRemembersOnceAndOutlivesSight)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameArea* pOther = world.AddArea("AR2000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    const LONG nSeen = world.AddCreature(pArea, {200, 100}, CAIObjectType(EA_ORC, 2, 1));
    world.AddPartyMember(nSeen);
    const CTriggerArgs seen{0, 0, 0, "", "", ObjectById(nSeen)};
    EXPECT_EQ(SightAsk(world, pActor, 0x401C, seen), 1);
    EXPECT_EQ(SightAsk(world, pActor, 0x401C, seen), 1);
    EXPECT_EQ(CountRemembers(world), 1);
    EXPECT_EQ(pActor->m_nUpdateCountdown, 32);
    EXPECT_TRUE(pActor->m_rememberedObjects[8] == world.Get(nSeen)->GetAIType());
    EXPECT_TRUE(pActor->m_rememberedObjects[12] == world.Get(nSeen)->GetAIType());
    // Only the area pointer changes, with the position left alone, so the 0 comes from standing in
    // another area. The memory in slot 8 stays.
    world.Creature(nSeen)->m_pArea = pOther;
    EXPECT_EQ(SightAsk(world, pActor, 0x401C, seen), 0);
    EXPECT_TRUE(pActor->m_rememberedObjects[8] == world.Get(nSeen)->GetAIType());
    // Back in the actor's area, so that the next 0 is due to death alone.
    world.Creature(nSeen)->m_pArea = pArea;
    world.Creature(nSeen)->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    EXPECT_EQ(SightAsk(world, pActor, 0x401C, seen), 0);
    // P1 of 1 lets a dead creature count as seen.
    EXPECT_EQ(SightAsk(world, pActor, 0x401C, {1, 0, 0, "", "", ObjectById(nSeen)}), 1);
}

TEST(CGameAIBase_TriggersSight, CountsInSightAndOthersBesideTheParty)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    const CTriggerArgs orcs0{0, 0, 0, "", "", CAIObjectType(EA_ORC)};
    // No orc is about yet, and a count of 0 matches 0.
    EXPECT_EQ(SightAsk(world, pActor, 0x4028, orcs0), 1);
    world.AddCreature(pArea, {150, 100}, CAIObjectType(EA_ORC, 2, 1));
    // Six party members far from the actor. They matter to 0x4080 and 0x4081, which take the
    // party's size off the count: 1 orc - 6 = -5, equal to -5 and below -4.
    for (int i = 0; i < 6; ++i)
        world.AddPartyMember(world.AddCreature(pArea, {1900, 1400 - 20 * i}));
    EXPECT_EQ(SightAsk(world, pActor, 0x4028, {1, 0, 0, "", "", CAIObjectType(EA_ORC)}), 1);
    EXPECT_EQ(SightAsk(world, pActor, 0x402A, orcs0), 1);
    EXPECT_EQ(SightAsk(world, pActor, 0x4080, {-5, 0, 0, "", "", CAIObjectType(EA_ORC)}), 1);
    EXPECT_EQ(SightAsk(world, pActor, 0x4081, {-4, 0, 0, "", "", CAIObjectType(EA_ORC)}), 1);
}

TEST(CGameAIBase_TriggersSight, LevelsInSightAgainstOwnLevel)
{
    struct Case {
        int nObjects;
        LONG nP1;
        LONG aAnswers[3]; // 0x40CA less, 0x40CB equal, 0x40CC greater
    };
    // The actor is level 5. With P1 0 each creature counts as one, so 3 is less and 5 is equal;
    // with P1 1 their levels are added. Nobody in sight makes all three false, even the less
    // comparison.
    const Case aCases[] = {
        {3, 0, {1, 0, 0}},
        {5, 0, {0, 1, 0}},
        {0, 0, {0, 0, 0}},
        {3, 1, {0, 0, 1}}, // three creatures of level 2: 6 against 5
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.nObjects << " objects, P1 " << c.nP1);
        // A fresh world for each case, or the creatures of earlier cases would still be in sight
        // and counted.
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR1000");
        CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
        pActor->m_derivedStats.SetClassLevel(1, 5);
        for (int i = 0; i < c.nObjects; ++i)
            world.Creature(world.AddCreature(pArea, {140 + 20 * i, 120}, CAIObjectType(EA_ORC, 2, 1)))
                ->m_derivedStats.SetClassLevel(2, 2);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(SightAsk(world, pActor, (SHORT)(0x40CA + k), {c.nP1, 0, 0, "", "", CAIObjectType(EA_ORC)}),
                      c.aAnswers[k]);
    }
}

// The actor at (100, 100) is one end of the line and the creature named in the first string, at
// (400, 100), the other; the object is the one tested. It is chosen by id, so the same arguments
// still find it after each move.
TEST(CGameAIBase_TriggersSight, BetweenOnTheLineNotBeyond)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    world.AddNamedCreature(pArea, {400, 100}, CAIObjectType(2, 2, 1), "Goal");
    const LONG nA = world.AddCreature(pArea, {250, 100});
    const CTriggerArgs between{0, 0, 0, "Goal", "", ObjectById(nA)};
    EXPECT_EQ(SightAsk(world, pActor, 0x4092, between), 1);
    world.Get(nA)->m_pos = {250, 300}; // far off the line
    EXPECT_EQ(SightAsk(world, pActor, 0x4092, between), 0);
    world.Get(nA)->m_pos = {500, 100}; // beyond the goal
    EXPECT_EQ(SightAsk(world, pActor, 0x4092, between), 0);
    // No direction can be taken from a point to itself, and this end answers 0 where the goal's
    // end answers 1.
    world.Get(nA)->m_pos = {100, 100}; // on the scripted object
    EXPECT_EQ(SightAsk(world, pActor, 0x4092, between), 0);
    world.Get(nA)->m_pos = {400, 100}; // on the goal: the angle is 0
    EXPECT_EQ(SightAsk(world, pActor, 0x4092, between), 1);
}

TEST(CGameAIBase_TriggersSight, RegionsHoldWhatStandsInThem)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameTrigger* pRegion = new CGameTrigger;
    world.Place(pRegion, pArea, {100, 100}, CAIObjectType(0), CGameObject::LIST_BACK);
    // The corners are area coordinates, not offsets from the region's position: (120, 120) lies
    // inside 50 to 250 but would fall outside if 100 were added to the corners.
    pRegion->SetPolygon({{50, 50}, {250, 50}, {250, 250}, {50, 250}});
    const LONG nInside = world.AddCreature(pArea, {120, 120}, CAIObjectType(EA_ORC, 2, 1));
    const LONG nOutside = world.AddCreature(pArea, {400, 120});
    CGameSprite* pCreature = world.Creature(world.AddCreature(pArea, {600, 600}));
    EXPECT_EQ(SightAsk(world, pRegion, 0x40ED, {0, 0, 0, "", "", ObjectById(nInside)}), 1);
    EXPECT_EQ(SightAsk(world, pRegion, 0x40ED, {0, 0, 0, "", "", ObjectById(nOutside)}), 0);
    // -2 marks a question that cannot be put, either without an object or from something that is
    // no region, and is kept apart from the 0 of an object standing outside.
    EXPECT_EQ(SightAsk(world, pRegion, 0x40ED, {0, 0, 0, "", "", ObjectById(0x7FFF0000)}), -2);
    EXPECT_EQ(SightAsk(world, pCreature, 0x40ED, {0, 0, 0, "", "", ObjectById(nInside)}), -2);
    EXPECT_EQ(SightAsk(world, pRegion, 0x407D, {0, 0, 0, "", "", ObjectById(nInside)}), 1);
    EXPECT_TRUE(pRegion->m_rememberedObjects[7] == world.Get(nInside)->GetAIType());
    // The earlier 0x40ED calls sent nothing, so this one message belongs to 0x407D, and asking
    // again adds none.
    EXPECT_EQ(CountRemembers(world), 1);
    EXPECT_EQ(SightAsk(world, pRegion, 0x407D, {0, 0, 0, "", "", ObjectById(nInside)}), 1);
    EXPECT_EQ(CountRemembers(world), 1);
    // Off a region 0x407D is a plain 0, unlike the -2 of 0x40ED.
    EXPECT_EQ(SightAsk(world, pCreature, 0x407D, {0, 0, 0, "", "", ObjectById(nInside)}), 0);
}
