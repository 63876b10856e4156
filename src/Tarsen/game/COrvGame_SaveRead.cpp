// Reading a save folder back into the game. The folder is outside data: before the running
// game or temp changes, a first pass takes the folder apart in tempsave (names, links,
// sub-folders, sizes, the archive, the game image's layout) and builds nothing. Only a folder
// that passes replaces the game; a failure later still ends in a message and FALSE for the
// caller, never in an exit. The message names the save and what is wrong with it.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/projectiles/VelkaraCProjectileFireWall.h"
#include "Tarsen/projectiles/VelkaraCProjectileMoonWall.h"
#include "Tarsen/screens/CGameSlot.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Threads.h"
#include "sarnic/core/SnSettings.h"

namespace {

constexpr DWORD SAVEREAD_TARGET = 8000000;
constexpr DWORD SAVEREAD_OWN_TARGET = 625000;
constexpr DWORD SAVEREAD_STEP = 312500;
constexpr DWORD SAVEREAD_TITLE = 9888;
constexpr DWORD SAVEREAD_FIRST_FRAME_MS = 25;
constexpr int SAVEREAD_SONG_TAKEOVER = 3;   // after a fade out
constexpr uint64_t SAVEREAD_FILE_MAX = 64u << 20; // bytes of one file of a save folder
constexpr int SAVEREAD_FILES_MAX = 64;
constexpr LPCSTR SAVEREAD_WORLD_MAP = "WORLDMAP";
constexpr LPCSTR SAVEREAD_WORLD_MAP_FILE = "WORLDMAP.WMP";
constexpr LPCSTR SAVEREAD_COPY_FAILED = "its files couldn't be copied into the Temp directory";
constexpr LPCSTR SAVEREAD_UNPACK_FAILED = "it couldn't be uncompressed into the Temp directory";
constexpr LPCSTR SAVEREAD_MAP_REFUSED = "its world map is damaged";
constexpr LPCSTR SAVEREAD_GAME_REFUSED = "its game file is damaged";
constexpr LPCSTR SAVEREAD_NO_PARTY = "it holds no party";
constexpr LPCSTR SAVEREAD_NO_AREA = "its party stands in no area that loads";
constexpr LPCSTR SAVEREAD_IMAGES[] = {"VELKARA2.BMP", "PORTRT0.BMP", "PORTRT1.BMP", "PORTRT2.BMP",
                                      "PORTRT3.BMP",  "PORTRT4.BMP", "PORTRT5.BMP"};

// The whole file, when it is a plain file no larger than the ceiling.
BOOL ReadBoundedFile(const CString& sPath, std::vector<BYTE>& aData)
{
    CFile file;
    if (!file.Open(sPath, CFile::modeRead | CFile::typeBinary) || file.GetLength() > SAVEREAD_FILE_MAX)
        return FALSE;
    aData.resize((size_t)file.GetLength());
    return aData.empty() || file.Read(aData.data(), (UINT)aData.size()) == aData.size();
}

// Only plain files of bounded size, with names that stay in the folder, and no more of them
// than a save writes.
BOOL CheckFolderEntries(const CString& sFolder, CString& sReason)
{
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(sFolder + "*.*", &data);
    if (hFind == INVALID_HANDLE_VALUE) {
        sReason = "the folder lists nothing";
        return FALSE;
    }
    int nFiles = 0;
    BOOL bOk = TRUE;
    do {
        const CString sName = data.cFileName;
        if (sName == "." || sName == "..")
            continue;
        const DWORD dwAttributes = GetFileAttributesA(sFolder + sName);
        const uint64_t nSize = ((uint64_t)data.nFileSizeHigh << 32) | data.nFileSizeLow;
        if (!CDimm::IsPlainFileName(sName) || dwAttributes == INVALID_FILE_ATTRIBUTES ||
            (dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
            sReason = "\"" + sName + "\" is not a plain file";
            bOk = FALSE;
        } else if (nSize > SAVEREAD_FILE_MAX) {
            sReason = "\"" + sName + "\" is too large";
            bOk = FALSE;
        } else if (++nFiles > SAVEREAD_FILES_MAX) {
            sReason = "too many files";
            bOk = FALSE;
        }
    } while (bOk && FindNextFileA(hFind, &data));
    FindClose(hFind);
    return bOk;
}

// The player chose the save by the name the list shows: the box names it and its folder,
// and says what is wrong with it, a line each, since the box does not wrap its text.
void ShowLoadFailure(const CString& sFolder, const CString& sReason)
{
    const CString sText = "The saved game \"" + CGameSlot::GetDisplayName(sFolder) + "\" (folder \"" + sFolder +
                          "\") cannot be loaded:\n" + sReason + ".\nChoose another saved game.";
    MessageBoxA(nullptr, sText, "VKR2", MB_OK | MB_ICONEXCLAMATION);
}

// FNV-1a: short enough for a log line, and equal images give equal digests.
DWORD LoadedImageDigest(const BYTE* pData, DWORD nSize)
{
    DWORD nHash = 2166136261u;
    for (DWORD i = 0; i < nSize; ++i)
        nHash = (nHash ^ pData[i]) * 16777619u;
    return nHash;
}

} // namespace

BOOL COrvGame::CheckSaveFolder(const CString& sName, CString& sReason, const CString& sWorkFolder)
{
    const CString sWork = sWorkFolder.IsEmpty() ? m_sTempSaveDirectory : sWorkFolder;
    if (!IsSaveNameAllowed(sName, FALSE) || g_pSarnic == nullptr) {
        sReason = "the name is refused";
        return FALSE;
    }
    const CString sFolder = GetSaveDir() + sName + "\\";
    const DWORD dwAttributes = GetFileAttributesA(GetSaveDir() + sName);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        sReason = "no plain folder of that name";
        return FALSE;
    }
    if (!CheckFolderEntries(sFolder, sReason))
        return FALSE;
    CDimm& dimm = g_pSarnic->cDimm;
    std::vector<BYTE> aGame;
    BOOL bOk = dimm.DeleteDirectoryFiles(sWork) && dimm.CopyDirectory(sFolder, sWork);
    if (!bOk)
        sReason = "the folder cannot be copied";
    if (bOk && !dimm.ReadSaveArchive(sWork, sName)) {
        sReason = "its save archive is damaged";
        bOk = FALSE;
    }
    if (bOk && !ReadBoundedFile(sWork + CORVGAME_SAVE_GAME_FILE, aGame)) {
        sReason = "its game file " + CString(CORVGAME_SAVE_GAME_FILE) + " cannot be read";
        bOk = FALSE;
    }
    CString sImageReason;
    if (bOk && !CheckGameImage(aGame.data(), (DWORD)aGame.size(), sImageReason)) {
        sReason = "its game file " + CString(CORVGAME_SAVE_GAME_FILE) + " is damaged (" + sImageReason + ")";
        bOk = FALSE;
    }
    dimm.DeleteDirectoryFiles(sWork);
    return bOk;
}

