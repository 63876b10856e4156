// Conditions evaluated for an acting object: OR groups, status triggers asked of the object
// with their negation, event triggers matched against the pending events, and the object
// behind a matched attack remembered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/scripts/CScriptCondition.h"
#include "support/ScriptedObject.h"
#include "support/TestWorld.h"

namespace {

// Evaluates conditions against a scripted object that gives preset answers and records which
// triggers it was asked. Ids from 0x4001 on are put to that object, while the low ids in the last
// test are looked up in a list of pending events. The first two tests run whole conditions through
// Evaluate, so the order of asking shows where evaluation stops. The last calls EvaluateTrigger on
// single triggers and also checks which object the actor remembers afterwards.
constexpr SHORT A = 0x4001;
constexpr SHORT B = 0x4002;
constexpr SHORT C = 0x4003;

// The defaults let a row write {A} for a plain trigger with value 0 and no flags.
struct CTriggerDescription {
    SHORT nId;
    LONG nParam1 = 0;
    DWORD dwFlags = 0;
};

// The size of the group travels in the first parameter of the OR trigger.
CTriggerDescription Or(LONG n)
{
    return {CSCRIPTTRIGGER_OR, n};
}

CScriptCondition Condition(const std::vector<CTriggerDescription>& aTriggers)
{
    CScriptCondition condition;
    for (const CTriggerDescription& description : aTriggers) {
        CScriptTrigger trigger(description.nId, description.nParam1);
        trigger.m_dwFlags = description.dwFlags;
        // The trigger is a local that ends with each pass, so the condition has to hold a copy of
        // its own.
        condition.AddCopy(trigger);
    }
    return condition;
}

} // namespace

