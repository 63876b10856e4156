// The game object's life: construction and destruction, the reset before a game is built
// (InitGame), its teardown (DestroyGame) and the yield of the visible area's lock.
// Lock order: the game lock, then the world screen's lock, then an area's list lock. The
// search thread takes the game lock only while it serves a request, so a teardown that
// holds it waits for no search; the areas' busy flags say when the thread left an area.
// Every wait here is bounded: a thread that never answers costs a log line, not the game.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/game/CSummonTable.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/objects/CGameAIGlobal.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/System.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr DWORD LIFECYCLE_FRAME_WAIT_MS = 1000;  // a frame nobody draws is waited for this long
constexpr DWORD LIFECYCLE_SEARCH_WAIT_MS = 10000; // the search thread leaving an area
constexpr DWORD LIFECYCLE_CLOCK_START = 31501;
constexpr DWORD LIFECYCLE_LOADING_TEXT = 11831;
constexpr DWORD LIFECYCLE_PRELOADED_TEXTS[2] = {16484, 15307}; // the first: the call to gather, with the travel sound
constexpr BYTE LIFECYCLE_RANGE_COLORS[2] = {54, 65};
// The permissions a game without other players gives its one player, in the order given.
constexpr int LIFECYCLE_SOLO_PERMISSIONS[] = {1, 3, 2, 5, 6, 7, 4, 0};
constexpr int LIFECYCLE_HOST_PERMISSION = 6;
constexpr COLORREF LIFECYCLE_NO_TINT = 0xFFFFFF;

// Sleeps nStepMs at a time while the condition holds, for at most nLimitMs; FALSE, with a
// log line naming what was waited for, when the limit ran out.
template <class TCondition>
BOOL WaitWhile(TCondition condition, DWORD nStepMs, DWORD nLimitMs, LPCSTR pszWhat)
{
    for (DWORD nWaited = 0; condition(); nWaited += nStepMs) {
        if (nWaited >= nLimitMs) {
            LogPrintf("Game: gave up waiting for %s after %u ms\n", pszWhat, (unsigned)nLimitMs);
            return FALSE;
        }
        Sleep(nStepMs);
    }
    return TRUE;
}

CDimm* LifecycleDimm()
{
    return g_pSarnic != nullptr ? &g_pSarnic->cDimm : nullptr;
}

} // namespace

COrvGame::COrvGame()
{
    m_rgbMasterBitmap.m_cResBitmap.SetResRef(CResRef("MPALETTE"), TRUE, FALSE);
    m_cLocatorCell.m_cResCell.SetResRef(CResRef("locater"), TRUE, FALSE);
    m_cLocatorCell.m_cResBAH.SetResRef(CResRef("locater"), TRUE, FALSE);
    if (!ConstructFolders())
        return;
    m_cObjectTypes.SetResRef(CResRef("SVTRIOBJ"), FALSE);
    m_cObjectTypes.Load(FALSE);
    // A sounds file without keys is loaded all the same; only a missing one stops the start.
    if (m_soundTable.Load(CResRef("SOUNDS")) == 0 && m_sStartupFailure.IsEmpty()) {
        CDimm* pDimm = LifecycleDimm();
        CRes* pSounds = pDimm != nullptr ? pDimm->GetResObject(CResRef("SOUNDS"), CMEMINI_RESTYPE, FALSE) : nullptr;
        if (pSounds == nullptr)
            m_sStartupFailure = "Problem loading the sounds.ini file!";
        else
            pDimm->ReleaseResObject(pSounds);
    }
    if (CDimm* pDimm = LifecycleDimm()) {
        CString sResolved;
        pDimm->CreateDirectoryPath(m_sTemporaryDirectory + "foo.bar", sResolved);
        pDimm->CreateDirectoryPath(m_sTempSaveDirectory + "foo.bar", sResolved);
    }
    BuildSpellMasterLists();
    CheckSpellsLoad();
}

BOOL COrvGame::ConstructFolders()
{
    CDimm* pDimm = LifecycleDimm();
    if (pDimm == nullptr)
        return TRUE;
    m_sStartupFailure = CleanTempFolders("Problems removing files from Temp directory, delete the directory and try again",
                                         "Problems removing files from TempSave directory, delete the directory and try "
                                         "again");
    if (!m_sStartupFailure.IsEmpty())
        return FALSE;
    for (const CString* pFolder : {&m_sScriptsDir, &m_sSoundsDir, &m_sPortraitsDir, &m_sCharactersDir})
        pDimm->AddToDirectoryList(*pFolder, TRUE);
    m_bFoldersAdded = TRUE;
    return TRUE;
}

