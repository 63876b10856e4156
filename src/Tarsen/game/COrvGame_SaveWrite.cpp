// Writing the running game into a save folder. The working folder temp receives the game
// file, the areas, the stores, the world map and the override index; tempsave packs them
// into the save archive; the result is copied into a fresh folder beside the save folder and
// only then swapped in by renames, so a save that fails at any step leaves the previous save
// as it was. Every write is checked. A failed save or a full disk shows its text and keeps
// the game running.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/messages/CMessageDisplayTextRef.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/CScreenSinglePlayer.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace {

constexpr LPCSTR SAVEWRITE_BUILD_PREFIX = ".building-";
constexpr LPCSTR SAVEWRITE_REPLACED_PREFIX = ".replaced-";
constexpr LPCSTR SAVEWRITE_AREA_EXTENSION = ".ARE";
constexpr COLORREF SAVEWRITE_TEXT_COLOR = 0x00D7C8BE;

BOOL IsFolder(const CString& sPath)
{
    const DWORD dwAttributes = GetFileAttributesA(sPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder of ours left by an interrupted save: cleared, or the save cannot use its name.
BOOL ClearLeftover(const CString& sPath)
{
    return !IsFolder(sPath) || DeleteFolderOfFiles(sPath);
}

BOOL IsSavedArea(const CGameArea* pArea)
{
    return pArea != nullptr && (pArea->m_header.m_dwFlags & 0x1) == 0;
}

} // namespace

void COrvGame::ShowSaveText(DWORD nStrRef)
{
    LogPrintf("Save \"%s\": text %u shown\n", m_sSaveGame.GetString(), nStrRef);
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageDisplayTextRef(-1, (LONG)nStrRef, 0, SAVEWRITE_TEXT_COLOR, -1, 0, -1, -1), FALSE);
}

BOOL COrvGame::WriteSaveWorkingFiles()
{
    CDimm& dimm = g_pSarnic->cDimm;
    BOOL bOk = TRUE;
    for (COrvGameServerStore& store : m_aServerStores)
        if (store.pStore != nullptr && !store.pStore->Marshal(m_sTemporaryDirectory)) {
            LogPrintf("Save: the store %s cannot be written\n", store.resRef.FormatResRef().GetString());
            bOk = FALSE;
        }
    BYTE* pGame = nullptr;
    DWORD nGame = 0;
    if (!Marshal(&pGame, &nGame, 0) || pGame == nullptr ||
        !dimm.WriteFileToDirectory(m_sTemporaryDirectory, CORVGAME_SAVE_GAME_FILE, pGame, nGame)) {
        LogPrintf("Save: the game file cannot be written\n");
        bOk = FALSE;
    }
    delete[] pGame;
    for (CGameArea* pArea : m_apArea) {
        if (!IsSavedArea(pArea))
            continue;
        BYTE* pData = nullptr;
        DWORD nData = 0;
        const CString sFile = pArea->m_resRef.FormatResRef() + SAVEWRITE_AREA_EXTENSION;
        if (!pArea->Marshal(&pData, &nData, FALSE) || pData == nullptr ||
            !dimm.WriteFileToDirectory(m_sTemporaryDirectory, sFile, pData, nData)) {
            LogPrintf("Save: the area %s cannot be written\n", sFile.GetString());
            bOk = FALSE;
        } else {
            // The image in the temporary folder is now the area's: an unload soon after,
            // with nothing changed, need not write it again.
            pArea->m_nUnloadMarkTime = m_worldTime.m_gameTime;
            pArea->m_bChangedSinceMark = FALSE;
        }
        delete[] pData;
    }
    // A game set up without a world map has none to keep.
    if (m_aWorldMaps[0].GetResRef().IsValid() && !m_aWorldMaps[0].Marshal(m_sTemporaryDirectory)) {
        LogPrintf("Save: the world map cannot be written\n");
        bOk = FALSE;
    }
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_tlkTable.SaveOverride();
    return bOk;
}

BOOL COrvGame::PublishSaveFolder()
{
    CDimm& dimm = g_pSarnic->cDimm;
    const CString sSaveDir = GetSaveDir();
    const CString sFinal = sSaveDir + m_sSaveGame;
    const CString sBuild = sSaveDir + SAVEWRITE_BUILD_PREFIX + m_sSaveGame;
    const CString sReplaced = sSaveDir + SAVEWRITE_REPLACED_PREFIX + m_sSaveGame;
    if (!ClearLeftover(sBuild) || !ClearLeftover(sReplaced))
        return FALSE;
    BOOL bOk = dimm.DeleteDirectoryFiles(m_sTempSaveDirectory) && dimm.CopyDirectory(m_sTemporaryDirectory, m_sTempSaveDirectory) &&
               dimm.WriteSaveArchive(m_sTempSaveDirectory) && dimm.CopyDirectory(m_sTempSaveDirectory, sBuild + "\\");
    // The old save steps aside only now, and comes back when the new one cannot take its place.
    const BOOL bHadOld = bOk && IsFolder(sFinal);
    if (bHadOld && !MoveFileA(sFinal, sReplaced))
        bOk = FALSE;
    if (bOk && !MoveFileA(sBuild, sFinal)) {
        if (bHadOld)
            MoveFileA(sReplaced, sFinal);
        bOk = FALSE;
    }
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
    if (!HasSaveSpace()) {
        ShowSaveText(CORVGAME_SAVE_NO_SPACE_TEXT);
        return 0;
    }
    // A host's save holds every player in one pause until each has answered the save's
    // synchronisation; the host's tick ends that wait (CScreenWorld::FinishMultiplayerSave),
    // so the game goes on drawing meanwhile. A launch saves from the party screen before
    // anyone plays and waits in its own way.
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenWorld* pWorld = pApp != nullptr ? pApp->m_pScreenWorld : nullptr;
    const BOOL bSessionSave = pWorld != nullptr && pApp->cNetwork.GetSessionOpen() &&
                              pApp->cNetwork.GetSessionHosting() &&
                              (pApp->m_pScreenSinglePlayer == nullptr ||
                               pApp->GetActiveEngine() != pApp->m_pScreenSinglePlayer);
    if (bSessionSave)
        pWorld->PrepareMultiplayerSave();
    // A player who just left must not keep its objects in the saved game.
    if (pApp != nullptr)
        pApp->m_cTarsenMessage.RemoveLeavingPlayers();
    if (bSessionSave)
        pApp->m_cTarsenMessage.SendSyncRequest(CSCREENWORLD_SYNC_SAVE);
    // FIXME: the loading screen's bar, the deferred area moves, the summons' effect lists and
    // the key-table reload are not part of the save yet.
    // The capture itself is the caller's request, served where the screen is drawn.
    if (bImages)
        m_bSaveScreenshotWanted = 1;
    m_nHoldsDuringSave = m_cObjectArray.CountHolds();
    BOOL bOk = WriteSaveWorkingFiles();
    if (bOk)
        bOk = PublishSaveFolder();
    g_pSarnic->cDimm.DeleteDirectoryFiles(m_sTempSaveDirectory);
    SaveOptions();
    m_nLastSaveTime = m_worldTime.m_gameTime;
    (void)nProgressMode;
    (void)bNested;
    if (!bOk) {
        ShowSaveText(CORVGAME_SAVE_FAILED_TEXT);
        return 0;
    }
    m_asSavesMade.push_back(m_sSaveGame);
    if (!HasSaveSpace()) {
        ShowSaveText(CORVGAME_SAVE_LOW_SPACE_TEXT);
        return 0;
    }
    return 1;
}
