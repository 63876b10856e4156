// Waits and script timers through the dispatcher: how many ticks a wait gives way, the
// random forms, and timers by id.
#include <gtest/gtest.h>

#include "Tarsen/objects/CGameAIBase.h"
#include "support/TestWorld.h"

namespace {

constexpr SHORT WAITS_COMPLETED = CGameAIBase::ACTION_STATUS_COMPLETED;
constexpr SHORT PREEMPTIBLE = CGameAIBase::ACTION_STATUS_PREEMPTIBLE;

CScriptAction WaitsAction(SHORT nId, LONG n1, LONG n2 = 0, LONG n3 = 0)
{
    CScriptAction action;
    action.m_nActionId = nId;
    action.m_nParam1 = n1;
    action.m_nParam2 = n2;
    action.m_nParam3 = n3;
    return action;
}

// Runs the action tick by tick as the per-tick AI does; the number of preemptible ticks
// before it completed, or -1 when it still ran after nLimit ticks.
int PreemptibleTicks(CGameAIBase& object, const CScriptAction& action, int nLimit = 1000)
{
    object.SetCurrentAction(action);
    for (int nTick = 0; nTick < nLimit; ++nTick) {
        const SHORT nStatus = object.ExecuteAction();
        if (nStatus == WAITS_COMPLETED)
            return nTick;
        EXPECT_EQ(nStatus, PREEMPTIBLE);
        ++object.m_actionTicks;
    }
    return -1;
}

} // namespace

TEST(CGameAIBaseWaits, WaitsGiveWayUntilTheirLastTick)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    CGameAIBase* pObject = world.Get<CGameAIBase>(world.AddContainer(pArea, {100, 100}));
    struct Case { const char* pszName; CScriptAction action; int nTicks; };
    const Case aCases[] = {
        {"2 seconds", WaitsAction(63, 2), 29},
        {"the second form", WaitsAction(205, 1), 14},
        {"0 seconds", WaitsAction(63, 0), 0},
        {"negative seconds", WaitsAction(63, -5), 0},
        {"seconds past 32 bits as ticks", WaitsAction(63, INT32_MAX), -1},
        {"3 ticks", WaitsAction(83, 3), 2},
        {"1 tick", WaitsAction(83, 1), 0},
        {"0 ticks", WaitsAction(83, 0), 0},
        {"the lowest count", WaitsAction(83, INT32_MIN), 0},
        {"random 1 and 1", WaitsAction(285, 1, 1), 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(PreemptibleTicks(*pObject, c.action), c.nTicks);
    }
    // Random 10 and 10: the countdown falls by one a tick at most (and may rise again), so
    // the first 9 ticks all give way.
    for (UINT nSeed = 1; nSeed <= 5; ++nSeed) {
        CrtSrand(nSeed);
        EXPECT_EQ(PreemptibleTicks(*pObject, WaitsAction(285, 10, 10), 9), -1);
    }
}

TEST(CGameAIBaseWaits, TimersKeepOneRecordPerId)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    CGameAIBase* pObject = world.Get<CGameAIBase>(world.AddContainer(pArea, {100, 100}));
    auto timers = [&] {
        std::vector<std::pair<int, LONG>> aTimers;
        for (POSITION pos = pObject->GetTimers().GetHeadPosition(); pos != nullptr;) {
            auto* pTimer = static_cast<CGameAIBaseTimer*>(pObject->GetTimers().GetNext(pos));
            aTimers.emplace_back(pTimer->m_nTimerId, pTimer->m_nSecondsLeft);
        }
        return aTimers;
    };
    EXPECT_EQ(PreemptibleTicks(*pObject, WaitsAction(61, 0x105, 30)), 0);
    PreemptibleTicks(*pObject, WaitsAction(61, 7, 3));
    PreemptibleTicks(*pObject, WaitsAction(61, 5, 12));
    EXPECT_EQ(timers(), (std::vector<std::pair<int, LONG>>{{5, 12}, {7, 3}}));
    // 232 draws from 3 to 8 seconds and leaves the action as 61.
    for (int i = 0; i < 20; ++i) {
        pObject->SetCurrentAction(WaitsAction(232, 9, 8, 3));
        EXPECT_EQ(pObject->ExecuteAction(), WAITS_COMPLETED);
        EXPECT_EQ(pObject->GetCurrentAction().m_nActionId, CGameAIBase::ACTION_START_TIMER);
        const LONG nSeconds = timers().back().second;
        EXPECT_GE(nSeconds, 3);
        EXPECT_LE(nSeconds, 8);
    }
    EXPECT_EQ(timers().size(), 3u);
}
