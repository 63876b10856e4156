// Whether the game may be saved now, the rules a save name and the save volume must meet, and
// the quick save's rotation. Save names come from the keyboard, the talk table and peers, so
// every folder operation checks the name before it builds a path. A folder is replaced only
// once its successor is complete: the successor is built beside it under a name that begins
// with a point, which no save name may, so a leftover is never listed or loaded.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr DWORD SAVE_REFUSED_CLIENT = 17194;
constexpr DWORD SAVE_REFUSED_CONVERSATION = 19253;
constexpr DWORD SAVE_REFUSED_DIALOG_FLAG = 19254;
constexpr DWORD SAVE_REFUSED_BUSY = 19255;
constexpr DWORD SAVE_REFUSED_STORE = 10841;
constexpr DWORD SAVE_REFUSED_CHARACTER_SCREEN = 41397;
constexpr DWORD SAVE_REFUSED_VIEWING_CHARACTERS = 26546;
constexpr DWORD SAVE_CONVERSATION_MODE = 386;
constexpr DWORD SAVE_CONVERSATION_MODE_OWN = 1282;
constexpr LPCSTR SAVE_ROTATE_FOLDER = ".rotate-new";
constexpr LPCSTR SAVE_ROTATE_OLD_FOLDER = ".rotate-old";

BOOL ReadSaveSpace(LPCSTR pszFolder, uint64_t& nFreeSectors, uint64_t& nSectorBytes, uint64_t& nFreeBytes)
{
    if (!GetDiskFreeBlocks(pszFolder, &nFreeSectors, &nSectorBytes))
        return FALSE;
    return GetDiskFreeSpaceExA(pszFolder, &nFreeBytes, nullptr, nullptr);
}

