// The clock runs on the update thread only; so do the network handlers that set it. The
// calendar is read from the rule tables at each token request: the tables are small and the
// requests come from texts, never from a tick.
#include "Tarsen/areas/CTimerWorld.h"

#include <cstdio>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CTIMERWORLD_STRREF_DAYS = 10697;
constexpr DWORD CTIMERWORLD_STRREF_DAY = 10698;
constexpr DWORD CTIMERWORLD_STRREF_AND = 10699;
constexpr DWORD CTIMERWORLD_STRREF_HOURS = 10700;
constexpr DWORD CTIMERWORLD_STRREF_HOUR = 10701;
// A month table longer than this is not a calendar; the walk stops there.
constexpr int CTIMERWORLD_MAX_MONTHS = 1000;

// ClearTokens walks this list. A token newly set in SetTimeTokens must be added here too, or it
// would keep its old text when the month table is unusable.
const char* const s_aszTokens[] = {"MINUTE",      "HOUR",    "DAY",      "MONTH",    "YEAR",         "MONTHNAME",
                                   "DAYANDMONTH", "GAMEDAY", "GAMEDAYS", "DURATION", "DURATIONNOAND"};

CScreenWorld* WorldScreen()
{
    return ScreenOf<CScreenWorld>();
}

void SetToken(const char* pszName, const CString& sValue)
{
    g_pTarsenSarnic->m_tlkTable.SetToken(pszName, sValue);
}

CString Number(uint64_t n)
{
    char sz[24];
    // The value must fit an int. A negative year handed over as uint64_t gets its sign back
    // through the cast.
    snprintf(sz, sizeof(sz), "%d", (int)n);
    return sz;
}

// The step of a time of day inside dawn (rising from 0) or dusk (falling from 255).
BYTE DawnStep(DWORD t)
{
    // Needs t from TIME_DAWN up to just before TIME_DAY; an earlier t would wrap below zero. At
    // 29250 the step is 2250 * 256 / 4500 = 128, and each step lasts 17 or 18 ticks.
    return (BYTE)(((t - CTimerWorld::TIME_DAWN) * 256) / CTimerWorld::TIMESCALE_HOUR_SIZE);
}
BYTE DuskStep(DWORD t)
{
    // At 96750 this gives 255 - 128 = 127, and on the last tick of dusk 255 - 255 = 0.
    return (BYTE)(255 - ((t - CTimerWorld::TIME_DUSK) * 256) / CTimerWorld::TIMESCALE_HOUR_SIZE);
}

} // namespace

CGameArea* CTimerWorld::ActiveArea()
{
    COrvGame* pGame = Game();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    // An area still without its data counts as none, so the callers leave its light alone.
    return pArea != nullptr && pArea->m_bLoaded ? pArea : nullptr;
}

void CTimerWorld::Update(BOOL bForce)
{
    if (!m_active && !bForce)
        return;
    // bForce overrides a stopped clock but not this halving of the update rate.
    if (g_pTarsenSarnic != nullptr && (g_pTarsenSarnic->m_nUpdateCount.load() & 1) != 0)
        return;
    ++m_gameTime;
    CheckTimeOfDay();
}

void CTimerWorld::StartTime()
{
    m_active = 1;
    if (CScreenWorld* pWorld = WorldScreen())
        pWorld->OnWorldClockStarted();
}

// The tick taken back is counted again after a restart: a stop at 31500 leaves 31499, and the next
// tick reaches 31500 and its day change once more.
void CTimerWorld::StopTime()
{
    // A clock at 0 stays there: one back would wrap to the end of time.
    if (m_gameTime > 0)
        --m_gameTime;
    m_active = 0;
    // Forgotten so that a dawn or dusk under way can hand its step to the area again after the
    // restart.
    m_transitionStep = NO_STEP;
    if (CScreenWorld* pWorld = WorldScreen())
        pWorld->OnWorldClockStopped();
}

void CTimerWorld::AdvanceTime(DWORD nDelta)
{
    // Exactly 900 ticks are still refused; 901 pass.
    if (nDelta <= TIMESCALE_MINUTE_SIZE)
        return;
    CNetwork* pNetwork = g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->cNetwork : nullptr;
    // A client leaves its own clock untouched here; the host's answer sets it through
    // SetFromNetwork.
    if (pNetwork != nullptr && pNetwork->GetSessionOpen() && !pNetwork->GetSessionHosting()) {
        g_pTarsenSarnic->m_cTarsenMessage.SendWorldTimeChangeRequest(nDelta);
        return;
    }
    // Changed before the message and the light update, which both use the new time.
    m_gameTime += nDelta;
    if (pNetwork != nullptr && pNetwork->GetSessionOpen())
        g_pTarsenSarnic->m_cTarsenMessage.SendWorldTime(m_gameTime, TRUE);
    UpdateTimeOfDay();
    if (CScreenWorld* pWorld = WorldScreen())
        pWorld->m_nClockAdvance = nDelta;
}

