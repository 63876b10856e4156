// Status triggers about one object: resolved selectors, a creature's state and
// the objects of the area (doors, statics, regions).
#include <gtest/gtest.h>

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameStatic.h"
#include "support/StatusTrigger.h"
#include "support/TestWorld.h"

namespace {

// A creature acting on a second one, both in one area.
struct CTwoCreatures {
    // Members are initialised in the order of declaration, and each one below uses those above it,
    // so the world has to stay first and the ids ahead of the pointers.
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    LONG nActor = world.AddCreature(pArea, {100, 100});
    LONG nTarget = world.AddCreature(pArea, {130, 100});
    CGameSprite* pActor = world.Creature(nActor);
    CGameSprite* pTarget = world.Creature(nTarget);

    // Asks from pActor, with pTarget as the object when the caller names none. The arguments are
    // taken by value, so filling in the object does not touch the caller's.
    LONG Ask(SHORT nId, CTriggerArgs args = CTriggerArgs())
    {
        // The name is tested too, because a selector that carries only a name has otherwise
        // default fields and must not be swapped for the target. An entirely empty selector
        // therefore cannot be asked about through this helper.
        if (args.object == CAIObjectType() && args.object.m_sName.IsEmpty())
            args.object = ObjectById(nTarget);
        const LONG nAnswer = pActor->EvaluateTrigger(MakeStatusTrigger(nId, args));
        world.ExpectNoHolds();
        return nAnswer;
    }
};

} // namespace

TEST(CGameAIBase_TriggersState, AlignmentGroupsAndExactValues)
{
    CTwoCreatures w;
    // A named selector resolves to the object's own fields, which the selector
    // rows read.
    const LONG nNamed = w.world.AddNamedCreature(w.pArea, {160, 100}, CAIObjectType(2, 2, 1), "Paladin");
    CAIObjectType named;
    named.m_sName = "Paladin";
    struct Case {
        BYTE nAlignment;
        LONG nP1;
        bool bHolds;
    };
    // The asker is a creature: 1-3 compare the low four bits whole, so 0x13 is no 1.
    const Case aCases[] = {
        {0x11, 0x11, true}, {0x21, 0x11, false}, {0x13, 0x11, false}, {0x11, 1, true},    {0x21, 1, true},
        {0x31, 1, true},    {0x13, 1, false},    {0x12, 1, false},    {0x22, 0x20, true}, {0x12, 0x20, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "alignment " << (int)c.nAlignment << " P1 " << c.nP1);
        // Changed on the creature itself, as the selector is resolved anew at every question and
        // would not show a value of its own.
        w.world.Get(nNamed)->m_typeAI.m_nAlignment = c.nAlignment;
        EXPECT_EQ(w.Ask(0x400A, {c.nP1, 0, 0, "", "", named}) != 0, c.bHolds);
    }
}

TEST(CGameAIBase_TriggersState, HitPointsPercentagesAndReputation)
{
    CTwoCreatures w;
    // 15 of 20 is 75 percent, equal to 75 and below 76. 19 of 20 must come out as 95 exactly, with
    // 1 hit point missing for 0x40DB.
    w.pTarget->m_nMaxHitPoints = 20;
    w.pTarget->m_nHitPoints = 15;
    EXPECT_EQ(w.Ask(0x402C, {75}), 1);
    EXPECT_EQ(w.Ask(0x402D, {76}), 1);
    w.pTarget->m_nHitPoints = 19;
    EXPECT_EQ(w.Ask(0x402C, {95}), 1);
    EXPECT_EQ(w.Ask(0x402E, {94}), 1);
    EXPECT_EQ(w.Ask(0x40DB, {1}), 1);

    w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::REPUTATION, 9);
    EXPECT_EQ(w.Ask(0x4019, {9}), 1);
    // Within the party the game's reputation replaces the creature's own 9. It is held in tenths
    // and the fraction is dropped: 125 gives 12, which is also above 11.
    w.world.Game().m_nReputation = 125;
    w.world.AddPartyMember(w.nTarget);
    EXPECT_EQ(w.Ask(0x4019, {12}), 1);
    EXPECT_EQ(w.Ask(0x401A, {11}), 1);
}

