// Status triggers about the clock, the scripted object's own counters, its
// area, the game's options and the party.
#include <gtest/gtest.h>

#include "Tarsen/objects/CGameAIBase.h"
#include "support/StatusTrigger.h"
#include "support/TestWorld.h"

namespace {

// Builds a status trigger from the id and arguments and puts it to the actor directly, so no
// script has to run. The answer is returned as the raw LONG rather than a bool, which lets a test
// tell exactly 1 from merely non-zero.
LONG WorldAsk(CTestWorld& world, CGameAIBase* pActor, SHORT nId, const CTriggerArgs& args = CTriggerArgs())
{
    const LONG nAnswer = pActor->EvaluateTrigger(MakeStatusTrigger(nId, args));
    // Checked after each question, so an object left held is reported at the trigger that held it
    // and not at the end of the test.
    world.ExpectNoHolds();
    return nAnswer;
}

} // namespace

TEST(CGameAIBase_TriggersWorld, HoursAndTimesOfDay)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameAIBase* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    struct Case {
        DWORD nTicks;
        LONG nHour;
        LONG nPeriod; // 0 day, 1 dusk, 2 night, 3 dawn
    };
    // An hour is 4500 ticks and the clock wraps after 24 of them: 108000 / 4500 = 24 gives hour 0,
    // and 215999 is the last tick of hour 23 on the second day. The pairs 4499/4500, 26999/27000
    // and 94499/94500 sit on either side of a change.
    const Case aCases[] = {
        {4499, 0, 2},  {4500, 1, 2},   {108000, 0, 2}, {26999, 5, 2},  {27000, 6, 3},
        {31500, 7, 0}, {94499, 20, 0}, {94500, 21, 1}, {99000, 22, 2}, {215999, 23, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nTicks);
        world.SetClock(c.nTicks);
        EXPECT_EQ(WorldAsk(world, pActor, 0x401E, {c.nHour}), 1);
        // Both comparisons are strict: the hour is later than the one before it, but not earlier
        // than itself. At hour 0 the argument is -1, which must still count as earlier.
        EXPECT_EQ(WorldAsk(world, pActor, 0x4068, {c.nHour - 1}), 1);
        EXPECT_EQ(WorldAsk(world, pActor, 0x4069, {c.nHour}), 0);
        // Runs one past the last period, so 4 has to answer 0, and the other values show that the
        // periods do not overlap.
        for (LONG nPeriod = 0; nPeriod < 5; ++nPeriod)
            EXPECT_EQ(WorldAsk(world, pActor, 0x401F, {nPeriod}), nPeriod == c.nPeriod ? 1 : 0);
    }
}

TEST(CGameAIBase_TriggersWorld, OwnCountersTimersAndIdleness)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameAIBase* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    // A fixed value in place of a random one. With a first argument of 6 the three answers agree
    // on a result of 2: equal to 2, above 1 and not below 2.
    pActor->m_random = 13;
    EXPECT_EQ(WorldAsk(world, pActor, 0x4047, {6, 2}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x4048, {6, 1}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x4049, {6, 2}), 0);
    pActor->m_scriptEvaluations = 10;
    pActor->m_idleEvaluations = 2;
    // The remainder of m_scriptEvaluations is matched with m_idleEvaluations, so 2 holds here and
    // 3 does not on the next line.
    EXPECT_EQ(WorldAsk(world, pActor, 0x4027, {4}), 1); // 10 mod 4 = 2
    EXPECT_EQ(WorldAsk(world, pActor, 0x4027, {7}), 0); // 3
    EXPECT_EQ(WorldAsk(world, pActor, 0x4097, {5}), 0);
    pActor->StartTimer(5, 10);
    // Holds at once after the start, with no tick of the clock in between; before the start the
    // same question answered 0.
    EXPECT_EQ(WorldAsk(world, pActor, 0x4097, {5}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x402B), 1);
    CScriptAction wait;
    wait.m_nActionId = CGameAIBase::ACTION_WAIT_SECONDS;
    // The action is only added and not run, so having one waiting is enough to end idleness.
    pActor->AddAction(wait);
    EXPECT_EQ(WorldAsk(world, pActor, 0x402B), 0);
}