void CTimerWorld::AdvanceToTimeOfDay(DWORD nTimeOfDay)
{
    const DWORD nNow = m_gameTime % TIMESCALE_DAY_SIZE;
    // When the target is earlier in the day, the unsigned difference wraps and adding a day brings
    // it back into range. From 100000 to 27000 that is -73000 + 108000 = 35000 ticks.
    DWORD nDelta = nTimeOfDay - nNow;
    if (nTimeOfDay < nNow)
        nDelta += TIMESCALE_DAY_SIZE;
    AdvanceTime(nDelta);
}

void CTimerWorld::SetFromNetwork(DWORD nGameTime)
{
    // Sends nothing on, so a time received from the host is not echoed.
    m_gameTime = nGameTime;
    UpdateTimeOfDay();
}

void CTimerWorld::SendStep(CGameArea* pArea, DWORD t)
{
    if (t >= TIME_DAWN && t < TIME_DAY) {
        const BYTE nStep = DawnStep(t);
        // A step spans many ticks; comparing with the last one calls the area only when the light
        // really changes. Outside dawn and dusk nothing is sent.
        if (nStep != m_transitionStep) {
            pArea->SetDawnStep(nStep, TRUE);
            m_transitionStep = nStep;
        }
    } else if (t >= TIME_DUSK && t < TIME_NIGHT) {
        const BYTE nStep = DuskStep(t);
        if (nStep != m_transitionStep) {
            pArea->SetDuskStep(nStep, TRUE);
            m_transitionStep = nStep;
        }
    }
}

void CTimerWorld::CheckTimeOfDay()
{
    CGameArea* pArea = ActiveArea();
    if (pArea == nullptr)
        return;
    const DWORD t = m_gameTime % TIMESCALE_DAY_SIZE;
    // These are exact matches, which works because Update moves the clock one tick at a time. A
    // jump could skip the moment, so jumps go through UpdateTimeOfDay and its ranges.
    if (t == TIME_DAY) {
        pArea->SetDay();
        m_transitionStep = NO_STEP;
    } else if (t == TIME_NIGHT) {
        pArea->SetNight();
        m_transitionStep = NO_STEP;
    } else if (t == TIME_DAWN_HOOK || t == TIME_DUSK_HOOK) {
        pArea->OnTimeOfDayHook();
    } else {
        SendStep(pArea, t);
    }
}

void CTimerWorld::UpdateTimeOfDay()
{
    CGameArea* pArea = ActiveArea();
    if (pArea == nullptr)
        return;
    const DWORD t = m_gameTime % TIMESCALE_DAY_SIZE;
    // Tested before the hour: after a jump such an area gets its night even at noon.
    if (pArea->GetAreaType() & CGAMEAREA_TYPE_EXTENDED_NIGHT) {
        pArea->SetNight();
        m_transitionStep = NO_STEP;
    } else if (t >= TIME_DAY && t < TIME_DUSK) {
        pArea->SetDay();
        m_transitionStep = NO_STEP;
        // A jump to 94200, say, has passed the hook's own tick at 94050, so the hook is called
        // here for the stretch that remains before dusk.
        if (t >= TIME_DUSK_HOOK)
            pArea->OnTimeOfDayHook();
    } else if (t >= TIME_NIGHT || t < TIME_DAWN) {
        pArea->SetNight();
        m_transitionStep = NO_STEP;
        if (t >= TIME_DAWN_HOOK && t < TIME_DAWN)
            pArea->OnTimeOfDayHook();
    } else {
        SendStep(pArea, t);
    }
}

void CTimerWorld::ClearTokens()
{
    for (const char* pszToken : s_aszTokens)
        SetToken(pszToken, CString());
}