TEST(CGameAIBase_TriggersState, ZoneBandsAndTheDead)
{
    CTwoCreatures w;
    struct Case {
        POINT pt;
        bool bDead;
        bool bHolds;
    };
    // The points come in pairs at the edges, which belong to the zone: (1026, 300) holds, while
    // one pixel more in x or in y does not. A dead creature holds wherever it lies.
    const Case aCases[] = {
        {{1026, 300}, false, true}, {{1026, 301}, false, false}, {{1027, 300}, false, false},
        {{691, 589}, false, true},  {{691, 590}, false, false},  {{1017, 458}, false, true},
        {{100, 104}, false, false}, {{1500, 1000}, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        w.pTarget->m_pos = c.pt;
        // Written for every row, with 0 for the living, so that no row inherits the state of the
        // one before.
        w.pTarget->m_baseStats.SetStateFlags(c.bDead ? CGAMESPRITE_STATE_DEAD : 0);
        EXPECT_EQ(w.Ask(0x40B0) != 0, c.bHolds);
    }
}

TEST(CGameAIBase_TriggersState, RememberedFieldIsComparedThenCleared)
{
    CTwoCreatures w;
    // A reference, so the checks below see what each question did to the slot itself.
    CAIObjectType& remembered = w.pActor->m_rememberedObjects[6];
    remembered = CAIObjectType(30, 2, 1);
    // 8 picks no field, so the answer is 0 and the slot stays whole.
    EXPECT_EQ(w.Ask(0x40A8, {8}), 0);
    EXPECT_TRUE(remembered == CAIObjectType(30, 2, 1));
    // This field is tested for equality, since 2 & 30 would not be 0. It is set to 255 although
    // the comparison failed, and the other fields are kept for later questions.
    EXPECT_EQ(w.Ask(0x40A8, {1}), 0); // EA 2 against 30
    EXPECT_EQ(remembered.m_nEnemyAlly, 255);
    EXPECT_EQ(w.Ask(0x40A8, {2}), 1); // General 2 against 2
    EXPECT_EQ(remembered.m_nGeneral, 255);
}

TEST(CGameAIBase_TriggersState, NearPointByCellsAndOwnWords)
{
    CTwoCreatures w;
    w.pTarget->m_pos = {200, 124};
    w.pActor->m_baseStats.SetU16(CCreatureFileBaseStats::START_X, 168);
    w.pActor->m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, 100);
    // The pixels are divided into cells before subtracting: 200 / 16 - 168 / 16 = 12 - 10 and 124
    // / 12 - 100 / 12 = 10 - 8. Range 2 allows only 4, so 8 fails there.
    EXPECT_EQ(w.Ask(0x40A9, {168, 100, 3}), 1); // (2, 2) cells: 8 <= 9
    EXPECT_EQ(w.Ask(0x40A9, {168, 100, 2}), 0);
    // -2 stands for the actor's own start position, set above to the same (168, 100).
    EXPECT_EQ(w.Ask(0x40A9, {-2, -2, 3}), 1);
    // The actor's cell is (6, 8), so the distance is 36 + 4 = 40, within 49.
    EXPECT_EQ(w.Ask(0x40A9, {-1, -1, 7}), 1); // from the actor at (100, 100)
    EXPECT_EQ(w.Ask(0x40A9, {0, 100, 9}), 0); // below 1
    CGameDoor* pDoor = new CGameDoor;
    w.world.Place(pDoor, w.pArea, {10, 10}, CAIObjectType(0));
    // Asked directly because Ask speaks only for the actor. A door has no start position, so -2
    // fails even with a range of 99.
    EXPECT_EQ(pDoor->EvaluateTrigger(MakeStatusTrigger(0x40A9, {-2, 100, 99, "", "", ObjectById(w.nTarget)})), 0);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_TriggersState, ClassLevelsAndStatisticsStayInTheirRanges)
{
    CTwoCreatures w;
    w.pTarget->m_derivedStats.SetClassLevel(3, 4);
    w.pTarget->m_derivedStats.SetClassLevel(5, 2);
    w.pTarget->m_derivedStats.m_aSkills[2] = -3; // statistic 27
    EXPECT_EQ(w.Ask(0x40E9, {4, 3}), 1);
    // Class 0 is refused, not read as a class with level 0, which would match.
    EXPECT_EQ(w.Ask(0x40E9, {0, 0}), 0);
    EXPECT_EQ(w.Ask(0x40EB, {1, 12}), 0);
    // The levels of both classes are added: 4 + 2 = 6.
    EXPECT_EQ(w.Ask(0x4094, {6}), 1);
    EXPECT_EQ(w.Ask(0x4044, {6, 95}), 1);
    EXPECT_EQ(w.Ask(0x40E6, {-3, 2}), 1);
    EXPECT_EQ(w.Ask(0x40E8, {0, 2}), 1);
    // Skill 2 is statistic 27, an offset of 25, so 231 would lead to 256 and -26 to -1, just past
    // either end of a byte's range.
    EXPECT_EQ(w.Ask(0x40E6, {0, 231}), 0);
    EXPECT_EQ(w.Ask(0x40E6, {0, -26}), 0);
    EXPECT_EQ(w.Ask(0x40AC, {300}), 0);
    // Cut to a byte, 0x103 would become 3; the value has to be refused whole.
    EXPECT_EQ(w.Ask(0x400C, {0x103}), 0);
}