BOOL FolderExists(const CString& sPath)
{
    const DWORD dwAttributes = GetFileAttributesA(sPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL IsActive(CTarsenSarnic* pApp, const void* pScreen)
{
    return pScreen != nullptr && static_cast<const void*>(pApp->GetActiveEngine()) == pScreen;
}

} // namespace

COrvGame::SaveSpaceSource COrvGame::s_pfnSaveSpace = ReadSaveSpace;

BOOL COrvGame::IsSaveNameAllowed(const CString& sName, BOOL bPlayerSave)
{
    const int nLength = sName.GetLength();
    // A leading point covers "." and "..", and keeps the folders a save is built in apart.
    if (nLength == 0 || nLength > CORVGAME_SAVE_NAME_MAX || sName[0] == '.')
        return FALSE;
    for (int i = 0; i < nLength; ++i) {
        const BYTE ch = (BYTE)sName[i];
        if (ch < 0x20 || ch == 0x7F || strchr("\\/:*?\"<>|", ch) != nullptr)
            return FALSE;
    }
    if (bPlayerSave && sName.CompareNoCase(CORVGAME_DEFAULT_SAVE) == 0)
        return FALSE;
    return TRUE;
}

BOOL COrvGame::HasSaveSpace() const
{
    uint64_t nFreeSectors = 0;
    uint64_t nSectorBytes = 0;
    uint64_t nFreeBytes = 0;
    // Before the first save the save directory does not exist yet: the program's folder
    // lies on the same volume.
    const CString sVolume = FolderExists(GetSaveDir()) ? GetSaveDir() : CString(".\\");
    if (s_pfnSaveSpace == nullptr || !s_pfnSaveSpace(sVolume, nFreeSectors, nSectorBytes, nFreeBytes)) {
        LogPrintf("Save: the free space of \"%s\" cannot be read\n", sVolume.GetString());
        return FALSE;
    }
    if (nSectorBytes != 0 && nFreeSectors >= CORVGAME_SAVE_MIN_FREE_SECTORS &&
        nFreeSectors >= CORVGAME_SAVE_MIN_FREE_BYTES / nSectorBytes)
        return TRUE;
    return nFreeBytes >= CORVGAME_SAVE_MIN_FREE_BYTES ? TRUE : FALSE;
}

BYTE COrvGame::CanSaveGame(DWORD& nStrRef, BYTE bRest, BYTE bCountdown)
{
    nStrRef = (DWORD)-1;
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CNetwork* pNetwork = pApp != nullptr ? &pApp->cNetwork : nullptr;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    auto refuse = [&nStrRef](DWORD nText) -> BYTE {
        nStrRef = nText;
        return 0;
    };
    if (!bRest && pNetwork != nullptr && pNetwork->GetSessionOpen() && !pNetwork->GetSessionHosting())
        return refuse(SAVE_REFUSED_CLIENT);
    if (m_nInteractionMode == SAVE_CONVERSATION_MODE || m_nInteractionMode == SAVE_CONVERSATION_MODE_OWN)
        return refuse(SAVE_REFUSED_CONVERSATION);
    if (pWorld != nullptr && pWorld->m_nAfterDialogCountdown > 0 && !bCountdown)
        return refuse(SAVE_REFUSED_CONVERSATION);
    if (m_bDialogRunning)
        return refuse(SAVE_REFUSED_DIALOG_FLAG);
    if (pWorld != nullptr && pWorld->m_bWaitingForSync && pWorld->m_bSaveSyncWaiting)
        return refuse(SAVE_REFUSED_BUSY);
    if (m_bCutscene || (pApp != nullptr && (IsActive(pApp, ScreenOf<CScreenMovies>()) || IsActive(pApp, ScreenOf<CScreenChapter>()))))
        return refuse(SAVE_REFUSED_BUSY);
    if (!bRest && pApp != nullptr && IsActive(pApp, ScreenOf<CScreenStore>()))
        return refuse(SAVE_REFUSED_STORE);
    if (!bRest && pNetwork != nullptr && pNetwork->m_nServiceProvider != 0) {
        if (CountFlaggedPartyMembers() > 0)
            return refuse(SAVE_REFUSED_STORE);
        if (m_cMultiplayerSettings.CountPlayersInCharacterScreen() > 0)
            return refuse(SAVE_REFUSED_CHARACTER_SCREEN);
        if (m_cMultiplayerSettings.CountPlayersViewingCharacters() > 0)
            return refuse(SAVE_REFUSED_VIEWING_CHARACTERS);
    }
    for (CGameArea* pArea : m_apArea) {
        DWORD nText = (DWORD)-1;
        if (pArea != nullptr && !pArea->CanSaveGame(nText))
            return refuse(nText);
    }
    return 1;
}

BOOL COrvGame::RotateQuickSave()
{
    const CString sSaveDir = GetSaveDir();
    const CString sQuick = sSaveDir + CORVGAME_QUICK_SAVE;
    const CString sBackup = sSaveDir + CORVGAME_QUICK_SAVE_BACKUP;
    const CString sNew = sSaveDir + SAVE_ROTATE_FOLDER;
    const CString sOld = sSaveDir + SAVE_ROTATE_OLD_FOLDER;
    m_sSaveGame = CORVGAME_QUICK_SAVE;
    if (g_pSarnic == nullptr)
        return FALSE;
    // Leftovers of an interrupted rotation go first; one that cannot go stops the rotation.
    for (const CString& sLeftover : {sNew, sOld})
        if (FolderExists(sLeftover) && !DeleteFolderOfFiles(sLeftover)) {
            LogPrintf("Quick save: \"%s\" cannot be cleared\n", sLeftover.GetString());
            return FALSE;
        }
    if (!g_pSarnic->cDimm.CopyDirectory(sQuick + "\\", sNew + "\\")) {
        LogPrintf("Quick save: \"%s\" cannot be copied; the backup is kept\n", sQuick.GetString());
        if (FolderExists(sNew))
            DeleteFolderOfFiles(sNew);
        return FALSE;
    }
    const BOOL bHadBackup = FolderExists(sBackup);
    if (bHadBackup && !MoveFileA(sBackup, sOld)) {
        DeleteFolderOfFiles(sNew);
        return FALSE;
    }
    if (!MoveFileA(sNew, sBackup)) {
        if (bHadBackup)
            MoveFileA(sOld, sBackup);
        DeleteFolderOfFiles(sNew);
        return FALSE;
    }
    if (bHadBackup && !DeleteFolderOfFiles(sOld))
        LogPrintf("Quick save: the old backup \"%s\" is left\n", sOld.GetString());
    return TRUE;
}
