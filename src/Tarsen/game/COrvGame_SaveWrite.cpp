// Writing the running game into a save folder. The working folder temp receives the game
// file, the areas, the stores, the world map and the override index; they are packed into
// the save archive of a folder of their own: the empty tempsave, which then trades places
// with the old save in one step, or else a fresh folder beside the save folder, swapped in by
// renames. A save that fails at any step leaves the previous save as it was. Every write is
// checked. A failed save or a full disk shows its text and why in a box and keeps the game
// running.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/res/TarsenResTypes.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CLoadingScreen.h"
#include "platform/CCriticalSectionGuard.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/CProfileBatch.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "Tarsen/TarsenScreens.h"

namespace {

// Every creature of the loaded areas that another player's machine runs: its effects there
// are the current ones, and the save must carry them.
void FetchPeersEffectLists(COrvGame& game, CTarsenSarnic& app)
{
    if (!app.cNetwork.GetSessionOpen())
        return;
    std::vector<LONG> aIds;
    for (CGameArea* pArea : game.m_apArea) {
        if (pArea == nullptr)
            continue;
        CCriticalSectionGuard lock(pArea->GetListLock());
        for (BYTE nList = 0; nList < CGameArea::LIST_COUNT; ++nList) {
            CPtrList& list = pArea->GetVertList(nList);
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                aIds.push_back((LONG)(intptr_t)list.GetNext(pos));
        }
    }
    CGameObjectArray& objects = game.GetObjectArray();
    std::vector<LONG> aPeers;
    for (LONG nId : aIds) {
        CGameObject* pObject = nullptr;
        if (objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            continue;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE && !pObject->IsLocallyControlled())
            aPeers.push_back(nId);
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    for (LONG nId : aPeers)
        app.m_cTarsenMessage.RequestEffectList(nId);
}

constexpr LPCSTR SAVEWRITE_BUILD_PREFIX = ".building-";
constexpr LPCSTR SAVEWRITE_REPLACED_PREFIX = ".replaced-";
constexpr LPCSTR SAVEWRITE_AREA_EXTENSION = ".ARE";
constexpr DWORD SAVEWRITE_TITLE = 9890;
constexpr DWORD SAVEWRITE_TARGET = 5000000;
constexpr DWORD SAVEWRITE_OWN_TARGET = 2500000;
constexpr DWORD SAVEWRITE_SESSION_TARGET = 6000000;
constexpr DWORD SAVEWRITE_AREA_TARGET = 3000000;
constexpr DWORD SAVEWRITE_STEP = 312500;
constexpr DWORD SAVEWRITE_LAST_STEP = 1250000;

// The folders a save builds in and steps aside into are named by the save itself, beside the
// resolved save folder: they are looked at as spelled.
BOOL IsSpelledFolder(const CString& sPath)
{
    const DWORD dwAttributes = GetSpelledAttributes(sPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder of ours left by an interrupted save: cleared, or the save cannot use its name.
BOOL ClearLeftover(const CString& sPath)
{
    return GetSpelledAttributes(sPath) == INVALID_FILE_ATTRIBUTES || DeleteFolderOfFiles(sPath);
}

// Puts a held file that went into the new save folder back into the working folder: moved in
// from sFrom when it lies there (the old save's copy, to be written over when bStale), else
// written anew.
BOOL ReturnWorkingFile(const CString& sWork, const CString& sName, const std::vector<CDimmHeldFile>& aHeld,
                       const CString& sFrom, BOOL bStale)
{
    CDimm& dimm = g_pSarnic->cDimm;
    for (const CDimmHeldFile& held : aHeld) {
        if (held.sName != sName)
            continue;
        CString sTarget = GetNativePath(dimm.ResolvePath(sWork));
        if (sTarget.Right(1) != "/")
            sTarget += "/";
        const BOOL bBack = !sFrom.IsEmpty() && MoveSpelledPath(sFrom + "/" + sName, sTarget + sName);
        return (bBack && !bStale) || dimm.WriteFileToDirectory(sWork, sName, held.pData, held.nSize);
    }
    return FALSE;
}

// Nothing in the folder but its own two entries.
BOOL IsEmptyFolder(const CString& sPath)
{
    std::vector<CFolderEntry> aEntries;
    if (!ListFolder(sPath + "/*.*", aEntries))
        return FALSE;
    for (const CFolderEntry& entry : aEntries)
        if (entry.sName != "." && entry.sName != "..")
            return FALSE;
    return TRUE;
}

BOOL IsSavedArea(const CGameArea* pArea)
{
    return pArea != nullptr && (pArea->m_header.m_dwFlags & 0x1) == 0;
}

} // namespace

void COrvGame::NoteSaveFailure(const CString& sWhat)
{
    // Read before anything else runs: the next call may change the system's error.
    const std::string sSystem = FormatSystemError(GetLastError());
    LogPrintf("Save \"%s\": %s (%s)\n", m_sSaveGame.GetString(), sWhat.GetString(), sSystem.c_str());
    if (m_sSaveFailure.IsEmpty())
        m_sSaveFailure = sWhat + ":\n" + sSystem.c_str() + ".";
}

void COrvGame::ShowSaveText(DWORD nStrRef)
{
    LogPrintf("Save \"%s\": text %u shown\n", m_sSaveGame.GetString(), nStrRef);
    // The world's message list is not on every screen a save runs from (the party screen's
    // New Game, the save screen): the box is.
    CString sText = g_pTarsenSarnic != nullptr ? FetchString(nStrRef) : CString();
    if (sText.IsEmpty())
        sText = nStrRef == CORVGAME_SAVE_FAILED_TEXT ? "The game could not be saved." : "There is not enough free disk space.";
    if (!m_sSaveFailure.IsEmpty())
        sText += "\n" + m_sSaveFailure;
    else if (nStrRef != CORVGAME_SAVE_FAILED_TEXT)
        sText += "\nThe saved games lie in " + GetNativePath(GetSaveDir()) + ".";
    m_sSaveFailureText = sText;
    if (!m_bSaveReportedByCaller)
        MessageBoxA(nullptr, sText, "VKR2", MB_OK | MB_ICONEXCLAMATION);
}

BOOL COrvGame::WriteSaveWorkingFiles()
{
    CDimm& dimm = g_pSarnic->cDimm;
    BOOL bOk = TRUE;
    for (COrvGameServerStore& store : m_aServerStores)
        if (store.pStore != nullptr && !store.pStore->Marshal(m_sTemporaryDirectory)) {
            NoteSaveFailure("The store " + store.resRef.FormatResRef() + " cannot be written into " +
                            GetNativePath(m_sTemporaryDirectory));
            bOk = FALSE;
        }
    if (!Marshal(m_aSaveImage, 0) ||
        !dimm.WriteFileToDirectory(m_sTemporaryDirectory, CORVGAME_SAVE_GAME_FILE, m_aSaveImage.data(),
                                   (DWORD)m_aSaveImage.size())) {
        NoteSaveFailure(CString("The game file cannot be written into ") + GetNativePath(m_sTemporaryDirectory));
        bOk = FALSE;
    }
    for (CGameArea* pArea : m_apArea) {
        if (!IsSavedArea(pArea))
            continue;
        BYTE* pData = nullptr;
        DWORD nData = 0;
        const CString sFile = pArea->m_resRef.FormatResRef() + SAVEWRITE_AREA_EXTENSION;
        const BOOL bMarshalled = pArea->Marshal(&pData, &nData, FALSE);
        std::unique_ptr<BYTE[]> pOwned(pData);
        if (!bMarshalled || pData == nullptr || !dimm.WriteFileToDirectory(m_sTemporaryDirectory, sFile, pData, nData)) {
            NoteSaveFailure("The area " + sFile + " cannot be written into " + GetNativePath(m_sTemporaryDirectory));
            bOk = FALSE;
        } else {
            // The image in the temporary folder is now the area's: an unload soon after,
            // with nothing changed, need not write it again.
            pArea->m_nUnloadMarkTime = m_worldTime.m_gameTime;
            pArea->m_bChangedSinceMark = FALSE;
            m_aSaveWrittenFiles.push_back({sFile, std::move(pOwned), nData});
        }
    }
    // A game set up without a world map has none to keep.
    std::vector<BYTE> aMap;
    if (m_aWorldMaps[0].GetResRef().IsValid() && !m_aWorldMaps[0].Marshal(m_sTemporaryDirectory, &aMap)) {
        NoteSaveFailure(CString("The world map cannot be written into ") + GetNativePath(m_sTemporaryDirectory));
        bOk = FALSE;
    } else if (!aMap.empty()) {
        // Named as the resource writer names its file.
        CString sExtension;
        g_pSarnic->GetResExtension(TARSEN_RESTYPE_WMP, sExtension);
        std::unique_ptr<BYTE[]> pMap(new BYTE[aMap.size()]);
        std::copy(aMap.begin(), aMap.end(), pMap.get());
        m_aSaveWrittenFiles.push_back({CString(m_aWorldMaps[0].GetResRef().GetResRefBuffer().szName) + "." + sExtension,
                                       std::move(pMap), (DWORD)aMap.size(), TRUE});
    }
    if (g_pTarsenSarnic != nullptr) {
        g_pTarsenSarnic->m_tlkTable.SaveOverride();
        // The index is packed with the areas: the files must be whole and closed first.
        g_pTarsenSarnic->m_tlkTable.CloseOverride();
    }
    return bOk;
}

COrvGame::SaveSwap COrvGame::PublishThroughTempSave(const CString& sOld, const std::vector<CDimmHeldFile>& aHeld)
{
    CDimm& dimm = g_pSarnic->cDimm;
    CString sStage = GetNativePath(dimm.ResolvePath(m_sTempSaveDirectory));
    while (sStage.GetLength() > 1 && sStage.Right(1) == "/")
        sStage = sStage.Left(sStage.GetLength() - 1);
    if (!CanExchangeSpelledFolders(sStage, sOld))
        return SAVE_SWAP_UNUSED;
    // A load leaves its unpacked files in tempsave; a save clears them after it anyway.
    if (!IsEmptyFolder(sStage) && (!dimm.DeleteDirectoryFiles(m_sTempSaveDirectory) || !IsEmptyFolder(sStage)))
        return SAVE_SWAP_UNUSED;
    std::vector<CString> aMoved;
    const BOOL bPacked = dimm.WriteSaveArchive(m_sTemporaryDirectory, sStage + "/", aHeld, &aMoved);
    if (!bPacked)
        NoteSaveFailure("The save cannot be written into " + sStage);
    const BOOL bSwapped = bPacked && ExchangeSpelledFolders(sStage, sOld);
    // The working folder gets back what moved, from tempsave: once swapped, the old save's
    // copy, written over; else this save's own, whole as it is. SaveGame then clears tempsave.
    for (const CString& sName : aMoved)
        if (!ReturnWorkingFile(m_sTemporaryDirectory, sName, aHeld, sStage, bSwapped))
            LogPrintf("Save: \"%s\" cannot be written into temp again\n", sName.GetString());
    return bSwapped ? SAVE_SWAP_DONE : bPacked ? SAVE_SWAP_UNUSED : SAVE_SWAP_FAILED;
}

BOOL COrvGame::PublishSaveFolder()
{
    CDimm& dimm = g_pSarnic->cDimm;
    const CString sSaveDir = GetSaveDir();
    // The old save as the disc spells it (a name may differ in case); the new one, and the
    // folders of the swap, as the save names them, in the save directory as resolved.
    const CString sOld = GetNativePath(sSaveDir + m_sSaveGame);
    CString sDir = GetNativePath(sSaveDir);
    if (sDir.Right(1) != "/")
        sDir += "/";
    const CString sFinal = sDir + m_sSaveGame;
    const CString sBuild = sDir + SAVEWRITE_BUILD_PREFIX + m_sSaveGame;
    const CString sReplaced = sDir + SAVEWRITE_REPLACED_PREFIX + m_sSaveGame;
    if (!ClearLeftover(sBuild) || !ClearLeftover(sReplaced)) {
        NoteSaveFailure("An earlier save's folder cannot be cleared in " + sDir);
        return FALSE;
    }
    // What this save has just written is packed from memory. The files kept beside the
    // archive are moved into the new folder rather than written there again (see below).
    std::vector<CDimmHeldFile> aHeld;
    aHeld.push_back({CORVGAME_SAVE_GAME_FILE, m_aSaveImage.data(), (DWORD)m_aSaveImage.size(), TRUE});
    for (const CSaveWrittenFile& file : m_aSaveWrittenFiles)
        aHeld.push_back({file.sName, file.pData.get(), file.nSize, file.bMayMove});
    // An old save spelled as this one is named trades places with tempsave, where the new
    // one is built: no folder is made or removed then, and removing one costs a file system
    // that hands freed blocks back to the disc more than all the rest of the save.
    if (sOld == sFinal) {
        const SaveSwap swap = PublishThroughTempSave(sOld, aHeld);
        if (swap != SAVE_SWAP_UNUSED)
            return swap == SAVE_SWAP_DONE ? TRUE : FALSE;
    }
    // The save directory is made on the first save; the new folder is made here, empty.
    CString sResolved;
    if (!dimm.CreateDirectoryPath(sBuild, sResolved) || !CreateSpelledDirectory(sBuild)) {
        NoteSaveFailure("A folder cannot be made in " + sDir);
        return FALSE;
    }
    // Packed from the working folder straight into the new folder: a copy staged in tempsave
    // first would write every file twice more.
    std::vector<CString> aMoved;
    BOOL bOk = dimm.WriteSaveArchive(m_sTemporaryDirectory, sBuild + "/", aHeld, &aMoved);
    if (!bOk)
        NoteSaveFailure("The save cannot be written into " + sDir);
    // The old save steps aside only now, and comes back when the new one cannot take its place.
    const BOOL bHadOld = bOk && IsSpelledFolder(sOld);
    if (bHadOld && !MoveSpelledPath(sOld, sReplaced)) {
        NoteSaveFailure("The old save cannot step aside in " + sDir);
        bOk = FALSE;
    }
    if (bOk && !MoveSpelledPath(sBuild, sFinal)) {
        NoteSaveFailure("The new save cannot take its place in " + sDir);
        if (bHadOld)
            MoveSpelledPath(sReplaced, sOld);
        bOk = FALSE;
    }
    // The working folder gets back what moved: the old save's copy, written over, as a new
    // file would take new pages or blocks of the disc and the old one's be freed; a failed
    // save's copy, whole as it is.
    for (const CString& sName : aMoved)
        if (!ReturnWorkingFile(m_sTemporaryDirectory, sName, aHeld, !bOk ? sBuild : bHadOld ? sReplaced : CString(), bOk))
            LogPrintf("Save: \"%s\" cannot be written into temp again\n", sName.GetString());
    if (!bOk)
        ClearLeftover(sBuild);
    else if (bHadOld && !DeleteFolderOfFiles(sReplaced))
        LogPrintf("Save: the replaced folder \"%s\" is left\n", sReplaced.GetString());
    return bOk;
}

BOOL COrvGame::SaveGame(BYTE nProgressMode, BYTE bNested, BYTE bImages)
{
    for (CGameArea* pArea : m_apArea)
        if (pArea != nullptr)
            pArea->StoreMusicPosition();
    if (m_sSaveGame.IsEmpty())
        return 0;
    if (!IsSaveNameAllowed(m_sSaveGame, FALSE) || g_pSarnic == nullptr) {
        LogPrintf("Save: the name \"%s\" is refused\n", m_sSaveGame.GetString());
        return 0;
    }
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    m_sSaveFailure.Empty();
    m_sSaveFailureText.Empty();
    if (!HasSaveSpace()) {
        if (bNested && pApp != nullptr)
            pApp->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
        ShowSaveText(CORVGAME_SAVE_NO_SPACE_TEXT);
        return 0;
    }
    const BOOL bOwnScreen = nProgressMode == 1 && bNested == 0 && pApp != nullptr;
    const BOOL bAdvance = (nProgressMode != 0 || bNested != 0) && pApp != nullptr;
    if (bOwnScreen) {
        YieldAreaLock(1);
        pApp->LoadingProgress(TRUE, SAVEWRITE_TITLE, 0, (LONG)SAVEWRITE_TARGET, FALSE, 0, 0, 0, FALSE, FALSE, 0);
        pApp->m_cProgressBar.m_nActionDone = 0;
        pApp->m_cProgressBar.m_nActionTarget = SAVEWRITE_TARGET;
        pApp->m_cProgressBar.m_bScreenShown = 1;
    }
    // Creatures on their way to another area stand in none: each carries its move as an
    // effect into the master area's file. The master area's writer asks again; each move is
    // handed over once.
    m_timedMoves.ConvertToEffects(m_pMasterArea);
    m_waitingMoves.ConvertToEffects(m_pMasterArea);
    // A host's save holds every player in one pause until each has answered the save's
    // synchronisation; the host's tick ends that wait (CScreenWorld::FinishMultiplayerSave),
    // so the game goes on drawing meanwhile. A launch saves from the party screen before
    // anyone plays and waits in its own way.
    // The players of a multiplayer launch are held in it and answer nothing else: a save
    // synchronisation begun there would time out while they load and remove every one.
    // A single-player game runs in a session of its own too, with nobody else to wait for.
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    CScreenSinglePlayer* pSingle = ScreenOf<CScreenSinglePlayer>();
    CScreenMultiPlayer* pMulti = ScreenOf<CScreenMultiPlayer>();
    const BOOL bSessionSave = pWorld != nullptr && CScreenWorld::IsMultiplayerGame() &&
                              pApp->cNetwork.GetSessionHosting() &&
                              (pSingle == nullptr || pApp->GetActiveEngine() != pSingle) &&
                              (pMulti == nullptr || !pMulti->m_bLaunching);
    if (bAdvance) {
        UpdateProgress(0, TRUE);
        DWORD nTarget = SAVEWRITE_OWN_TARGET + (bSessionSave ? SAVEWRITE_SESSION_TARGET : 0);
        for (CGameArea* pArea : m_apArea)
            if (IsSavedArea(pArea))
                nTarget += SAVEWRITE_AREA_TARGET;
        pApp->m_cProgressBar.AddActionTarget(nTarget);
    }
    auto advance = [&](DWORD nUnits) {
        if (bAdvance)
            UpdateProgress(nUnits, FALSE);
    };
    if (bSessionSave)
        pWorld->PrepareMultiplayerSave();
    // A player who just left must not keep its objects in the saved game.
    if (pApp != nullptr)
        pApp->m_cTarsenMessage.RemoveLeavingPlayers();
    if (bSessionSave)
        pApp->m_cTarsenMessage.SendSyncRequest(CSCREENWORLD_SYNC_SAVE);
    if (pApp != nullptr)
        FetchPeersEffectLists(*this, *pApp);
    CSummonTable::GetInstance().StoreInCreatures();
    if (pApp != nullptr) {
        if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(pApp->GetActiveEngine()))
            pScreen->GetUIManager()->InvalidateRect(nullptr);
        if (pApp->m_pLoadingScreen != nullptr)
            pApp->m_pLoadingScreen->Reset();
    }
    advance(SAVEWRITE_STEP);
    if (bNested)
        advance(SAVEWRITE_STEP);
    m_aSaveWrittenFiles.clear();
    BOOL bOk = WriteSaveWorkingFiles();
    if (bOk)
        bOk = PublishSaveFolder();
    m_aSaveWrittenFiles.clear();
    CDimm& dimm = g_pSarnic->cDimm;
    dimm.DeleteDirectoryFiles(m_sTempSaveDirectory);
    if (pApp != nullptr)
        pApp->m_tlkTable.OpenOverride("temp//default.toh", "temp//default.tot");
    advance(SAVEWRITE_STEP);
    // The areas and stores just written into temp become the game's resources. Only temp
    // changed: listing it again is the whole reload a save needs.
    dimm.m_csLoad.Lock();
    dimm.RelistDirectory(m_sTemporaryDirectory);
    dimm.m_csLoad.Unlock();
    advance(SAVEWRITE_STEP);
    // Both sections in one rewrite of the settings file.
    CProfileBatch options(pApp != nullptr ? pApp->GetIniFileName() : ".\\Velkara2.ini");
    SaveOptions(options);
    if (pApp != nullptr)
        pApp->SaveProgramOptions(options);
    options.Commit();
    m_nLastSaveTime = m_worldTime.m_gameTime;
    // The pictures are asked for only now, so that they land in the folder that holds the save.
    if (bOk && bImages) {
        CCriticalSectionGuard guard(m_csSaveImages);
        m_sSaveImageFolder = GetSaveDir() + m_sSaveGame + "\\";
        m_bSaveScreenshotWanted = 1;
    }
    advance(SAVEWRITE_LAST_STEP);
    if (bOwnScreen)
        CloseOwnProgressScreen();
    if (!bOk) {
        ShowSaveText(CORVGAME_SAVE_FAILED_TEXT);
        return 0;
    }
    LogPrintf("Save \"%s\": written\n", m_sSaveGame.GetString());
    if (!HasSaveSpace()) {
        ShowSaveText(CORVGAME_SAVE_LOW_SPACE_TEXT);
        return 0;
    }
    return 1;
}

BOOL COrvGame::SaveAutomatic(BYTE nProgressMode, BYTE bNested, BYTE bImages)
{
    m_sSaveGame = CORVGAME_AUTO_SAVE;
    m_sLastSaveName = CORVGAME_AUTO_SAVE;
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_sCurrentSaveName = CORVGAME_AUTO_SAVE;
    return SaveGame(nProgressMode, bNested, bImages);
}
