// The status-trigger dispatch of every scripted object. A trigger is answered
// on a private copy (resolving its selector writes there, never into the
// script) by the handler of its group; each group lives in its own file and
// releases every share it takes before it returns. Ids of the range without a
// handler, and ids outside it, answer 0.
#include "Tarsen/objects/CGameAIBase.h"

#include <array>
#include <initializer_list>

#include "Tarsen/scripts/CScriptTrigger.h"

namespace {

constexpr SHORT TRIGGER_FIRST = 0x400A;
constexpr SHORT TRIGGER_LAST = 0x40F7;

enum Group : BYTE { NONE, SELECTOR, CREATURE, OBJECT, WORLD, PARTY, VARIABLE, ITEM, SIGHT, HOLDS };

using CGroupTable = std::array<Group, TRIGGER_LAST - TRIGGER_FIRST + 1>;

// Every id of the range with its handler's group; the rest answer 0, as the always-false
// ids do, and the always-true id answers 1, without a handler.
constexpr CGroupTable MakeGroupTable()
{
    CGroupTable aTable{};
    auto mark = [&aTable](Group group, std::initializer_list<SHORT> aIds) {
        for (SHORT nId : aIds)
            aTable[nId - TRIGGER_FIRST] = group;
    };
    mark(SELECTOR, {0x400A, 0x400B, 0x400C, 0x400E, 0x4017, 0x401D, 0x4043, 0x404D, 0x4090, 0x40CD});
    mark(CREATURE, {0x4010, 0x4011, 0x4012, 0x4014, 0x4015, 0x4016, 0x4019, 0x401A, 0x401B, 0x402C, 0x402D, 0x402E,
                    0x4037, 0x4038, 0x403C, 0x403D, 0x403E, 0x4044, 0x4045, 0x4046, 0x4064, 0x4065, 0x4066, 0x4067,
                    0x4094, 0x4095, 0x4096, 0x40A7, 0x40A8, 0x40A9, 0x40AC, 0x40AD, 0x40B0, 0x40B2, 0x40B3, 0x40B4,
                    0x40DB, 0x40DC, 0x40DD, 0x40DF, 0x40E6, 0x40E7, 0x40E8, 0x40E9, 0x40EA, 0x40EB, 0x40EC});
    mark(OBJECT, {0x400D, 0x4051, 0x4076, 0x40AF, 0x40CE, 0x40CF, 0x40D0, 0x40D4, 0x40D5, 0x40D7, 0x40D8, 0x40D9,
                  0x40DA, 0x40DE, 0x40E1, 0x40E5, 0x40F4, 0x40F5});
    mark(WORLD, {0x401E, 0x401F, 0x4027, 0x402B, 0x4047, 0x4048, 0x4049, 0x404E, 0x404F, 0x4050,
                 0x4068, 0x4069, 0x407E, 0x4083, 0x4084, 0x4085, 0x4086, 0x4097, 0x40AB, 0x40AE,
                 0x40C7, 0x40D2, 0x40E4, 0x40EE, 0x40EF});
    mark(HOLDS, {0x4023});
    mark(PARTY, {0x406A, 0x406B, 0x406C, 0x40AA, 0x40B8, 0x40B9, 0x40C0, 0x40C4, 0x40D1, 0x40D3, 0x40F7});
    mark(VARIABLE,
         {0x400F, 0x4034, 0x4035, 0x403F, 0x4040, 0x4041, 0x4071, 0x4072, 0x4073, 0x40A5, 0x40A6, 0x40C9, 0x40E3});
    mark(ITEM, {0x4042, 0x4061, 0x4075, 0x4077, 0x4078, 0x4079, 0x407A, 0x407B, 0x407C, 0x407F,
                0x40B5, 0x40B6, 0x40B7, 0x40C1, 0x40C2, 0x40C3, 0x40C5, 0x40C6, 0x40D6, 0x40F0});
    mark(SIGHT, {0x4013, 0x4018, 0x401C, 0x4028, 0x4029, 0x402A, 0x4074, 0x407D, 0x4080, 0x4081, 0x4082, 0x4092, 0x40CA,
                 0x40CB, 0x40CC, 0x40ED, 0x40F6});
    return aTable;
}

constexpr CGroupTable s_aGroups = MakeGroupTable();

using CHandler = LONG (CGameAIBase::*)(CScriptTrigger&);

// The handler answers on a copy of its own. Apart from the dispatch, so that the triggers
// that need no copy do not pay for its room.
[[gnu::noinline]] LONG AnswerOnCopy(CGameAIBase& object, CHandler pHandler, const CScriptTrigger& trigger)
{
    CScriptTrigger copy(trigger);
    return (object.*pHandler)(copy);
}

} // namespace

LONG CGameAIBase::EvaluateTrigger(const CScriptTrigger& trigger, SHORT nTriggerId, LONG nParam1)
{
    const int nIndex = nTriggerId - TRIGGER_FIRST;
    if (nIndex < 0 || nIndex >= (int)s_aGroups.size())
        return 0;
    const Group group = s_aGroups[nIndex];
    if (group == NONE)
        return 0;
    if (group == HOLDS)
        return 1;
    // The world's triggers only read theirs; the others may resolve its object in place, and
    // the script's own trigger must stay as it was read.
    if (group == WORLD)
        return EvaluateWorldTrigger(trigger, nTriggerId, nParam1);
    static constexpr CHandler s_apHandlers[] = {
        nullptr, &CGameAIBase::EvaluateSelectorTrigger, &CGameAIBase::EvaluateCreatureTrigger,
        &CGameAIBase::EvaluateObjectTrigger, nullptr, &CGameAIBase::EvaluatePartyTrigger,
        &CGameAIBase::EvaluateVariableTrigger, &CGameAIBase::EvaluateItemTrigger, &CGameAIBase::EvaluateSightTrigger};
    return AnswerOnCopy(*this, s_apHandlers[group], trigger);
}