CString COrvGame::CleanTempFolders(LPCSTR pszTempMessage, LPCSTR pszTempSaveMessage)
{
    CDimm* pDimm = LifecycleDimm();
    if (pDimm == nullptr)
        return CString();
    if (!pDimm->DeleteDirectoryFiles(m_sTemporaryDirectory))
        return pszTempMessage;
    if (!pDimm->DeleteDirectoryFiles(m_sTempSaveDirectory))
        return pszTempSaveMessage;
    return CString();
}

void COrvGame::CheckSpellsLoad()
{
    CDimm* pDimm = LifecycleDimm();
    if (pDimm == nullptr)
        return;
    // A load check: each named spell is read once, and nothing is kept or reported.
    for (const CResRefLookup* pList : {&m_spells, &m_innateSpells, &m_songs, &m_shapeshifts})
        for (DWORD i = 0; i < pList->GetCount(); ++i) {
            CRes* pRes = pDimm->GetResObject(pList->GetResRef(i), TARSEN_RESTYPE_SPL, FALSE);
            if (pRes == nullptr)
                continue;
            if (pDimm->Demand(pRes) != nullptr)
                pDimm->Release(pRes);
            pDimm->ReleaseResObject(pRes);
        }
}

COrvGame::~COrvGame()
{
    {
        CCriticalSectionGuard guard(m_csGame);
        if (m_bGameRunning != 0) {
            if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen())
                g_pTarsenSarnic->cNetwork.CloseSession(TRUE);
            DestroyGame(0, 0);
        }
    }
    m_bSearchTeardown.store(1);
    StopSearchThread();
    m_aPartySummons.clear();
    m_aFamiliars.clear();
    CSummonTable::DestroyInstance();
    // The key table is read again after the last folder leaves: the files of folders added
    // after these moved up in the list and would otherwise be looked for at their old places.
    // A start that stopped at the temp folders added none: another game object's stay.
    CDimm* pDimm = m_bFoldersAdded ? LifecycleDimm() : nullptr;
    if (pDimm != nullptr)
        for (const CString* pFolder : {&m_sScriptsDir, &m_sSoundsDir, &m_sPortraitsDir, &m_sCharactersDir})
            pDimm->RemoveFromDirectoryList(*pFolder, pFolder == &m_sCharactersDir);
    // Objects go before the areas they stand in, whether or not a game ran.
    m_cObjectArray.Clean();
    for (CGameObject*& pObject : m_apGameTable) {
        delete pObject;
        pObject = nullptr;
    }
    for (CGameArea*& pArea : m_apArea) {
        delete pArea;
        pArea = nullptr;
    }
    m_pVisibleArea = nullptr;
    m_pMasterArea = nullptr;
}

