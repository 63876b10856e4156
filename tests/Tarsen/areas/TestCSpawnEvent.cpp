// Spawn events: their gates, and the timing kept in the area's _TIMER and _DAY globals.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/areas/CSpawnEvent.h"
#include "Tarsen/areas/CSpawnFile.h"
#include "sarnic/res/CMemINI.h"
#include "support/SpawnFixture.h"

namespace {

// A day holds 24 hours of SPAWN_HOUR ticks: 24 * 4500 = 108000.
constexpr DWORD DAY = 108000;
constexpr DWORD SPAWN_HOUR = 4500;

// Reads section e of a small INI with sLines among its keys. The INI is gone once this returns, so
// the tests see only what the event took from it.
std::unique_ptr<CSpawnEvent> ReadEvent(const std::string& sLines)
{
    const std::string sText = "[e]\ncritters = c\n" + sLines + "\n[c]\ncre_file = GOBLIN\nspawn_point = [1.1]\n";
    CMemINI ini;
    ini.ParseText(sText.data(), (DWORD)sText.size(), "TEST");
    return std::make_unique<CSpawnEvent>(ini, *ini.FindSection("e"));
}

} // namespace

TEST(CSpawnEvent, ReadsIntervalControlAndHours)
{
    // 5 and -40 both come out as 15, the floor of the interval; without the key it is the largest
    // LONG.
    EXPECT_EQ(ReadEvent("interval = 5")->m_nInterval, 15);
    EXPECT_EQ(ReadEvent("interval = -40")->m_nInterval, 15);
    EXPECT_EQ(ReadEvent("")->m_nInterval, 2147483647);
    // A name counts only after a scope and "::", and a name of one letter is dropped. A rejected
    // value leaves the name empty.
    const std::pair<const char*, const char*> aControls[] = {
        {"GLOBAL::XY", "XY"}, {"GLOBAL::X", ""}, {"::ABCD", ""}, {"GLOBALXY", ""}};
    for (const auto& control : aControls)
        EXPECT_EQ(ReadEvent(std::string("control_var = ") + control.first)->m_controlVar.m_sName, control.second)
            << control.first;
    EXPECT_FALSE(ReadEvent("")->m_bHourMask);
    // The last character is hour 0 and the letter o reads as 0, so 1o sets bit 1 alone.
    const auto pHours = ReadEvent("spawn_time_of_day = 1o");
    EXPECT_TRUE(pHours->m_bHourMask);
    EXPECT_EQ(pHours->m_dwHourMask, 0x2u);
}

TEST(CSpawnEvent, TimesPeriodicSpawnsByItsGlobals)
{
    CSpawnWorld w;
    w.world.SetClock(2 * DAY + 1000);
    w.UseIni("periodic.ini");
    // A missing timer forces the first spawn and creates both globals.
    EXPECT_EQ(w.pArea->CheckSpawn(), 1);
    // The timer holds the clock of the spawn. The day counts from 1: 217000 / 108000 gives 2 whole
    // days, so day 3.
    EXPECT_EQ(w.Global("AR0100goblins_TIMER"), (LONG)(2 * DAY + 1000));
    EXPECT_EQ(w.Global("AR0100goblins_DAY"), 3);
    ASSERT_EQ(w.Creatures("GOBLIN").size(), 1u);
    EXPECT_EQ(w.Creatures("GOBLIN")[0]->m_nFacing, 3);
    // Within the interval nothing; from it on the next.
    w.world.SetClock(2 * DAY + 1149);
    EXPECT_EQ(w.pArea->CheckSpawn(), 0);
    // 1150 - 1000 = 150 ticks, where 1149 gave 149: the end of the interval is inclusive, and the
    // timer moves on to this spawn.
    w.world.SetClock(2 * DAY + 1150);
    EXPECT_EQ(w.pArea->CheckSpawn(), 1);
    EXPECT_EQ(w.Global("AR0100goblins_TIMER"), (LONG)(2 * DAY + 1150));
}

