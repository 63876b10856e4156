// Area loading and the loading bar's step. LoadArea fills its slot before the file is read,
// so that the slot count is right while objects are made; the names it takes from data and
// peers are plain resource names. Its waits are the session's: a client's demand of the area
// file ends at the session's time-out, and a client that does not get the file leaves the
// session rather than play without the area. The bar's redraw gives up the visible area's
// lock so that the main thread can draw the loading screen meanwhile.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/res/CResArea.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/Threads.h"
#include "platform/Timing.h"
#include "sarnic/core/SnSettings.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr DWORD LOADAREA_LOADED_STEP = 3000000; // the bar's advance for an area already loaded
constexpr int LOADAREA_MUSIC_PRIORITY = 15;       // time-critical
// Added to the archives' size so that a forced expansion without archive bytes still has a length
// on the bar: 2,000,000 bytes give 7,000,000 units, none give 5,000,000.
constexpr DWORD LOADAREA_EXPANSION_WORK = 5000000;
constexpr DWORD LOADAREA_TITLE = 9886;
constexpr DWORD LOADAREA_STATUS = 9885;
constexpr DWORD LOADAREA_FRAME_SLEEP_MS = 25;
constexpr DWORD LOADAREA_PUSH_SLEEP_MS = 200;
constexpr WORD LOADAREA_WAITING_STATE = 0x4081;
constexpr DWORD LOADAREA_CREATURE_FLAG_LIST = 0x800; // the animation's own list, not the front one
constexpr DWORD PROGRESS_REDRAW_MS = 250;
constexpr DWORD PROGRESS_REPORT_MS = 1000;
// Longer than PROGRESS_REPORT_MS, so a reset makes the next report due at once.
constexpr DWORD PROGRESS_REPORT_RESET_MS = 5000;

// An area name becomes a file name: no separators, drive letters or dots.
BOOL IsPlainAreaName(const CResRef& area)
{
    const CString sName = area.FormatResRef();
    if (sName.IsEmpty())
        return FALSE;
    for (int i = 0; i < sName.GetLength(); ++i) {
        const char c = sName[i];
        // The cast matters where char is signed: a letter from 0x80 up would be negative there and
        // be refused as a control character.
        if (c == '\\' || c == '/' || c == ':' || c == '.' || (unsigned char)c < ' ')
            return FALSE;
    }
    return TRUE;
}

BOOL InSession()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

BOOL IsClient()
{
    // InSession comes first because it also proves the application pointer is not null before it
    // is followed.
    return InSession() && !g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

void RequestFrame()
{
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->RequestDraw();
}

} // namespace

