/*
 * Decides when an event's critter sections run, and runs them. The constructor reads the settings
 * and keeps the valid sections; CheckSpawn then tests control variable, hour and interval, in that
 * order, before it calls CreateCreatures on each section. The first check takes its timing from
 * the global variables or creates them; later ones measure from m_nLastTime and m_nLastDay. A
 * check stopped by the control variable or the hour changes no timing.
 */
#include "Tarsen/areas/CSpawnEvent.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSpawnIni.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "sarnic/res/CMemINI.h"

namespace {

constexpr DWORD SPAWNEVENT_DAY_TICKS = 108000;
constexpr DWORD SPAWNEVENT_HOUR_TICKS = 4500;
constexpr DWORD SPAWNEVENT_DAY_NUMBERS = 65536;
constexpr int SPAWNEVENT_SEPARATOR_LENGTH = 2;

// The variable table keeps 32 characters of a name and finds nothing by a longer one: the
// name is cut here, so that what is created is found again.
CString TimingName(CGameArea* pArea, const CString& sEvent, const char* pszSuffix)
{
    return (pArea->m_resRef.FormatResRef() + sEvent + pszSuffix).Left(CVARIABLE_NAME_LENGTH);
}

void CreateVariable(CGameVariableArray* pTable, const CString& sName, DWORD nValue)
{
    CVariable variable;
    variable.SetName(sName);
    variable.m_intValue = (LONG)nValue;
    pTable->Add(&variable);
}

} // namespace

// Without critters, or when each named section is missing, empty or invalid, m_aSpawns stays empty
// and CheckSpawn returns 0 before it touches any timing.
CSpawnEvent::CSpawnEvent(CMemINI& ini, const CMemINISection& section) : m_sName(section.m_sName)
{
    const CMemINIEntry* pCritters = section.FindKey("critters");
    const CMemINIEntry* pInterval = section.FindKey("interval");
    const CMemINIEntry* pControl = section.FindKey("control_var");
    const CMemINIEntry* pHours = section.FindKey("spawn_time_of_day");
    if (pInterval != nullptr) {
        const LONG nInterval = CSpawnIni::ReadInteger(pInterval->m_sValue);
        // Zero, a negative number or text without digits all end up as 15 ticks; a missing key
        // leaves CSPAWNEVENT_NO_INTERVAL instead.
        m_nInterval = nInterval < CSPAWNEVENT_MIN_INTERVAL ? CSPAWNEVENT_MIN_INTERVAL : nInterval;
    }
    if (pControl != nullptr) {
        const CString& sValue = pControl->m_sValue;
        const int nAt = CSpawnIni::FindScopeSeparator(sValue);
        if (nAt > 0 && nAt + SPAWNEVENT_SEPARATOR_LENGTH < sValue.GetLength() - 1)
            m_controlVar = CSpawnVar(sValue.Left(nAt), sValue.Mid(nAt + SPAWNEVENT_SEPARATOR_LENGTH));
    }
    if (pHours != nullptr) {
        m_bHourMask = TRUE;
        m_dwHourMask = CSpawnIni::ReadHourMask(pHours->m_sValue);
    }
    if (pCritters == nullptr)
        return;
    // The section found last is the INI's current one: copy the names first.
    const std::vector<CString> asCritters = CSpawnIni::SplitList(pCritters->m_sValue, FALSE);
    for (const CString& sCritter : asCritters) {
        const CMemINISection* pSection = ini.FindSection(sCritter);
        if (pSection == nullptr || pSection->GetCount() == 0)
            continue;
        auto pSpawn = std::make_unique<CSpawn>(*pSection);
        if (pSpawn->m_bValid)
            m_aSpawns.push_back(std::move(pSpawn));
    }
}