TEST(CGameAIBase_TriggersState, AreaObjectsAnswerByTheirType)
{
    CTwoCreatures w;
    CGameDoor* pDoor = new CGameDoor;
    const LONG nDoor = w.world.Place(pDoor, w.pArea, {300, 300}, CAIObjectType(0));
    CGameStatic* pStatic = new CGameStatic;
    const LONG nStatic = w.world.Place(pStatic, w.pArea, {400, 300}, CAIObjectType(0));
    pDoor->m_dwFlags = CGameDoor::FLAG_OPEN | 0x80;
    pStatic->m_nCurrentSequence = 3;
    pStatic->m_nCurrentFrame = 9;
    EXPECT_EQ(w.Ask(0x4076, {1, 0, 0, "", "", ObjectById(nDoor)}), 1);
    EXPECT_EQ(w.Ask(0x4076, {0, 0, 0, "", "", ObjectById(nDoor)}), 0);
    // A static has no open state, so it fails here even though it exists.
    EXPECT_EQ(w.Ask(0x4076, {1, 0, 0, "", "", ObjectById(nStatic)}), 0);
    // The masked flags come back raw: both asked bits are set, giving 0x81 and not 1.
    EXPECT_EQ(w.Ask(0x40D4, {0x81, 0, 0, "", "", ObjectById(nDoor)}), 0x81);
    EXPECT_EQ(w.Ask(0x40AF, {3, 0, 0, "", "", ObjectById(nStatic)}), 1);
    // Frame 9 passes with a second parameter of 9 and fails with 10, so the bound itself is
    // included.
    EXPECT_EQ(w.Ask(0x40DA, {12, 9, 0, "", "", ObjectById(nStatic)}), 1);
    EXPECT_EQ(w.Ask(0x40DA, {12, 10, 0, "", "", ObjectById(nStatic)}), 0);
    EXPECT_EQ(w.Ask(0x40CF, {1000}), 1);
    EXPECT_EQ(w.Ask(0x4051), 0);
    w.pTarget->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    EXPECT_EQ(w.Ask(0x4051), 1);
    // Anything that is no creature counts as dead, the same answer as for a missing object.
    EXPECT_EQ(w.Ask(0x4051, {0, 0, 0, "", "", ObjectById(nDoor)}), 1);
}

TEST(CGameAIBase_TriggersState, PartyAndCharacterSlotsOfTheLiving)
{
    CTwoCreatures w;
    const LONG nMember = w.world.AddNamedCreature(w.pArea, {160, 100}, CAIObjectType(2, 2, 1), "Member");
    const LONG nFriend = w.world.AddNamedCreature(w.pArea, {190, 100}, CAIObjectType(2, 2, 1), "Friend");
    w.world.AddPartyMember(nMember);
    // The friend is in the list outside the party, and 0x4043 accepts either list.
    w.world.Game().m_aNonPartyIds.push_back(nFriend);
    w.world.Game().m_aCharacterSlots[2] = nMember;
    CAIObjectType member;
    member.m_sName = "Member";
    CAIObjectType friendly;
    friendly.m_sName = "Friend";
    EXPECT_EQ(w.Ask(0x4043, {0, 0, 0, "", "", member}), 1);
    EXPECT_EQ(w.Ask(0x4043, {0, 0, 0, "", "", friendly}), 1);
    EXPECT_EQ(w.Ask(0x4043), 0); // the target is in neither list
    EXPECT_EQ(w.Ask(0x4090, {2, 0, 0, "", "", member}), 1);
    EXPECT_EQ(w.Ask(0x4090, {1, 0, 0, "", "", member}), 0);
    // A selector by type works for a slot too: the member in slot 2 has the ally value 2.
    EXPECT_EQ(w.Ask(0x4090, {2, 0, 0, "", "", CAIObjectType(2)}), 1);
    EXPECT_EQ(w.Ask(0x4090, {6, 0, 0, "", "", CAIObjectType(2)}), 0);
    EXPECT_EQ(w.Ask(0x40E5, {3, 0, 0, "", "", ObjectById(nMember)}), 1);
    // The lists and the slot still hold the member's id, so both zeros below come from its death
    // alone.
    w.world.Creature(nMember)->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    EXPECT_EQ(w.Ask(0x4043, {0, 0, 0, "", "", member}), 0);
    EXPECT_EQ(w.Ask(0x4090, {2, 0, 0, "", "", member}), 0);
}

TEST(CGameAIBase_TriggersState, RememberingAnObjectOrNone)
{
    CTwoCreatures w;
    EXPECT_EQ(w.Ask(0x40E1, {0, 0, 0, "", "", ObjectById(0x7FFF0000)}), 1);
    // Finding nobody overwrites the slot with NOONE instead of keeping the old memory, and the
    // trigger is still true.
    EXPECT_TRUE(w.pActor->m_rememberedObjects[12] == CAIObjectType::NOONE);
    EXPECT_EQ(w.Ask(0x40F4), 1);
    EXPECT_EQ(w.pActor->m_rememberedObjects[14].m_nInstance, w.pTarget->GetAIType().m_nInstance);
    EXPECT_TRUE(w.pActor->m_rememberedObjects[14] == w.pTarget->GetAIType());
}