// Two times are in play: the calendar tokens count from the start time in the year table, while
// GAMEDAY, GAMEDAYS and the durations count from nTime alone.
void CTimerWorld::SetTimeTokens(DWORD nTime, DWORD nStrref, CString& sText)
{
    sText = CString();
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const C2daTable& months = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_MONTHS);
    const C2daTable& years = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_YEARS);

    // The months end at the first row that is missing or has no days; a table's default
    // answers for missing rows, so a row is looked up by name before it is read.
    std::vector<DWORD> aMonthDays;
    uint64_t nDaysPerYear = 0;
    for (int nMonth = 0; nMonth < CTIMERWORLD_MAX_MONTHS; ++nMonth) {
        const CString sRow = Number((uint64_t)nMonth);
        if (months.FindRowIndex(sRow) < 0)
            break;
        const LONG nDays = months.GetInt(CRuleTables::DAYS, sRow);
        if (nDays <= 0)
            break;
        aMonthDays.push_back((DWORD)nDays);
        nDaysPerYear += (DWORD)nDays;
    }
    if (aMonthDays.empty() || nDaysPerYear == 0) {
        SnReport(__LINE__, __FILE__, "MONTHS 2DA: no months with days; the calendar texts stay empty");
        ClearTokens();
        sText = FetchString(nStrref);
        return;
    }
    const LONG nStartYear = years.GetInt(CRuleTables::VALUE, CRuleTables::STARTYEAR);
    const LONG nStartTime = years.GetInt(CRuleTables::VALUE, CRuleTables::STARTTIME);
    const DWORD nNormalFormat = (DWORD)years.GetInt(CRuleTables::VALUE, CRuleTables::NORMALDAYMONTHFORMAT);
    const DWORD nSpecialFormat = (DWORD)years.GetInt(CRuleTables::VALUE, CRuleTables::SPECIALDAYMONTHFORMAT);

    // In 64 bits: a start time from the table times 15 would overflow 32. A start before
    // time 0 counts from 0.
    int64_t nSigned = (int64_t)nTime + (int64_t)nStartTime * (int64_t)TIMESCALE_MSEC_PER_SEC;
    const uint64_t f = nSigned > 0 ? (uint64_t)nSigned : 0;
    // For f = 130000 the time of day is 22000, which is hour 4, and 4000 ticks into that hour give
    // minute 4. An hour has five minutes, so MINUTE runs from 0 to 4.
    const uint64_t nHour = (f % TIMESCALE_DAY_SIZE) / TIMESCALE_HOUR_SIZE;
    const uint64_t nMinute = (f % TIMESCALE_HOUR_SIZE) / TIMESCALE_MINUTE_SIZE;
    uint64_t nDay = (WORD)(f / TIMESCALE_DAY_SIZE) % nDaysPerYear;
    size_t nMonth = 0;
    // Takes whole months off a day counted from 0. With months of 30, 1 and 30 days, day 30
    // becomes day 0 of the second month. The last month is never taken off, so nMonth stays a
    // valid index.
    while (nMonth + 1 < aMonthDays.size() && nDay >= aMonthDays[nMonth]) {
        nDay -= aMonthDays[nMonth];
        ++nMonth;
    }
    const int64_t nYear = (int64_t)((f / TIMESCALE_DAY_SIZE) / nDaysPerYear) + nStartYear;

    SetToken("MINUTE", Number(nMinute));
    SetToken("HOUR", Number(nHour));
    SetToken("DAY", Number(nDay + 1));
    SetToken("MONTH", Number(nMonth + 1));
    SetToken("YEAR", Number((uint64_t)nYear));
    SetToken("MONTHNAME", FetchString((DWORD)months.GetInt(CRuleTables::NAME, Number(nMonth))));
    // The cast loses nothing: the largest 32-bit time is 39768 days.
    const WORD nGameDays = (WORD)(nTime / TIMESCALE_DAY_SIZE);
    SetToken("GAMEDAY", Number(nGameDays));
    SetToken("GAMEDAYS", Number(nGameDays));
    // Fetched after the tokens above are set, since the text has them filled in. A month of a
    // single day takes the special format.
    SetToken("DAYANDMONTH", FetchString(aMonthDays[nMonth] == 1 ? nSpecialFormat : nNormalFormat));

    const DWORD nHours = (nTime % TIMESCALE_DAY_SIZE) / TIMESCALE_HOUR_SIZE;
    CString sDuration;
    CString sDurationNoAnd;
    // Without a full day both durations are the hours text alone. Otherwise the days come first,
    // joined by the "and" text in one and by a space in the other.
    if (nGameDays > 0) {
        const CString sDays = FetchString(nGameDays > 1 ? CTIMERWORLD_STRREF_DAYS : CTIMERWORLD_STRREF_DAY);
        sDuration += sDays;
        sDurationNoAnd += sDays;
        sDuration += CString(" ") + FetchString(CTIMERWORLD_STRREF_AND) + " ";
        sDurationNoAnd += " ";
    }
    const CString sHours = FetchString(nHours == 1 ? CTIMERWORLD_STRREF_HOUR : CTIMERWORLD_STRREF_HOURS);
    sDuration += sHours;
    sDurationNoAnd += sHours;
    SetToken("DURATION", sDuration);
    SetToken("DURATIONNOAND", sDurationNoAnd);
    // Fetched last, when all tokens hold their values for nTime.
    sText = FetchString(nStrref);
}