// With bProgress the caller owns a bar and this call only lengthens and advances it; without it, a
// bar of its own appears when archives are expanded. A null return leaves no slot taken by this
// call. The lock of the visible area may be given up and taken again on the way, so what a caller
// read under it can have changed.
CGameArea* COrvGame::LoadArea(const CResRef& area, BYTE nVariation, BYTE bForceExpansion, BYTE bProgress)
{
    if (!IsPlainAreaName(area)) {
        LogPrintf("Area \"%s\" (ARE): not a plain resource name, not loaded\n", area.FormatResRef().GetString());
        return nullptr;
    }
    if (CGameArea* pLoaded = GetArea(area)) {
        if (bProgress)
            UpdateProgress(LOADAREA_LOADED_STEP, FALSE);
        return pLoaded;
    }
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return nullptr;
    if (!bProgress) {
        RequestFrame();
        Sleep(LOADAREA_FRAME_SLEEP_MS);
    }
    int nSlot = 0;
    while (nSlot < CORVGAME_MAX_AREAS && m_apArea[nSlot] != nullptr)
        ++nSlot;
    // A full table ends the call before anything is allocated, so there is nothing to undo.
    if (nSlot == CORVGAME_MAX_AREAS)
        return nullptr;
    CGameArea* pArea = new CGameArea((BYTE)nSlot);
    m_apArea[nSlot] = pArea;
    if (InSession() && m_cMultiplayerSettings.GetListenToJoin() &&
        pApp->GetActiveEngine() != static_cast<CEngine*>(ScreenOf<CScreenLoad>())) {
        // The variation is a byte and fills the low eight bits, so the flag at 0x100 cannot
        // collide with it: variation 2 under a caller's bar is sent as 0x102.
        pApp->m_cTarsenMessage.SendResourcePush(area.FormatResRef(), TARSEN_RESTYPE_ARE,
                                                nVariation | ((bForceExpansion || bProgress) ? 0x100u : 0u));
        Sleep(LOADAREA_PUSH_SLEEP_MS);
    }
    RequestFrame();
    YieldAreaLock(0);

    const DWORD nSize = GetAreaArchiveSize(area);
    const BOOL bExpand = bForceExpansion || nSize > 0;
    const DWORD nWork = nSize + LOADAREA_EXPANSION_WORK;
    // The caller's target grows by the same nWork that UpdateProgress adds once the area is ready,
    // which keeps the bar in proportion.
    if (bProgress && bExpand)
        pApp->m_cProgressBar.AddActionTarget(nWork);
    // Undoes the slot for a load that failed after the area was made. The flag is up just while
    // the area is deleted, and the slot empties last, so the table shows no gap until the area is
    // gone.
    auto abandon = [&](LPCSTR pszWhy) {
        LogPrintf("Area %s (ARE): %s\n", area.FormatResRef().GetString(), pszWhy);
        m_bFailedLoad = 1;
        delete pArea;
        m_bFailedLoad = 0;
        m_apArea[nSlot] = nullptr;
        return nullptr;
    };
    const CString sName = area.FormatResRef();
    // Asked before the archives are expanded and again afterwards. No loading screen of this call
    // is up yet, so this failure has none to close.
    if (IsClient() && !pApp->m_cTarsenMessage.SendResourceDemand(sName, TARSEN_RESTYPE_ARE, TRUE, FALSE, TRUE)) {
        pApp->cNetwork.CloseSession(TRUE);
        return abandon("the host does not send it, the session is left");
    }
    const BOOL bOwnScreen = bExpand && !bProgress;
    if (bOwnScreen) {
        pApp->LoadingProgress(TRUE, LOADAREA_TITLE, 0, (LONG)nWork, FALSE, LOADAREA_STATUS, 0, 0, FALSE, FALSE, 0);
        pApp->m_cProgressBar.m_nActionDone = 0;
        pApp->m_cProgressBar.m_nActionTarget = nWork;
    }
    // A missing archive costs a log line and the load goes on; whether the area can be used is
    // decided when its file is read.
    if (bExpand && !ExpandAreaArchives(area))
        LogPrintf("Area %s (ARE): an archive it needs is missing\n", sName.GetString());
    else if (nSize > 0)
        LogPrintf("Area %s (ARE): %u bytes of its archives expanded into the cache\n", sName.GetString(),
                  (unsigned)nSize);
    if (IsClient()) {
        // The host's file is in the temporary folder before the area is built.
        const BOOL bShowWait = bProgress || bExpand;
        if (bShowWait) {
            pApp->m_cProgressBar.m_nProgressState = LOADAREA_WAITING_STATE;
            pApp->m_cProgressBar.m_bStillWaiting = 1;
        }
        // The demand waits at most the session's time-out for the host's answer.
        const BOOL bGot = pApp->m_cTarsenMessage.SendResourceDemand(sName, TARSEN_RESTYPE_ARE, FALSE, TRUE, TRUE);
        if (bShowWait)
            pApp->m_cProgressBar.m_bStillWaiting = 0;
        if (!bGot) {
            pApp->cNetwork.CloseSession(TRUE);
            if (bOwnScreen)
                pApp->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
            return abandon("the host does not answer, the session is left");
        }
    }
    if (InSession()) {
        // Every machine counts down alike from -1, past the players' ids and the other areas'.
        LONG nId = -1;
        // The new area already stands in the table, so it is left out of the comparison.
        auto taken = [&](LONG nCandidate) {
            if (pApp->cNetwork.FindPlayerLocationByID((DWORD)nCandidate, FALSE) != -1)
                return true;
            for (CGameArea* pOther : m_apArea)
                if (pOther != nullptr && pOther != pArea && pOther->m_nAreaPlayerId == nCandidate)
                    return true;
            return false;
        };
        // With -1 held by a player and -2 by another loaded area, the new one gets -3.
        while (taken(nId))
            --nId;
        m_nAreaIdBeingRead = nId;
        m_nLastAreaId = nId;
    } else {
        m_nAreaIdBeingRead = 0;
    }

    YieldAreaLock(0);
    if (!ReadAreaFile(*pArea, area, bForceExpansion || bProgress))
        return abandon("its file is missing or does not load");
    PlaceNonPartyCharacters(*pArea);
    // ReadAreaFile leaves this flag set when it succeeds, so it still holds while the characters
    // are placed; on failure it clears the flag itself.
    m_bInLoadArea = 0;
    pArea->m_nAreaPlayerId = m_nAreaIdBeingRead;
    if (InSession() && pApp->cNetwork.GetSessionHosting())
        m_cRemoteObjectArray.AddAreaControlChanges(pArea);
    if (bProgress && bExpand)
        UpdateProgress(nWork, FALSE);
    if (bOwnScreen) {
        pApp->m_cProgressBar.m_nActionDone = pApp->m_cProgressBar.m_nActionTarget.load();
        RequestFrame();
        YieldAreaLock(0);
        pApp->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
    }
    return pArea;
}