TEST(CScriptCondition, OrGroupsNeedOneOfTheirTriggers)
{
    CTestWorld world;
    struct Case {
        const char* pszName;
        std::vector<CTriggerDescription> aTriggers;
        // An id without an entry answers 0. Any other value counts as true, even -2, and negation
        // turns such a value into false.
        std::vector<std::pair<SHORT, LONG>> aAnswers;
        bool bHolds;
        // Lists the ids in the order asked; OR itself is never among them. For A, OR(2), B, C with
        // A and C true it is A, B, C, but with B true C would be skipped.
        std::vector<SHORT> aAsked;
    };
    // A group that the end of the list cuts short is decided by the triggers it has. OR(0) alone
    // fails although an empty condition holds. After OR(2) A B is settled by A, B is passed over
    // and C is asked as an ordinary trigger.
    const Case aCases[] = {
        {"OR(2) A B, B true", {Or(2), {A}, {B}}, {{B, 1}}, true, {A, B}},
        {"OR(2) A B, both false", {Or(2), {A}, {B}}, {}, false, {A, B}},
        {"OR(2) A B, A true: B not asked", {Or(2), {A}, {B}}, {{A, 1}}, true, {A}},
        {"OR(2) A at the end, A true", {Or(2), {A}}, {{A, 1}}, true, {A}},
        {"OR(2) A at the end, A false", {Or(2), {A}}, {}, false, {A}},
        {"OR(0) alone", {Or(0)}, {}, false, {}},
        {"empty", {}, {}, true, {}},
        {"A B, A false: B not asked", {{A}, {B}}, {{B, 1}}, false, {A}},
        {"A then OR(2) B C, A and C true", {{A}, Or(2), {B}, {C}}, {{A, 1}, {C, 1}}, true, {A, B, C}},
        {"OR(2) A B then C false", {Or(2), {A}, {B}, {C}}, {{A, 1}}, false, {A, C}},
        {"negated A answering 0", {{A, 0, CSCRIPTTRIGGER_FLAG_NEGATE}}, {}, true, {A}},
        {"negated A answering -2", {{A, 0, CSCRIPTTRIGGER_FLAG_NEGATE}}, {{A, -2}}, false, {A}},
        {"A answering -2 holds", {{A}}, {{A, -2}}, true, {A}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new object for each row starts with an empty record and no answers from the row
        // before.
        CTestScriptedObject object;
        for (const auto& answer : c.aAnswers)
            object.m_mapAnswers[answer.first] = answer.second;
        CScriptCondition condition = Condition(c.aTriggers);
        CPtrList pending;
        EXPECT_EQ(condition.Evaluate(pending, &object) != 0, c.bHolds);
        EXPECT_EQ(object.m_aAsked, c.aAsked);
    }
}

// A copy, an assignment and a condition grown trigger by trigger each ask their own
// triggers, after the condition they came from is gone.
TEST(CScriptCondition, CopiesAskTheirOwnTriggers)
{
    CTestWorld world;
    CTestScriptedObject object;
    object.m_mapAnswers[A] = 1;
    object.m_mapAnswers[C] = 1;
    CPtrList pending;
    // Allocated with new so that it can be deleted before the others are used; a condition that
    // shared its triggers would then read freed memory.
    auto* pSource = new CScriptCondition(Condition({{A}, Or(2), {B}, {C}}));
    CScriptCondition copy(*pSource);
    // Starts with a trigger of its own that the assignment must replace. If B stayed in front, it
    // would answer 0 and the condition would fail.
    CScriptCondition assigned = Condition({{B}});
    assigned = *pSource;
    CScriptCondition grown;
    grown.Copy(*pSource);
    // Forty more triggers after the four copied ones make the storage grow, and the first four
    // must come through that unchanged.
    for (int i = 0; i < 40; ++i)
        grown.AddCopy(CScriptTrigger(A, 0));
    delete pSource;
    for (CScriptCondition* pCondition : {&copy, &assigned, &grown}) {
        object.m_aAsked.clear();
        EXPECT_TRUE(pCondition->Evaluate(pending, &object));
        const std::vector<SHORT> aFirst = {A, B, C};
        // Makes sure that begin() + 3 below stays within the record.
        ASSERT_GE(object.m_aAsked.size(), aFirst.size());
        EXPECT_EQ(std::vector<SHORT>(object.m_aAsked.begin(), object.m_aAsked.begin() + 3), aFirst);
        // Every trigger except the OR is asked, 3 of 4 in the copies and 43 of 44 in the grown
        // one. This relies on B answering 0, since a true B would skip C.
        EXPECT_EQ((int)object.m_aAsked.size(), pCondition->GetCount() - 1);
    }
}

TEST(CScriptCondition, EventTriggersMatchPendingEvents)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nActor = world.Place(new CTestScriptedObject, pArea, {100, 100}, CAIObjectType::INACTIVE);
    CTestScriptedObject* pActor = world.Get<CTestScriptedObject>(nActor);
    // The two objects differ in their first and last numbers, so a pattern of 255 picks this one
    // and the comparison at the end can tell which was remembered.
    const CAIObjectType enemy(255, 2, 1, 0, 0, 0, 0, 0, 77);
    const CAIObjectType ally(2, 2, 1, 0, 0, 0, 0, 0, 78);

    struct Case {
        const char* pszName;
        CTriggerDescription trigger;
        CAIObjectType pattern;
        std::vector<CScriptTrigger> aPending;
        bool bHolds;
        bool bRemembers;
    };
    // A negated event trigger needs at least one pending event and none that matches, so it fails
    // on an empty list. A value of 0 matches any event value, while 4 doesn't match 3. With the
    // ally's event ahead of the enemy's, the pattern passes over the first and the second is
    // remembered.
    const Case aCases[] = {
        {"negated, no events", {0x0040, 0, CSCRIPTTRIGGER_FLAG_NEGATE}, CAIObjectType(), {}, false, false},
        {"negated, events of other ids", {0x0040, 0, CSCRIPTTRIGGER_FLAG_NEGATE}, CAIObjectType(),
         {CScriptTrigger(0x0020, enemy, 0)}, true, false},
        {"negated, the event itself", {0x0040, 0, CSCRIPTTRIGGER_FLAG_NEGATE}, CAIObjectType(),
         {CScriptTrigger(0x0040, enemy, 0)}, false, false},
        {"attacked: remembered", {0x0002}, CAIObjectType(), {CScriptTrigger(0x0002, enemy, 3)}, true, true},
        {"seen: remembered", {0x0003}, CAIObjectType(), {CScriptTrigger(0x0003, enemy, 0)}, true, true},
        {"hit: not remembered", {0x0020}, CAIObjectType(), {CScriptTrigger(0x0020, enemy, 0)}, true, false},
        {"value must equal", {0x0002, 4}, CAIObjectType(), {CScriptTrigger(0x0002, enemy, 3)}, false, false},
        {"value 0 takes any", {0x0002, 0}, CAIObjectType(), {CScriptTrigger(0x0002, enemy, 9)}, true, true},
        {"the pattern picks the object", {0x0002}, CAIObjectType(255),
         {CScriptTrigger(0x0002, ally, 0), CScriptTrigger(0x0002, enemy, 0)}, true, true},
        {"no object of the pattern", {0x0002}, CAIObjectType(255), {CScriptTrigger(0x0002, ally, 0)}, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The actor is shared by all rows, so the slot is cleared first; otherwise the enemy
        // remembered in the "seen" row would still be there for the "hit" row.
        pActor->m_rememberedObjects[CGameAIBase::REMEMBERED_LAST_MATCHED] = CAIObjectType::NOONE;
        CScriptTrigger trigger(c.trigger.nId, c.pattern, c.trigger.nParam1);
        trigger.m_dwFlags = c.trigger.dwFlags;
        CPtrList pending;
        // CPtrList stores bare pointers and doesn't delete what they point to, so each event is
        // allocated here and freed at the end of the pass.
        for (const CScriptTrigger& event : c.aPending)
            pending.AddTail(new CScriptTrigger(event));
        EXPECT_EQ(CScriptCondition::EvaluateTrigger(trigger, pending, pActor) != 0, c.bHolds);
        const CAIObjectType& remembered = pActor->m_rememberedObjects[CGameAIBase::REMEMBERED_LAST_MATCHED];
        EXPECT_EQ(remembered == enemy, c.bRemembers);
        // The list hands back void pointers, and the cast is needed for delete to run the
        // trigger's destructor.
        while (!pending.IsEmpty())
            delete static_cast<CScriptTrigger*>(pending.RemoveHead());
    }
    world.ExpectNoHolds();
}