BOOL COrvGame::EnterLoadedGame()
{
    // Without a party the area named for the session would be the one an earlier game left.
    const BOOL bParty = std::any_of(std::begin(m_aCharacterIds), std::end(m_aCharacterIds),
                                    [](LONG nId) { return nId != -1; });
    if (bParty) {
        UpdateSettingsArea();
        if (EnterStartArea(FALSE))
            return TRUE;
    }
    const LPCSTR pszFailure = bParty ? SAVEREAD_NO_AREA : SAVEREAD_NO_PARTY;
    LogPrintf("Load \"%s\": %s\n", m_sSaveGame.GetString(), pszFailure);
    ShowLoadFailure(m_sSaveGame, pszFailure);
    m_aWorldMaps[0].Clear();
    DestroyGame(0, 1);
    return FALSE;
}

BOOL COrvGame::LoadGame(BYTE nProgressMode, BYTE bNested)
{
    CString sStep = "LoadGame " + m_sSaveGame;
    if (ScreenOf<CScreenLoad>() != nullptr)
        sStep += ScreenOf<CScreenLoad>()->IsLoading() ? " loading" : "";
    CString sController;
    sController.Format(" controller %d", m_cMultiplayerSettings.GetCharacterControlledByPlayer(0));
    m_asLoadSteps.push_back(sStep + sController);
    m_sLastSaveName = m_sSaveGame;
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CString sReason;
    if (pApp == nullptr || !CheckSaveFolder(m_sSaveGame, sReason)) {
        LogPrintf("Load \"%s\": refused, %s\n", m_sSaveGame.GetString(), sReason.GetString());
        ShowLoadFailure(m_sSaveGame, sReason);
        return FALSE;
    }
    // Whatever screen asks for the load, the game it leaves goes first, areas, objects,
    // scripts and timers, so that nothing of it lives on in the loaded one.
    if (m_bGameRunning)
        DestroyGame(0, 0);
    const BOOL bAdvance = nProgressMode != 0 || bNested != 0;
    const BOOL bOwnScreen = nProgressMode == 1 && bNested == 0;
    pApp->m_tlkTable.CloseOverride();
    CSummonTable::GetInstance().Clear();
    // The walls of the game left behind are gone with its areas: a loaded game may cast new ones.
    VelkaraCProjectileMoonWall::s_nLiveWalls = 0;
    VelkaraCProjectileFireWall::s_nLiveWalls = 0;
    // No player is in a character screen of the game that is read.
    m_cMultiplayerSettings.ClearPlayersInCharacterScreen();
    if (bOwnScreen) {
        YieldAreaLock(1);
        pApp->LoadingProgress(TRUE, SAVEREAD_TITLE, 0, (LONG)SAVEREAD_TARGET, FALSE, 0, 0, 0, FALSE, FALSE, 0);
        pApp->m_cProgressBar.m_nActionDone = 0;
        pApp->m_cProgressBar.m_nActionTarget = SAVEREAD_TARGET;
        pApp->m_cProgressBar.m_bScreenShown = 1;
    }
    pApp->RequestDraw();
    Sleep(SAVEREAD_FIRST_FRAME_MS);
    if (bAdvance)
        pApp->m_cProgressBar.AddActionTarget(SAVEREAD_OWN_TARGET);
    auto advance = [&] {
        if (bAdvance)
            UpdateProgress(SAVEREAD_STEP, FALSE);
    };
    m_bInLoadingGame = 1;
    const HANDLE hMusic = pApp->m_hSoundThread;
    const int nMusicPriority = hMusic != nullptr ? GetThreadPriority(hMusic) : 0;
    const BOOL bRaised = RaiseMusicWhileLoading(hMusic);

    InitGame();
    advance();
    m_bNewGame = 0;
    CDimm& dimm = pApp->cDimm;
    const CString sFolder = GetSaveFolder();
    LPCSTR pszFailure = nullptr;
    if (!dimm.CopyDirectory(sFolder, m_sTemporaryDirectory))
        pszFailure = SAVEREAD_COPY_FAILED;
    else if (!dimm.ReadSaveArchive(m_sTemporaryDirectory, m_sSaveGame))
        pszFailure = SAVEREAD_UNPACK_FAILED;
    advance();
    // The images belong to the save folder only: they must not become resources.
    for (LPCSTR pszImage : SAVEREAD_IMAGES) {
        const CString sImage = m_sTemporaryDirectory + pszImage;
        if (GetFileAttributesA(sImage) != INVALID_FILE_ATTRIBUTES && !DeleteFileA(sImage))
            LogPrintf("Load: \"%s\" cannot be deleted from temp\n", sImage.GetString());
    }
    for (const CString* pDirectory : {&m_sScriptsDir, &m_sSoundsDir, &m_sPortraitsDir, &m_sCharactersDir,
                                      &m_sTemporaryDirectory})
        dimm.AddToDirectoryList(*pDirectory, TRUE);
    dimm.m_csLoad.Lock();
    dimm.ReloadKeyTable();
    dimm.m_csLoad.Unlock();
    pApp->m_tlkTable.OpenOverride("temp/default.toh", "temp/default.tot");

    // Both files are read from temp itself: they are the ones just unpacked and checked.
    std::vector<BYTE> aMap;
    std::vector<BYTE> aGame;
    BOOL bOk = pszFailure == nullptr;
    // A game saved without a world map (one set up without it) comes back without one.
    const BOOL bHasMap = GetFileAttributesA(m_sTemporaryDirectory + SAVEREAD_WORLD_MAP_FILE) != INVALID_FILE_ATTRIBUTES;
    if (bOk && bHasMap && (!ReadBoundedFile(m_sTemporaryDirectory + SAVEREAD_WORLD_MAP_FILE, aMap) ||
                !m_aWorldMaps[0].Unmarshal(aMap.data(), (DWORD)aMap.size(), CResRef(SAVEREAD_WORLD_MAP)))) {
        LogPrintf("Load \"%s\": the world map is refused\n", m_sSaveGame.GetString());
        pszFailure = SAVEREAD_MAP_REFUSED;
        bOk = FALSE;
    }
    if (bOk && (!ReadBoundedFile(m_sTemporaryDirectory + CORVGAME_SAVE_GAME_FILE, aGame) ||
                !Unmarshal(aGame.data(), (DWORD)aGame.size(), bAdvance ? 1 : 0))) {
        LogPrintf("Load \"%s\": the game file is refused\n", m_sSaveGame.GetString());
        pszFailure = SAVEREAD_GAME_REFUSED;
        bOk = FALSE;
    }
    // The old game's song ends with the load; StopMusic(1) stops at once, so no wait is needed
    // between the two.
    pApp->cSoundMixer.StartSong(-1, SAVEREAD_SONG_TAKEOVER);
    pApp->cSoundMixer.StopMusic(TRUE);
    m_bPlayerJoined = 0;
    if (bOk && pApp->cNetwork.GetSessionOpen() && pApp->cNetwork.GetSessionHosting())
        m_cRemoteObjectArray.ChangeControlOnLoadGame();
    m_bInLoadingGame = 0;
    if (bRaised)
        SetThreadPriority(hMusic, nMusicPriority);
    m_nLastSaveTime = m_worldTime.m_gameTime;
    if (bOwnScreen)
        CloseOwnProgressScreen();
    if (!bOk) {
        LogPrintf("Load \"%s\": %s\n", m_sSaveGame.GetString(), pszFailure);
        ShowLoadFailure(m_sSaveGame, pszFailure);
        m_aWorldMaps[0].Clear();
        DestroyGame(0, 1);
        return FALSE;
    }
    // The loaded game's own image, digested: a run can tell it from the saved file's.
    BYTE* pImage = nullptr;
    DWORD nImage = 0;
    const BOOL bImage = Marshal(&pImage, &nImage, FALSE) && pImage != nullptr;
    const DWORD nDigest = bImage ? LoadedImageDigest(pImage, nImage) : 0;
    delete[] pImage;
    SelectAll(0);
    m_cButtonArray.RefreshState();
    LogPrintf("Game loaded from \"%s\": image of %u bytes, digest %08x\n", m_sSaveGame.GetString(),
              (unsigned)nImage, (unsigned)nDigest);
    return TRUE;
}