TEST(CGameAIBase_TriggersWorld, AreaFieldsAndGameOptions)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameAIBase* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    pArea->m_nCountdown = 40;
    pArea->m_nStateFlags = 0x2;
    // A party level of 7 reaches the 5 of level 2 but not the 10 of level 3, so 2 is the one
    // difficulty that holds below.
    pArea->m_header.m_nDifficultyLevel2 = 5;
    pArea->m_header.m_nDifficultyLevel3 = 10;
    pArea->m_header.m_nPartyLevel = 7;
    EXPECT_EQ(WorldAsk(world, pActor, 0x4083, {40}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x4084, {41}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x4085, {39}), 1);
    // Each update of the area counts it down, to 0 and no further.
    pArea->m_pGame = &world.Game();
    pArea->m_bLoaded = TRUE;
    pArea->m_nSettleTicks = 0;
    pArea->AIUpdate();
    EXPECT_EQ(WorldAsk(world, pActor, 0x4083, {39}), 1);
    pArea->m_nCountdown = 1;
    pArea->AIUpdate();
    pArea->AIUpdate();
    EXPECT_EQ(WorldAsk(world, pActor, 0x4083, {0}), 1);
    pArea->m_nCountdown = 40;
    EXPECT_EQ(WorldAsk(world, pActor, 0x40C7, {1}), 0);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40C7, {2}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40C7, {3}), 0);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40C7, {4}), 0);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40D2), 1);
    // As it stands: the area-name trigger holds when the names differ.
    EXPECT_EQ(WorldAsk(world, pActor, 0x407E, {0, 0, 0, "ar1000"}), 0);
    // Tested only for non-zero, unlike the other answers. The line before shows that case does not
    // count, as "ar1000" matches AR1000.
    EXPECT_NE(WorldAsk(world, pActor, 0x407E, {0, 0, 0, "AR2000"}), 0);

    // Read as signed this amount would be negative and fail to exceed 5. As unsigned it is
    // 2147483648, and the -1 asked about next becomes 4294967295, which is larger still.
    world.Game().m_nPartyGold = 0x80000000u;
    EXPECT_EQ(WorldAsk(world, pActor, 0x404F, {5}), 1); // unsigned
    EXPECT_EQ(WorldAsk(world, pActor, 0x4050, {-1}), 1);
    world.Game().m_cOptions.m_nDifficultyLevel = 3;
    // The second argument picks the comparison with the difficulty of 3: 1 is equal, 2 is less (3
    // < 4) and 3 is greater (3 > 2).
    EXPECT_EQ(WorldAsk(world, pActor, 0x40AB, {3, 1}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40AB, {4, 2}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40AB, {2, 3}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40AB, {3, 4}), 0);
    world.Game().m_nInteractionMode = 322;
    EXPECT_EQ(WorldAsk(world, pActor, 0x40EF), 1);
}

TEST(CGameAIBase_TriggersWorld, PartyLevelsAndPlaces)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameArea* pOther = world.AddArea("AR2000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    const BYTE aLevels[] = {3, 5, 4};
    LONG aMembers[3];
    for (int i = 0; i < 3; ++i) {
        aMembers[i] = world.AddCreature(pArea, {200 + 30 * i, 100});
        world.Creature(aMembers[i])->m_derivedStats.SetClassLevel(1, aLevels[i]);
        world.AddPartyMember(aMembers[i]);
    }
    EXPECT_EQ(WorldAsk(world, pActor, 0x40AA, {3}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40AA, {4}), 0);
    EXPECT_EQ(WorldAsk(world, pActor, 0x406A, {3}), 1);
    // The actor is not in the party, so its own level does not shift the average it is measured
    // against.
    pActor->m_derivedStats.SetClassLevel(2, 4);
    const CTriggerArgs self{0, 0, 0, "", "", ObjectById(pActor->GetId())};
    EXPECT_EQ(WorldAsk(world, pActor, 0x40B8, self), 1); // (3 + 5 + 4) / 3 = 4
    EXPECT_EQ(WorldAsk(world, pActor, 0x40C4, {4, 1}), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40D1), 1);
    // Changes just the field the trigger reads. One living member elsewhere is enough to make
    // 0x40D1 fail, and marking that member dead makes it hold again, since the dead are not
    // counted.
    world.Creature(aMembers[2])->m_pArea = pOther;
    EXPECT_EQ(WorldAsk(world, pActor, 0x40D1), 0);
    world.Creature(aMembers[2])->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    EXPECT_EQ(WorldAsk(world, pActor, 0x40D1), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40D3), 1);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40F7), 0);
    // A single member in a store is enough for 0x40F7.
    world.Creature(aMembers[1])->SetInStore(1, FALSE);
    EXPECT_EQ(WorldAsk(world, pActor, 0x40F7), 1);
    // Puts the field back before the world is destroyed, so it again names the area the creature
    // was added to.
    world.Creature(aMembers[2])->m_pArea = pArea;
}
