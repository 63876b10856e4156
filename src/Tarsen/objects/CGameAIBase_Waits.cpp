// Waits and script timers. A wait counts down in the current action's first parameter and
// keeps the action current, giving way to a new response, until its last tick; a timer
// record per id counts seconds down until its expiry trigger.
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>
#include <cstdint>

#include "platform/Random.h"

namespace {

// One tick of a countdown in p1: preemptible while at least 2 were left, else complete.
SHORT CountDown(LONG& nLeft)
{
    const LONG nNow = nLeft;
    if (nNow < 2) {
        nLeft = nNow == INT32_MIN ? nNow : nNow - 1;
        return CGameAIBase::ACTION_STATUS_COMPLETED;
    }
    nLeft = nNow - 1;
    return CGameAIBase::ACTION_STATUS_PREEMPTIBLE;
}

} // namespace

SHORT CGameAIBase::WaitSecondsAction()
{
    // Seconds become ticks on the first tick, held to what the parameter can carry.
    if (m_actionTicks == 0)
        m_curAction.m_nParam1 = (LONG)std::clamp<int64_t>((int64_t)m_curAction.m_nParam1 * 15, INT32_MIN, INT32_MAX);
    return CountDown(m_curAction.m_nParam1);
}

SHORT CGameAIBase::WaitTicksAction()
{
    if (m_curAction.m_nActionId == ACTION_WAIT_RANDOM_TICKS) {
        // A new draw every tick between the lower (included) and the higher (excluded) of
        // the countdown and p2, in 64 bits.
        const int64_t nLow = std::min<int64_t>(m_curAction.m_nParam1, m_curAction.m_nParam2);
        const int64_t nHigh = std::max<int64_t>(m_curAction.m_nParam1, m_curAction.m_nParam2);
        m_curAction.m_nParam1 = nLow == nHigh ? (LONG)nLow : (LONG)(nLow + (int64_t)CrtRand() % (nHigh - nLow));
    }
    return CountDown(m_curAction.m_nParam1);
}

SHORT CGameAIBase::StartTimerAction()
{
    if (m_curAction.m_nActionId == ACTION_START_TIMER_RANDOM) {
        m_curAction.m_nActionId = ACTION_START_TIMER;
        const int64_t nLow = std::min<int64_t>(m_curAction.m_nParam2, m_curAction.m_nParam3);
        const int64_t nHigh = std::max<int64_t>(m_curAction.m_nParam2, m_curAction.m_nParam3);
        m_curAction.m_nParam2 = (LONG)(nLow + (int64_t)CrtRand() % (nHigh - nLow + 1));
    }
    StartTimer((BYTE)(m_curAction.m_nParam1 & 0xFF), m_curAction.m_nParam2);
    return ACTION_STATUS_COMPLETED;
}
