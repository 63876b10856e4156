/*
 * Drives the game clock by writing its time, letting it tick or jump, and reading back what
 * follows: the area's time of day, the calendar and duration texts, or the messages a session
 * sends. Ticks run at 15 a second, 4500 to an hour and 108000 to a day. The calendar tests need
 * their tables set before the game is built, while the others start from a ready test world. A
 * client's jumps become requests, which the host checks and answers with its own time.
 */
#include "Tarsen/areas/CTimerWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/TlkWriter.h"
#include "support/RuleTableSet.h"
#include "support/TestApplication.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

namespace {

// A game over a calendar of three months (30 days, 1 day, 30 days), starting in year 1340
// one hour into the first day, and a talk table whose duration and calendar texts show
// their tokens.
class CCalendarFixture {
public:
    CCalendarFixture() : m_folder(m_app.Folder().Path(), m_app.App().cDimm), m_tables(m_folder) {}
    // Build allocates the game and hands it to the application's pointer; it is freed here while
    // the application, a member, still exists.
    ~CCalendarFixture()
    {
        delete App().m_pObjectGame;
        App().m_pObjectGame = nullptr;
    }
    static CTarsenSarnic& App() { return *g_pTarsenSarnic; }
    CRuleTableSet& Tables() { return m_tables; }

