// Frame pacing rules of the update thread, driven by a clock of the test's own, and the
// thread registry's limit.
#include <gtest/gtest.h>

#include <vector>

#include "support/TestApplication.h"

TEST(CSarnicPacing, ExtraSleepRisesWhileDrawingFallsBehindAndDecays)
{
    CTestApplication app;
    CSarnic& sarnic = app.App();
    struct Step {
        int nFrames;
        int nUpdates;
        int nSleep;
    };
    const Step aSteps[] = {
        {14, 25, 5}, {14, 30, 10}, {10, 30, 15}, {14, 25, 20}, {14, 25, 25}, {14, 25, 30}, {14, 25, 30},
        // Drawing keeps up again, or updating slowed down too: one millisecond less a frame.
        {15, 30, 29}, {14, 24, 28}, {30, 30, 27},
    };
    int nStep = 0;
    for (const Step& step : aSteps) {
        SCOPED_TRACE(++nStep);
        sarnic.m_nFramesPerSecond = step.nFrames;
        sarnic.m_nUpdatesPerSecond = step.nUpdates;
        EXPECT_EQ(sarnic.NextExtraSleep(), step.nSleep);
    }
    sarnic.m_nExtraSleep = 1;
    EXPECT_EQ(sarnic.NextExtraSleep(), 0);
    EXPECT_EQ(sarnic.NextExtraSleep(), 0);
    EXPECT_EQ(sarnic.m_nExtraSleep, 0);
}

TEST(CSarnicPacing, EventsCloserThanThePeriodLessTenAreSkipped)
{
    CTestApplication app;
    struct Case {
        DWORD nRate;
        std::vector<DWORD> aTicks; // the fake clock at each frame event
        std::vector<int> aDue;
    };
    const Case aCases[] = {
        // 33 ms frames: anything under 23 ms after the last update is dropped.
        {30, {1000, 1033, 1050, 1056, 1090, 1112, 1113}, {1, 1, 0, 1, 1, 0, 1}},
        // 16 ms frames: under 6 ms; a late event followed by an early one does not double up.
        {60, {2000, 2016, 2040, 2043, 2046, 2062}, {1, 1, 1, 0, 1, 1}},
        // The clock wraps: differences still count.
        {30, {0xFFFFFFF0u, 0x00000013u, 0x0000001Au}, {1, 1, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nRate);
        g_nMaxFrameRate = c.nRate;
        g_nLastUpdateTick = c.aTicks[0] - 1000;
        std::vector<int> aDue;
        for (DWORD nTick : c.aTicks)
            aDue.push_back(app.App().IsUpdateDue(nTick) ? 1 : 0);
        EXPECT_EQ(aDue, c.aDue);
    }
    g_nMaxFrameRate = 30;
}

TEST(CSarnicThreadsDeathTest, AnEleventhThreadEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CTestApplication app; // the main thread is entry 0
            for (int i = 0; i < SARNIC_MAX_THREADS; ++i)
                app.App().RegisterThread();
        },
        "An Assertion failed in Sarnic at line number");
    CTestApplication app;
    for (int i = 1; i < SARNIC_MAX_THREADS; ++i)
        app.App().RegisterThread();
    EXPECT_EQ(app.App().m_nThreads, SARNIC_MAX_THREADS);
}
