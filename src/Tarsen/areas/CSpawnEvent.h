// CSpawnEvent.h — one event of an area's spawn INI: its critter sections and when they run.
// Its timing lives in two global variables named after the area and the event, "_TIMER" and
// "_DAY", so it carries across unloads and saved games. Update thread.
#pragma once
#include <memory>
#include <vector>

#include "Tarsen/areas/CSpawn.h"
#include "Tarsen/areas/CSpawnVar.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CGameArea;
class CMemINI;

constexpr LONG CSPAWNEVENT_MIN_INTERVAL = 15;            // ticks
constexpr LONG CSPAWNEVENT_NO_INTERVAL = 0x7FFFFFFF;

class CSpawnEvent {
public:
    // The event of the section (which must exist) with its valid critter sections.
    CSpawnEvent(CMemINI& ini, const CMemINISection& section);

    // Runs the critter sections when the event's gates pass (with bForce the interval is
    // not waited for): the creatures made, or 0.
    LONG CheckSpawn(CGameArea* pArea, BOOL bForce);

    std::vector<std::unique_ptr<CSpawn>> m_aSpawns;
    CString m_sName;
    BOOL m_bInitialised = FALSE;
    DWORD m_nLastTime = 0;
    DWORD m_nLastDay = 0;
    BOOL m_bHourMask = FALSE;
    DWORD m_dwHourMask = 0;
    LONG m_nInterval = CSPAWNEVENT_NO_INTERVAL;
    CSpawnVar m_controlVar;
};