void COrvGame::InitGame()
{
    CNetwork* pNetwork = g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->cNetwork : nullptr;
    if (pNetwork != nullptr && pNetwork->m_nServiceProvider == 0)
        for (int nPermission : LIFECYCLE_SOLO_PERMISSIONS)
            m_cPermissions.SetPermission(nPermission, 1);
    if (pNetwork != nullptr && pNetwork->GetSessionOpen() && pNetwork->GetSessionHosting())
        m_cPermissions.SetPermission(LIFECYCLE_HOST_PERMISSION, 1);
    LoadKeymap();
    LoadOptions();
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->InitEnginesForGame();
    m_cButtonArray.SetState(COrvButtonArray::STATE_NONE, FALSE);
    // A tint the last game's area light left would colour the new game's first frames.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->GetActiveEngine() != nullptr &&
        g_pTarsenSarnic->GetActiveEngine()->pVidMode != nullptr)
        g_pTarsenSarnic->GetActiveEngine()->pVidMode->m_rgbGlobalTint = LIFECYCLE_NO_TINT;
    m_worldTime.m_gameTime = LIFECYCLE_CLOCK_START;
    m_worldTime.UpdateTimeOfDay();
    if (g_pTarsenSarnic != nullptr)
        for (int i = 0; i < 2; ++i)
            g_pTarsenSarnic->m_tlkTable.Fetch(LIFECYCLE_PRELOADED_TEXTS[i], m_aPreloadedTexts[i]);
    // The members who join enable their own portraits.
    for (SHORT nPosition = 0; nPosition < CORVGAME_MAXCHARACTERS; ++nPosition)
        EnablePortrait(nPosition, FALSE);
    // The pending objects of a torn-down game are gone already: only the pointers clear.
    for (CGameObject*& pObject : m_apGameTable)
        pObject = nullptr;
    m_nInteractionMode = CORVGAME_INTERACTION_NONE;
    m_bCutscene = FALSE;
    for (CString& sString : m_asGameStrings)
        sString.Empty();
    m_pMasterArea = nullptr;
    m_bPartyAI = TRUE;
    m_bMapNotes = 1;
    m_bWorldToggle = 0;
    m_bGameRunning = 1;
    m_aPartySummons.clear();
    m_aFamiliars.clear();
    for (CResRef& resRef : m_aRandomCreatureDefaults)
        resRef = CResRef();
    m_cJournal.ClearAll();
    m_cVariables.Resize(CORVGAME_VARIABLES_IN_GAME);
    m_cVariables.Clear();
    m_cObjectNameTable.Resize(CORVGAME_VARIABLES_IN_GAME);
    m_cObjectNameTable.Clear();
    for (int i = 0; i < 2; ++i) {
        m_aRangePalettes[i].SetType(CVidPalette::TYPE_RANGE);
        m_aRangePalettes[i].SetRange(0, LIFECYCLE_RANGE_COLORS[i], m_rgbMasterBitmap);
    }
    ValidateCachedArchives();
    m_timedMoves.Clear();
    m_waitingMoves.Clear();
    // One game script object at a time; a table without room leaves the game without one.
    CGameObject* pOld = nullptr;
    if (m_nGameAIId != -1 &&
        m_cObjectArray.DeleteWaiting(m_nGameAIId, CGameObjectArray::THREAD_ASYNCH, &pOld) == CGameObjectArray::SUCCESS)
        delete pOld;
    CGameAIGlobal* pGlobal = CGameAIGlobal::Create(CResRef(CGAMEAIGLOBAL_SCRIPT));
    m_nGameAIId = pGlobal != nullptr ? pGlobal->GetId() : -1;
    // A folder that cannot be emptied is the user's to clear; the game still starts.
    const CString sFailure = CleanTempFolders("Could not clean out Temp directory", "Could not clean out TempSave directory");
    if (!sFailure.IsEmpty())
        LogPrintf("Game: %s\n", sFailure.GetString());
    ClearServerStores();
    LoadMultiplayerPermissions();
}

// The main thread reads the bar while it draws a frame that was asked for: the bar changes only
// once that frame is taken and drawn.
static void WaitForProgressFrame(CTarsenSarnic* pApp)
{
    if (pApp->m_cProgressBar.m_bScreenShown != 0)
        WaitWhile([pApp] { return pApp->m_bDrawRequested.load() != 0 || pApp->m_bInDraw.load() != 0; }, 5,
                  LIFECYCLE_FRAME_WAIT_MS, "the loading bar's frame to be drawn");
}

