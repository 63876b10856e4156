// The status-trigger dispatch: which ids answer, and the rows whose answers are
// raw values, -2 or the false of a division that has nothing to divide by.
#include <gtest/gtest.h>

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "support/StatusTrigger.h"
#include "support/TestWorld.h"

// One actor and one target serve the whole table, and their fields are chosen so that a raw answer
// differs from a plain 0 or 1. Nobody joins the party here, which is what makes the average level
// rows meet an empty one.
TEST(CGameAIBase_Triggers, AnswersByIdWithRawAndSpecialValues)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    pArea->m_header.m_areaType = CGAMEAREA_TYPE_EXTENDED_NIGHT | CGAMEAREA_TYPE_OUTDOOR;
    const LONG nActor = world.AddCreature(pArea, {100, 100});
    const LONG nTarget = world.AddCreature(pArea, {130, 100});
    CGameSprite* pActor = world.Creature(nActor);
    CGameSprite* pTarget = world.Creature(nTarget);
    // 0x14 and the row's 0x0C share only bit 0x04, so the answer 4 can only be the masked value,
    // neither the whole field nor 1.
    pActor->m_scriptFlags = 0x14;
    pActor->m_random = 13;
    pActor->m_scriptEvaluations = 7;
    pActor->m_idleEvaluations = 0;
    pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::INACTIVE, 77);
    pTarget->m_nHitPoints = 5;
    // A maximum of 0 leaves the percentage undefined. The three rows compare with 0, 1000 and
    // -1000, each of which would hold if the percentage were simply taken as 0, so they prove that
    // the division itself makes the trigger false.
    pTarget->m_nMaxHitPoints = 0;
    world.Game().m_cOptions.m_bNightmareMode = 3;
    // Parameter 4 of 0x40A8 picks the class field: 6 & 3 = 2, while an equality test of 6 against
    // 3 would give 0.
    pActor->m_rememberedObjects[6].m_nClass = 6;
    pTarget->m_typeAI.m_nClass = 3;
    const CAIObjectType target = ObjectById(nTarget);
    const CAIObjectType nobody = ObjectById(0x7FFF0000);
    struct Case {
        const char* pszName;
        SHORT nId;
        CTriggerArgs args;
        LONG nAnswer;
    };
    // The args list gives three numbers, two strings and the object, and anything left out keeps
    // its default. For random modulo 0 the second numbers 1, -5 and 5 would all match a remainder
    // of 0 plus 1, so a 0 answer shows the case is refused.
    const Case aCases[] = {
        {"in range, no handler", 0x4020, {}, 0},
        {"no handler 0x402F", 0x402F, {}, 0},
        {"a creature's own 0x40E0: no spell chosen is spell 0", 0x40E0, {}, 1},
        {"a creature's own 0x40F1: always true", 0x40F1, {}, 1},
        {"below the range", 0x4009, {}, 0},
        {"above the range", 0x40F8, {}, 0},
        {"an event id", 0x0002, {}, 0},
        {"true", 0x4023, {}, 1},
        {"false", 0x4030, {}, 0},
        {"false twin", 0x40C8, {}, 0},
        {"object flags raw AND", 0x40E4, {0x0C}, 0x04},
        {"area flags raw AND", 0x4086, {0x41}, 0x41},
        {"area flag 0x40 is 64", 0x40EE, {}, 64},
        {"creature byte raw", 0x40A7, {0, 0, 0, "", "", target}, 77},
        {"nightmare mode raw", 0x40AE, {}, 3},
        {"remembered class raw AND", 0x40A8, {4, 0, 0, "", "", target}, 2},
        {"item charges without object", 0x40D6, {0, 0, 0, "", "", nobody}, -2},
        {"region trigger off a region", 0x40ED, {0, 0, 0, "", "", target}, -2},
        {"random 13 mod 6 + 1 = 2", 0x4047, {6, 2}, 1},
        {"counter modulo 0", 0x4027, {0}, 0},
        {"random modulo 0", 0x4047, {0, 1}, 0},
        {"random modulo 0 greater", 0x4048, {0, -5}, 0},
        {"random modulo 0 less", 0x4049, {0, 5}, 0},
        {"percentage of 0 maximum", 0x402C, {0, 0, 0, "", "", target}, 0},
        {"percentage of 0 maximum less", 0x402D, {1000, 0, 0, "", "", target}, 0},
        {"percentage of 0 maximum greater", 0x402E, {-1000, 0, 0, "", "", target}, 0},
        {"average level of an empty party", 0x40B8, {0, 0, 0, "", "", target}, 0},
        {"average level greater, empty party", 0x40B9, {0, 0, 0, "", "", target}, 0},
        {"average class level less, empty party", 0x40C0, {0, 0, 0, "", "", target}, 0},
        {"average class level by mode, empty party", 0x40C4, {0, 1}, 0},
        {"hit points missing creature", 0x4010, {5, 0, 0, "", "", nobody}, 0},
        {"zone without a creature", 0x40B0, {0, 0, 0, "", "", nobody}, 1},
        {"dead without an object", 0x4051, {0, 0, 0, "", "", nobody}, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(pActor->EvaluateTrigger(MakeStatusTrigger(c.nId, c.args)), c.nAnswer);
        // Checked inside the loop so that a hold left behind is reported under the row that caused
        // it.
        world.ExpectNoHolds();
    }
}

// A selector by name has to be resolved to the guard during evaluation; the test shows that the
// result is not written back into the caller's trigger.
TEST(CGameAIBase_Triggers, LeavesTheTriggerAsGiven)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    const LONG nActor = world.AddCreature(pArea, {100, 100});
    world.AddNamedCreature(pArea, {120, 100}, CAIObjectType(2, 2, 1), "Guard");
    CAIObjectType named;
    named.m_sName = "Guard";
    const CScriptTrigger trigger = MakeStatusTrigger(0x4010, {0, 0, 0, "", "", named});
    // The copy must be taken before the call, as it is the only record of the unresolved selector.
    const CScriptTrigger before(trigger);
    world.Creature(nActor)->EvaluateTrigger(trigger);
    EXPECT_EQ(trigger.m_object.m_nInstance, before.m_object.m_nInstance);
    EXPECT_TRUE(trigger.m_object == before.m_object);
    world.ExpectNoHolds();
}