// An event whose globals are already saved compares them on its first check, then sets both to now
// whether or not it spawned. With a timer 100 ticks old nothing is made, and the wait of 150
// starts afresh from that check.
TEST(CSpawnEvent, FirstCheckOfALoadedEventOnlyTests)
{
    struct Case {
        const char* pszName;
        LONG nTimer;      // the saved timer, relative to now
        LONG nDay;        // the saved day, relative to today
        LONG nFirst;      // made by the first check
        LONG nSecondAt;   // ticks after the first check of a second check
        LONG nSecond;
    };
    const Case aCases[] = {
        {"not yet due", -100, 0, 0, 49, 0},
        {"second check runs the periodic test", -100, 0, 0, 150, 1},
        {"due since the last load", -150, 0, 1, 0, 0},
        {"a timer later than now", 500, 0, 1, 0, 0},      // the unsigned wrap makes it due
        {"a day earlier", 0, -1, 1, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpawnWorld w;
        const DWORD nNow = 5 * DAY + 10 * SPAWN_HOUR;
        w.world.SetClock(nNow);
        w.SetGlobal("AR0100goblins_TIMER", (LONG)nNow + c.nTimer);
        w.SetGlobal("AR0100goblins_DAY", 6 + c.nDay);
        w.UseIni("periodic.ini");
        EXPECT_EQ(w.pArea->CheckSpawn(), c.nFirst);
        EXPECT_EQ(w.Global("AR0100goblins_TIMER"), (LONG)nNow);
        EXPECT_EQ(w.Global("AR0100goblins_DAY"), 6);
        w.world.SetClock(nNow + (DWORD)c.nSecondAt);
        EXPECT_EQ(w.pArea->CheckSpawn(), c.nSecond);
    }
}

TEST(CSpawnEvent, EnterAndExitAlwaysRun)
{
    CSpawnWorld w;
    w.UseIni("enter_exit.ini");
    EXPECT_EQ(w.pArea->CheckSpawn(), 0);
    // The clock stands still between the rounds, so no interval holds these events back.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w.pArea->CheckEnterSpawn(), 1);
        EXPECT_EQ(w.pArea->CheckExitSpawn(), 1);
    }
    EXPECT_EQ(w.Creatures("GOBLIN").size(), 4u);
}

TEST(CSpawnEvent, GatesBeforeTiming)
{
    struct Case {
        const char* pszName;
        std::string sLines;
        LONG nControl; // the control variable's value, -1 none
        LONG nMade;
    };
    // Read from the right, the first mask allows hours 5 to 11 and the second is its complement,
    // so hour 7 passes one and fails the other.
    const Case aCases[] = {
        {"hour allowed", "spawn_time_of_day = 000000000000111111100000", -1, 1},
        {"hour not allowed", "spawn_time_of_day = 111111111111000000011111", -1, 0},
        {"control set", "control_var = GLOBAL::DOIT", 1, 1},
        {"control 0", "control_var = GLOBAL::DOIT", 0, 0},
        {"control missing", "control_var = GLOBAL::DOIT", -1, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpawnWorld w;
        w.world.SetClock(7 * SPAWN_HOUR + 10); // hour 7
        if (c.nControl >= 0)
            w.SetGlobal("DOIT", c.nControl);
        // With no saved timer the first check is due by itself, so nMade depends on the gate
        // alone.
        w.UseIniText("[spawn_main]\nevents = e\n[e]\ncritters = c\n" + c.sLines +
                     "\n[c]\ncre_file = GOBLIN\nspawn_point = [1.1]\n");
        EXPECT_EQ(w.pArea->CheckSpawn(), c.nMade);
        // A gate that stops the event leaves its timing alone.
        EXPECT_EQ(w.Global("AR0100e_TIMER") != -999, c.nMade == 1);
    }
}

TEST(CSpawnEvent, AClientSpawnsNothing)
{
    CSpawnWorld w(1, CTestWorld::Mode::Client);
    w.UseIni("enter_exit.ini");
    EXPECT_EQ(w.pArea->CheckEnterSpawn(), 0);
    w.UseIni("periodic.ini");
    EXPECT_EQ(w.pArea->CheckSpawn(), 0);
    EXPECT_EQ(w.Global("AR0100goblins_TIMER"), -999);
    EXPECT_EQ(w.Global("AR0100goblins_DAY"), -999);
    EXPECT_TRUE(w.Creatures("GOBLIN").empty());
    // The same INI spawns on a host, so it is the client mode that held the event back.
    CSpawnWorld host(1, CTestWorld::Mode::Host);
    host.UseIni("periodic.ini");
    EXPECT_EQ(host.pArea->CheckSpawn(), 1);
}
