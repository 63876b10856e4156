// The engine base: its timers and key-table entries.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/app/CEngine.h"
#include "sarnic/core/CEngineTimer.h"
#include "sarnic/core/CKeyInfo.h"
#include "support/TestApplication.h"

namespace {

// Checks the engine base with a timer that only counts its calls, key entries that take defaults
// from the application, and two engines that each hold a video mode. Every test builds its
// CTestApplication first, because the engine code works against that application's settings.
class CCountingTimer : public CEngineTimer {
public:
    void Fire() override { ++m_nFired; }
    int m_nFired = 0;
};

} // namespace

TEST(CEngine, TimersAdvanceByTheFrameRateAndOneShotsLeave)
{
    CTestApplication app; // 30 updates a second: 333 units of 1/10,000 s per tick
    CEngine engine;
    CCountingTimer every, periodic, oneShot;
    every.bEveryTick = TRUE;
    periodic.period = 1000; // three ticks make 999, one short: it fires on ticks 4 and 7
    oneShot.period = 700;
    oneShot.bOneShot = TRUE;
    oneShot.bInList = TRUE;
    oneShot.pEngine = &engine;
    engine.timerList.AddTail(&every);
    engine.timerList.AddTail(&periodic);
    // The one-shot carries its own list position; after firing, on tick 3 at 999, it is out of the
    // list and the position is null.
    oneShot.position = engine.timerList.AddTail(&oneShot);

    std::vector<int> aPeriodicTicks;
    for (int nTick = 1; nTick <= 9; ++nTick) {
        int nBefore = periodic.m_nFired;
        engine.TimerTick();
        if (periodic.m_nFired != nBefore)
            aPeriodicTicks.push_back(nTick);
    }
    EXPECT_EQ(every.m_nFired, 9);
    EXPECT_EQ(aPeriodicTicks, (std::vector<int>{4, 7}));
    // Firing subtracts the period and keeps the rest: 1332 on tick 4 leaves 332, 1331 on tick 7
    // leaves 331, and two more ticks make 997.
    EXPECT_EQ(periodic.accumulator, 997);
    EXPECT_EQ(oneShot.m_nFired, 1);
    EXPECT_FALSE(oneShot.bInList);
    EXPECT_EQ(oneShot.position, nullptr);
    EXPECT_EQ(engine.timerList.GetCount(), 2);
}

TEST(CEngine, KeyInfoTakesTheKeyboardRepeatForZero)
{
    CTestApplication app;
    app.App().m_nKeyRepeatDelay = 30;
    app.App().m_nKeyRepeatInterval = 2;
    CKeyInfo key('W', 0, 0);
    EXPECT_EQ(key.key, 'W');
    EXPECT_EQ(key.delay, 30);
    EXPECT_EQ(key.interval, 2);
    key.count = 5;
    // Zero is replaced for each value separately: the delay of 1 stays, the interval becomes the
    // application's 2, and the running count restarts.
    key.SetRepeat(1, 0);
    EXPECT_EQ(key.delay, 1);
    EXPECT_EQ(key.interval, 2);
    EXPECT_EQ(key.count, 0u);
    static_assert(sizeof(CKeyInfo) == 8);
}

TEST(CEngine, SelectVideoModeOnAnInactiveEngineOnlyStoresTheMode)
{
    CTestApplication app;
    CEngine active, inactive;
    app.App().SelectEngine(&active);
    EXPECT_TRUE(inactive.SelectVideoMode(0));
    EXPECT_NE(inactive.pVidMode, nullptr);
    EXPECT_EQ(app.App().GetActiveEngine(), &active);
    EXPECT_EQ(app.App().GetCurrentVideoMode(), active.pVidMode);
    // Only selecting the engine makes its stored mode the application's current one.
    app.App().SelectEngine(&inactive);
    EXPECT_EQ(inactive.pPreviousEngine, &active);
    EXPECT_EQ(app.App().GetCurrentVideoMode(), inactive.pVidMode);
}