// bForce skips only the interval test: the control variable and the hour mask can still stop a
// forced run.
LONG CSpawnEvent::CheckSpawn(CGameArea* pArea, BOOL bForce)
{
    COrvGame* pGame = Game();
    if (m_aSpawns.empty() || pGame == nullptr || pArea == nullptr)
        return 0;
    if (m_controlVar.IsSet()) {
        // A control variable that does not exist counts as 0 and blocks the event.
        const CVariable* pControl = m_controlVar.Find();
        if (pControl == nullptr || pControl->m_intValue == 0)
            return 0;
    }
    const DWORD nTime = pGame->m_worldTime.m_gameTime;
    // The hour runs from 0 to 23 and picks one bit of the mask: at 112500 ticks the remainder is
    // 4500, so the hour is 1 and bit 1 decides.
    const DWORD nHour = (nTime % SPAWNEVENT_DAY_TICKS) / SPAWNEVENT_HOUR_TICKS;
    if (m_bHourMask && (m_dwHourMask & (1u << nHour)) == 0)
        return 0;
    const DWORD nDay = (nTime / SPAWNEVENT_DAY_TICKS + 1) % SPAWNEVENT_DAY_NUMBERS;
    CGameVariableArray* pGlobals = pGame->GetVariables();
    const CString sTimer = TimingName(pArea, m_sName, "_TIMER");
    const CString sDay = TimingName(pArea, m_sName, "_DAY");
    // Noted before the block below can create the variables: one created in this call already
    // holds the current value, so only those found beforehand are written again at the end.
    const BOOL bTimerFound = pGlobals->Find(sTimer) != nullptr;
    const BOOL bDayFound = pGlobals->Find(sDay) != nullptr;
    if (!m_bInitialised) {
        if (CVariable* pTimer = pGlobals->Find(sTimer)) {
            const DWORD nTimerValue = (DWORD)pTimer->m_intValue;
            if (pGlobals->Find(sDay) == nullptr)
                CreateVariable(pGlobals, sDay, nDay);
            CVariable* pDay = pGlobals->Find(sDay);
            const DWORD nDayValue = pDay != nullptr ? (DWORD)pDay->m_intValue : nDay;
            const DWORD nElapsed = (nDay - nDayValue) * SPAWNEVENT_DAY_TICKS + (nTime - nTimerValue);
            if (nElapsed >= (DWORD)m_nInterval)
                bForce = TRUE;
            if (pDay != nullptr)
                pDay->m_intValue = (LONG)nDay;
            // Looked up again instead of reusing pTimer, so the write does not rely on entries
            // staying in place when CreateVariable adds one.
            if ((pTimer = pGlobals->Find(sTimer)) != nullptr)
                pTimer->m_intValue = (LONG)nTime;
        } else {
            // With no saved timer the event runs on this first check without waiting, which also
            // gives an event lacking an interval its first run.
            bForce = TRUE;
            CreateVariable(pGlobals, sTimer, nTime);
            CreateVariable(pGlobals, sDay, nDay);
        }
        m_nLastTime = nTime;
        m_nLastDay = nDay;
        m_bInitialised = TRUE;
        if (!bForce)
            return 0;
    } else if (!bForce) {
        const DWORD nElapsed = (nDay - m_nLastDay) * SPAWNEVENT_DAY_TICKS + (nTime - m_nLastTime);
        if (nElapsed < (DWORD)m_nInterval)
            return 0;
    }
    // Stamped before the creatures are made and whatever their number, so a run that makes none
    // restarts the interval too.
    m_nLastTime = nTime;
    m_nLastDay = nDay;
    if (bTimerFound)
        if (CVariable* pTimer = pGlobals->Find(sTimer))
            pTimer->m_intValue = (LONG)nTime;
    if (bDayFound)
        if (CVariable* pDay = pGlobals->Find(sDay))
            pDay->m_intValue = (LONG)nDay;
    LONG nCreated = 0;
    for (const std::unique_ptr<CSpawn>& pSpawn : m_aSpawns)
        nCreated += pSpawn->CreateCreatures(pArea);
    return nCreated;
}