void COrvGame::DestroyGame(BYTE nProgressMode, BYTE bNested)
{
    const BOOL bAdvance = nProgressMode != 0 || bNested != 0;
    const BOOL bOwnScreen = nProgressMode == 1 && bNested == 0;
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (bOwnScreen && pApp != nullptr) {
        YieldAreaLock(1);
        pApp->LoadingProgress(TRUE, LIFECYCLE_LOADING_TEXT, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
        pApp->m_cProgressBar.m_nActionDone = 0;
        pApp->m_cProgressBar.m_nActionTarget = CORVGAME_DESTROY_TARGET;
        pApp->m_cProgressBar.m_bScreenShown = 1;
    }
    auto advance = [&] {
        if (bAdvance)
            UpdateProgress(CORVGAME_DESTROY_STEP, FALSE);
    };
    auto waitForSearch = [](CGameArea* pArea) {
        WaitWhile([pArea] { return pArea->m_bSearching.load() != 0; }, 25, LIFECYCLE_SEARCH_WAIT_MS,
                  "the path search to leave an area");
    };

    m_csGame.Lock();
    m_bInDestroyGame = 1;
    m_bSearchTeardown.store(1);
    for (CGameArea* pArea : m_apArea)
        if (pArea != nullptr)
            waitForSearch(pArea);
    advance();

    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld != nullptr)
        pWorld->m_cWeather.ClearWeather();
    if (CDimm* pDimm = LifecycleDimm())
        pDimm->RemoveFromDirectoryList(m_sTemporaryDirectory, FALSE);
    m_cObjectArray.Clean();
    {
        if (pWorld != nullptr)
            pWorld->m_csWorld.Lock();
        for (CGameArea*& pArea : m_apArea) {
            if (pArea == nullptr)
                continue;
            waitForSearch(pArea);
            delete pArea;
            pArea = nullptr;
        }
        m_pVisibleArea = nullptr;
        m_pMasterArea = nullptr;
        if (pWorld != nullptr)
            pWorld->m_csWorld.Unlock();
    }
    m_csGame.Unlock();
    advance();

    for (int i = 0; i < CORVGAME_MAXCHARACTERS; ++i) {
        EnablePortrait((SHORT)i, FALSE);
        m_aCharacterIds[i] = -1;
        m_aCharacterSlots[i] = -1;
    }
    m_nCharacters = 0;
    advance();

    m_aNonPartyIds.clear();
    for (std::vector<CResRef>& pool : m_aRandomCreatures)
        pool.clear();
    advance();

    const SHORT anViewer[5] = {49, 48, 48, -1, -1};
    for (int i = 0; i < 5; ++i)
        m_anAnimationViewer[i] = anViewer[i];
    m_nPointerMode = 0;
    m_nCursorState = CORVGAME_COMMAND_NORMAL;
    m_nChosenCursor = 255;
    m_bGameRunning = 0;
    for (CGameObject*& pObject : m_apGameTable) {
        delete pObject;
        pObject = nullptr;
    }
    // The fallen party's end state goes with its game: a loaded game that kept it would draw
    // its members without their circles, spare them every damage and never fall again.
    m_bEndGameStarted = FALSE;
    m_bGameModeFlag = 0;
    m_nEndGameCountdown = 0;
    if (pApp != nullptr)
        pApp->m_tlkTable.CloseOverride();
    advance();

    m_cGroup.RemoveAll();
    m_aPartySummons.clear();
    m_aFamiliars.clear();
    if (pApp != nullptr)
        pApp->UninitEnginesForGame();
    advance();
    advance();

    // The teardown goes on past a folder it cannot empty: the next game's start cleans again.
    const CString sFailure =
        CleanTempFolders("Could not remove files from Temp directory", "Could not remove files from TempSave directory");
    if (!sFailure.IsEmpty())
        LogPrintf("Game: %s\n", sFailure.GetString());
    // Temp has left the directory list and its files are gone: the key table must not find
    // the game's world map or areas there any more, or the next new game reads nothing.
    if (CDimm* pDimm = LifecycleDimm()) {
        pDimm->m_csLoad.Lock();
        pDimm->ReloadKeyTable();
        pDimm->m_csLoad.Unlock();
    }
    advance();
    m_bInDestroyGame = 0;
    m_bSearchTeardown.store(0);
    advance();

    if (bOwnScreen && pApp != nullptr) {
        WaitForProgressFrame(pApp);
        pApp->m_cProgressBar.m_nActionDone = pApp->m_cProgressBar.m_nActionTarget.load();
        pApp->RequestDraw();
        YieldAreaLock(1);
        pApp->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
    }
    ClearServerStores();
    m_asStringList.clear();
}

LONG COrvGame::YieldAreaLock(BYTE bWaitForFrame)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return 0;
    CGameArea* pArea = m_pVisibleArea;
    if (pArea == nullptr || pArea->GetListManipulationThreadId() != GetCurrentThreadId()) {
        WaitWhile([&] { return pApp->m_bInDraw.load() != 0 || (bWaitForFrame != 0 && pApp->m_bDrawRequested.load() != 0); },
                  5, LIFECYCLE_FRAME_WAIT_MS, "a frame while not holding the area");
        return 0;
    }
    const LONG nHeld = pArea->GetListManipulationCount();
    // Never sleeps holding the lock: every level the thread holds is given up first.
    while (pArea != nullptr && UnlockArea(pArea) > 0)
        pArea = m_pVisibleArea;
    WaitWhile([&] { return pApp->m_bDrawRequested.load() != 0 || (bWaitForFrame != 0 && pApp->m_bInDraw.load() != 0); },
              5, LIFECYCLE_FRAME_WAIT_MS, "a frame to be drawn");
    for (LONG i = 0; i < nHeld; ++i)
        if (m_pVisibleArea != nullptr)
            LockArea(m_pVisibleArea);
    return nHeld;
}
