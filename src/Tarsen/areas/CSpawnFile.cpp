/*
 * Builds an area's events from its INI and runs them on request. Load turns the names in
 * "spawn_main" into event objects; CheckSpawn offers each periodic event a run, while the exit and
 * enter events go through RunForced. Both paths ask MaySpawn first and hold m_bInProgress at TRUE
 * only while events run. Before Load there are no events, so the checks return 0.
 */
#include "Tarsen/areas/CSpawnFile.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CSpawnIni.h"
#include "sarnic/res/CMemINI.h"

namespace {

// The event of that section, null when it is missing or empty.
std::unique_ptr<CSpawnEvent> ReadEvent(CMemINI& ini, const CString& sName)
{
    const CMemINISection* pSection = ini.FindSection(sName);
    if (pSection == nullptr || pSection->GetCount() == 0)
        return nullptr;
    return std::make_unique<CSpawnEvent>(ini, *pSection);
}

} // namespace

void CSpawnFile::Load(CMemINI& ini)
{
    // Emptied before anything is read, so an INI without "spawn_main" leaves no events from an
    // earlier load.
    m_aEvents.clear();
    m_pExitEvent.reset();
    m_pEnterEvent.reset();
    const CMemINISection* pMain = ini.FindSection("spawn_main");
    if (pMain == nullptr)
        return;
    // Later look-ups change the INI's current section: take the values first.
    const CMemINIEntry* pEvents = pMain->FindKey("events");
    const CMemINIEntry* pExit = pMain->FindKey("exit");
    const CMemINIEntry* pEnter = pMain->FindKey("enter");
    const std::vector<CString> asEvents =
        pEvents != nullptr ? CSpawnIni::SplitList(pEvents->m_sValue, TRUE) : std::vector<CString>();
    CString sExit = pExit != nullptr ? pExit->m_sValue : CString();
    CString sEnter = pEnter != nullptr ? pEnter->m_sValue : CString();
    sExit.Trim();
    sEnter.Trim();
    for (const CString& sEvent : asEvents) {
        std::unique_ptr<CSpawnEvent> pEvent = ReadEvent(ini, sEvent);
        // A periodic event without a valid critter section is dropped here; an exit or enter event
        // is kept in that state and makes nothing when run.
        if (pEvent != nullptr && !pEvent->m_aSpawns.empty())
            m_aEvents.push_back(std::move(pEvent));
    }
    if (pExit != nullptr)
        m_pExitEvent = ReadEvent(ini, sExit);
    if (pEnter != nullptr)
        m_pEnterEvent = ReadEvent(ini, sEnter);
}

BOOL CSpawnFile::MaySpawn()
{
    // Without the application object there is no session to ask, so spawning is allowed.
    if (g_pTarsenSarnic == nullptr)
        return TRUE;
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    return !network.GetSessionOpen() || network.GetSessionHosting();
}

LONG CSpawnFile::CheckSpawn(CGameArea* pArea)
{
    if (!MaySpawn())
        return 0;
    m_bInProgress = TRUE;
    LONG nCreated = 0;
    for (const std::unique_ptr<CSpawnEvent>& pEvent : m_aEvents)
        nCreated += pEvent->CheckSpawn(pArea, FALSE);
    m_bInProgress = FALSE;
    return nCreated;
}

LONG CSpawnFile::RunForced(CSpawnEvent* pEvent, CGameArea* pArea)
{
    if (!MaySpawn() || pEvent == nullptr)
        return 0;
    m_bInProgress = TRUE;
    const LONG nCreated = pEvent->CheckSpawn(pArea, TRUE);
    m_bInProgress = FALSE;
    return nCreated;
}

LONG CSpawnFile::CheckExitSpawn(CGameArea* pArea)
{
    return RunForced(m_pExitEvent.get(), pArea);
}

LONG CSpawnFile::CheckEnterSpawn(CGameArea* pArea)
{
    return RunForced(m_pEnterEvent.get(), pArea);
}