    // Rows must be set before this call, because it writes the tables out and loads the folder.
    // The game is made last, when tables and texts are in place.
    COrvGame& Build()
    {
        std::vector<fixtures::TlkEntry> aEntries(10702);
        auto text = [&](size_t n, const char* psz) { aEntries[n].sText = psz; };
        text(1, "Hammer");
        text(2, "Midwinter");
        text(3, "Alturiak");
        text(4, "<DAY> <MONTHNAME>");
        text(5, "<MONTHNAME>");
        text(6, "<HOUR>:<MINUTE> <DAY>/<MONTH>/<YEAR> (<DAYANDMONTH>) day <GAMEDAY>");
        text(7, "<DURATION>|<DURATIONNOAND>|<GAMEDAYS>");
        text(10697, "<GAMEDAYS> days");
        text(10698, "1 day");
        text(10699, "and");
        text(10700, "hours");
        text(10701, "1 hour");
        const std::string sTlk = (m_app.Folder().Path() / "dialog.tlk").string();
        EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        EXPECT_TRUE(App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        EXPECT_TRUE(m_tables.Write());
        EXPECT_TRUE(m_folder.Load());
        App().m_pObjectGame = new COrvGame;
        return *App().m_pObjectGame;
    }
    // Each NAME is the index of a talk table text, such as 1 for Hammer. The months add up to a
    // year of 30 + 1 + 30 = 61 days.
    void WriteCalendar()
    {
        m_tables.Set("MONTHS", "DAYS", "0", "30").Set("MONTHS", "NAME", "0", "1");
        m_tables.Set("MONTHS", "DAYS", "1", "1").Set("MONTHS", "NAME", "1", "2");
        m_tables.Set("MONTHS", "DAYS", "2", "30").Set("MONTHS", "NAME", "2", "3");
        m_tables.Set("YEARS", "VALUE", "STARTYEAR", "1340").Set("YEARS", "VALUE", "STARTTIME", "300");
        // Format 4 puts the day before the month's name; the month of one day takes format 5 and
        // shows its name alone.
        m_tables.Set("YEARS", "VALUE", "NORMALDAYMONTHFORMAT", "4");
        m_tables.Set("YEARS", "VALUE", "SPECIALDAYMONTHFORMAT", "5");
    }

private:
    // The order of these members matters: the folder is built from the application, and the tables
    // from the folder.
    CTestApplication m_app;
    COverrideFolder m_folder;
    CRuleTableSet m_tables;
};

std::string Tokens(CTimerWorld& clock, DWORD nTime, DWORD nStrref)
{
    CString sText;
    clock.SetTimeTokens(nTime, nStrref, sText);
    return sText.GetString();
}

// A world whose visible area is loaded, so that the clock changes its time of day.
struct CClockWorld {
    CClockWorld()
    {
        pArea = world.AddArea("AR0100", 2000, 1500, true);
        pArea->m_bLoaded = TRUE;
    }
    CTimerWorld& Clock() { return world.Game().m_worldTime; }
    CTestWorld world;
    CGameArea* pArea = nullptr;
};

} // namespace

TEST(CTimerWorld, AdvancesOnlyByMoreThanAMinute)
{
    CClockWorld w;
    struct Case { const char* pszName; DWORD nStart, nAdvance, nExpected; };
    // An advance must exceed 900 ticks; an nAdvance of 0 selects AdvanceToTimeOfDay instead. At
    // 40000 the time 31500 has passed, so the clock goes to the next day, 139500.
    const Case aCases[] = {
        {"one minute", 5000, 900, 5000},
        {"a tick more", 5000, 901, 5901},
        {"to dawn's end now", 31500, 0, 31500},
        {"to day from later in the day", 40000, 0, 108000 + 31500},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.Clock().m_gameTime = c.nStart;
        if (c.nAdvance != 0)
            w.Clock().AdvanceTime(c.nAdvance);
        else
            w.Clock().AdvanceToTimeOfDay(31500);
        EXPECT_EQ(w.Clock().m_gameTime, c.nExpected);
    }
    EXPECT_EQ(w.pArea->m_nTimeOfDay, CGAMEAREA_TIME_DAY);
}

TEST(CTimerWorld, TicksEveryOtherUpdateWhileRunningOrForced)
{
    CClockWorld w;
    CTarsenSarnic& app = w.world.App();
    CWorldScreenFixture worldScreen(w.world);
    CScreenWorld& screen = worldScreen.m_screen;
    CTimerWorld& clock = w.Clock();
    clock.m_gameTime = 1000;
    clock.StartTime();
    // The clock ticks on every other update count, so the loops must raise the count themselves:
    // 30 updates take it from 1000 to 1015.
    for (int i = 0; i < 30; ++i) { // one second at 30 updates a second, through the world screen
        screen.OnAsyncTick();
        ++app.m_nUpdateCount;
    }
    EXPECT_EQ(clock.m_gameTime, 1015u);
    // Stopping takes one tick back. The forced updates below still add 15 to the stopped clock,
    // the unforced ones nothing.
    clock.StopTime();
    EXPECT_EQ(clock.m_gameTime, 1014u);
    for (int i = 0; i < 30; ++i) {
        clock.Update(TRUE);
        ++app.m_nUpdateCount;
    }
    EXPECT_EQ(clock.m_gameTime, 1029u);
    for (int i = 0; i < 30; ++i) {
        clock.Update(FALSE);
        ++app.m_nUpdateCount;
    }
    EXPECT_EQ(clock.m_gameTime, 1029u);
    clock.m_gameTime = 0;
    clock.StopTime(); // would wrap to the end of time
    EXPECT_EQ(clock.m_gameTime, 0u);
    // worldScreen is destroyed before w, so the application's screen pointer is cleared while both
    // still exist.
    app.m_pScreenWorld = nullptr;
}

TEST(CTimerWorld, StepsDawnAndDuskAndTurnsDayAndNight)
{
    CClockWorld w;
    CTimerWorld& clock = w.Clock();
    CGameArea& area = *w.pArea;
    struct Case { const char* pszName; DWORD nTime; BYTE nTimeOfDay, nStep; };
    // Dawn covers 27000 to 31500 and dusk 94500 to 99000, an hour each, so 1125 is a quarter of it
    // and 2250 half.
    const Case aCases[] = {
        {"a quarter into dawn", 27000 + 1125, CGAMEAREA_TIME_DAWN, 64},
        {"day", 31500, CGAMEAREA_TIME_DAY, 255},
        {"half through dusk", 94500 + 2250, CGAMEAREA_TIME_DUSK, 127},
        {"night", 99000, CGAMEAREA_TIME_NIGHT, 255},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Starts one tick short, so that the forced update itself reaches the case's time. The
        // five whole days in front must not matter.
        clock.m_gameTime = 5 * CTimerWorld::TIMESCALE_DAY_SIZE + c.nTime - 1;
        clock.Update(TRUE);
        EXPECT_EQ(area.m_nTimeOfDay, c.nTimeOfDay);
        EXPECT_EQ(area.m_nTimeOfDayStep, c.nStep);
    }
    // After a jump, an area of extended night stays dark.
    area.m_header.m_areaType = CGAMEAREA_TYPE_EXTENDED_NIGHT;
    clock.m_gameTime = 40000;
    clock.UpdateTimeOfDay();
    EXPECT_EQ(area.m_nTimeOfDay, CGAMEAREA_TIME_NIGHT);
}

TEST(CTimerWorld, NamesTimesAndDurations)
{
    CCalendarFixture fixture;
    fixture.WriteCalendar();
    CTimerWorld& clock = fixture.Build().m_worldTime;
    struct Case { const char* pszName; DWORD nTime; DWORD nStrref; const char* pszText; };
    // Dates add the start time, so time 0 already shows hour 1. Durations leave it out: 5 * 108000
    // + 4500 gives 5 days and 1 hour.
    const Case aCases[] = {
        // 300 s of start time is 4500 ticks: one hour into the first day.
        {"start of time", 0, 6, "1:0 1/1/1340 (1 Hammer) day 0"},
        {"the one-day month", 30 * 108000, 6, "1:0 1/2/1340 (Midwinter) day 30"},
        {"next year", 61 * 108000 + 3 * 900, 6, "1:3 1/1/1341 (1 Hammer) day 61"},
        {"5 days 1 hour", 5 * 108000 + 4500, 7, "5 days and 1 hour|5 days 1 hour|5"},
        {"1 day 2 hours", 108000 + 9000, 7, "1 day and hours|1 day hours|1"},
        {"no days", 4500, 7, "1 hour|1 hour|0"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Tokens(clock, c.nTime, c.nStrref), c.pszText);
    }
}

TEST(CTimerWorld, EmptiesTheTokensWithoutMonths)
{
    CCalendarFixture fixture;
    // The first month has no days, and the start time in ticks, 15 * 2147483647, exceeds 32 bits.
    // The tokens come out empty, leaving only the two bars of text 7.
    fixture.Tables().Set("MONTHS", "DAYS", "0", "0").Set("YEARS", "VALUE", "STARTTIME", "2147483647");
    CTimerWorld& clock = fixture.Build().m_worldTime;
    EXPECT_EQ(Tokens(clock, 5 * 108000 + 4500, 7), "||");
}

TEST(CTimerWorld, SessionAdvancesGoThroughTheHost)
{
    CTestWorld world;
    CTimerWorld& clock = world.Game().m_worldTime;
    CTarsenMessage& messages = world.App().m_cTarsenMessage;

    world.SetMode(CTestWorld::Mode::Client);
    clock.m_gameTime = 1000;
    clock.AdvanceTime(36000);
    EXPECT_EQ(clock.m_gameTime, 1000u);
    // 36000 is 0x8CA0, sent low byte first. The client's own clock waits for the host's answer.
    EXPECT_EQ(world.NetworkCalls(), (std::vector<std::string>{"Tc to Host a08c0000"}));
    const BYTE aHostTime[] = {0x10, 0x27, 0, 0, 1}; // 10000, flag 1
    EXPECT_FALSE(messages.OnWorldTime(1, aHostTime, sizeof(aHostTime))); // not from the host
    EXPECT_TRUE(messages.OnWorldTime(0, aHostTime, sizeof(aHostTime)));
    EXPECT_EQ(clock.m_gameTime, 10000u);
    world.ClearNetworkCalls();

    world.SetMode(CTestWorld::Mode::Host);
    struct Case { const char* pszName; int nSlot; DWORD nDelta; bool bApplied; };
    // A request passes above 900 and up to 108000 ticks, and only from a slot with a player.
    const Case aCases[] = {
        {"a rest", 1, 36000, true},
        {"a minute", 1, 900, false},
        {"a day", 1, 108000, true},
        {"a day and a tick", 1, 108001, false},
        {"a year", 1, 365 * 108000, false},
        {"from no player", 4, 36000, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        clock.m_gameTime = 1000;
        const BYTE aRequest[] = {(BYTE)c.nDelta, (BYTE)(c.nDelta >> 8), (BYTE)(c.nDelta >> 16), (BYTE)(c.nDelta >> 24)};
        EXPECT_EQ(messages.OnWorldTimeChangeRequest(c.nSlot, aRequest, sizeof(aRequest)) == TRUE, c.bApplied);
        EXPECT_EQ(clock.m_gameTime, c.bApplied ? 1000 + c.nDelta : 1000u);
    }
    EXPECT_FALSE(messages.OnWorldTimeChangeRequest(1, nullptr, 0));
    // Only the two applied requests are broadcast: 1000 + 36000 = 37000 is 0x9088, and 1000 +
    // 108000 = 109000 is 0x1A9C8, each followed by flag 1.
    EXPECT_EQ(world.NetworkCalls(), (std::vector<std::string>{"Tt to all 8890000001", "Tt to all c8a9010001"}));
}