// Needs m_nAreaIdBeingRead set beforehand, since it is copied for the objects' load.
BOOL COrvGame::ReadAreaFile(CGameArea& area, const CResRef& name, BOOL bProgress)
{
    m_sLoadingArea = name;
    m_bInLoadArea = 1;
    m_nAreaLoadPlayerId = m_nAreaIdBeingRead;
    m_nAreaLoadFirstSequence = 0xFFFFFFFF;
    BOOL bRead = FALSE;
    // The copy kept when the party left the area is the area as it was left.
    if (const std::vector<BYTE>* pCached = GetCachedArea(name)) {
        bRead = area.Unmarshal(pCached->data(), (DWORD)pCached->size(), name, bProgress);
    } else {
        CRes* pRes = g_pSarnic->cDimm.GetResObject(name, TARSEN_RESTYPE_ARE, FALSE);
        // A missing resource or one of another type gives null here and ends as a failed read. The
        // resource is given back through pRes, so that one of the wrong type is returned too.
        CResArea* pFile = dynamic_cast<CResArea*>(pRes);
        const BYTE* pData = pFile != nullptr ? (const BYTE*)pFile->Demand() : nullptr;
        if (pData != nullptr) {
            const DWORD nSize = pFile->GetValidSize();
            bRead = area.Unmarshal(pData, nSize, name, bProgress);
            pFile->Release();
        }
        if (pRes != nullptr)
            g_pSarnic->cDimm.ReleaseResObject(pRes);
    }
    if (!bRead) {
        m_bInLoadArea = 0;
        return FALSE;
    }
    // The cast keeps the low 16 bits: a value still at 0xFFFFFFFF becomes 0xFFFF.
    area.m_nFirstObjectSequence = (WORD)m_nAreaLoadFirstSequence;
    // Every machine sorts: the queries of a client's area walk the sorted lists too.
    if (!m_bInLoadingGame)
        area.SortVertLists();
    return TRUE;
}

void COrvGame::PlaceNonPartyCharacters(CGameArea& area)
{
    // Walks a copy, so a change to the member list during the loop cannot upset it.
    for (LONG nId : std::vector<LONG>(m_aNonPartyIds)) {
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            continue;
        CGameSprite* pSprite = pObject->GetObjectType() == CGameObject::TYPE_SPRITE
                                   ? static_cast<CGameSprite*>(pObject)
                                   : nullptr;
        // Worked out while the share is held, because the object must not be touched after
        // FreeShare. Only a character last seen in this area is then taken again with GetDeny to
        // be changed.
        const BOOL bHere = pSprite != nullptr && pSprite->m_lastAreaRef == area.m_resRef;
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (!bHere ||
            m_cObjectArray.GetDeny(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            continue;
        pSprite = static_cast<CGameSprite*>(pObject);
        SN_ASSERT(pSprite->GetArea() == nullptr, "pSprite->GetArea() == NULL");
        // A creature with the flag but no animation falls back to the front list.
        const BYTE nList = (pSprite->m_dwCreatureFlags & LOADAREA_CREATURE_FLAG_LIST) != 0 && pSprite->m_animation != nullptr
                               ? pSprite->m_animation->GetListType()
                               : CGameObject::LIST_FRONT;
        pSprite->AddToArea(&area, pSprite->m_pos, 0, nList);
        m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// Fills the bar, then lets the main thread draw it before the screen closes. YieldAreaLock(1)
// waits for the frame to be taken and finished, within its limit. The application pointer is not
// tested, so the caller must have done so, as NewGame does.
void COrvGame::CloseOwnProgressScreen()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    pApp->m_cProgressBar.m_nActionDone = pApp->m_cProgressBar.m_nActionTarget.load();
    pApp->m_cProgressBar.m_bScreenShown = 1;
    pApp->RequestDraw();
    YieldAreaLock(1);
    pApp->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
}

// TRUE means the priority really changed; NewGame restores the old one only then. A music volume
// of 0, or no such key, leaves the thread alone.
BOOL COrvGame::RaiseMusicWhileLoading(HANDLE hMusic)
{
    if (hMusic == nullptr)
        return FALSE;
    const LPCSTR pszIni = g_pTarsenSarnic->GetIniFileName();
    if (GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_VOLUME_MUSIC, 0, pszIni) == 0)
        return FALSE;
    return SetThreadPriority(hMusic, LOADAREA_MUSIC_PRIORITY);
}

// Units count on each call, while redraws and reports are spaced by time, so many small steps stay
// cheap.
void COrvGame::UpdateProgress(DWORD nUnits, BOOL bReset)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    const DWORD nNow = GetTickCount();
    if (bReset) {
        // Set back by a full interval so that this very call redraws: at tick 10000 the stored
        // time is 9750 and the difference is just 250. Unsigned subtraction keeps this right when
        // the tick count wraps.
        m_nProgressRedrawTime = nNow - PROGRESS_REDRAW_MS;
        m_nProgressReportTime = nNow - PROGRESS_REPORT_RESET_MS;
    }
    pApp->m_cProgressBar.m_nActionDone += nUnits;
    if (nNow - m_nProgressReportTime >= PROGRESS_REPORT_MS) {
        m_nProgressReportTime = nNow;
        if (InSession())
            pApp->OnProgressBarsChanged();
    }
    if (nNow - m_nProgressRedrawTime >= PROGRESS_REDRAW_MS) {
        RequestFrame();
        m_nProgressRedrawTime = nNow;
        // An alertable sleep, so calls queued to this thread can run during it.
        SleepEx(LOADAREA_FRAME_SLEEP_MS, TRUE);
        YieldAreaLock(0);
    }
}
