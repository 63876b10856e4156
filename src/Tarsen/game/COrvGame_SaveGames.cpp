// The save folder's games: listing, checking and deleting them, and the steps of a load.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenLoad.h"
#include "platform/CFile.h"
#include "platform/Files.h"

namespace {

constexpr LPCSTR ORVGAME_SAVE_FILE = "VELKARA2.GAM";
constexpr LPCSTR ORVGAME_SAVE_HEADER = "GAMEV2.2";
constexpr int ORVGAME_SAVE_HEADER_BYTES = 8;

// A folder name the save folder can hold: no separators, no alias, not "." or "..".
BOOL IsPlainSaveFolderName(const CString& sFolder)
{
    if (sFolder.IsEmpty() || sFolder == "." || sFolder == "..")
        return FALSE;
    return sFolder.FindOneOf("\\/:") < 0 ? TRUE : FALSE;
}

} // namespace

CString COrvGame::GetSaveDir() const
{
    if (g_pSarnic != nullptr)
        return g_pSarnic->cDimm.ResolvePath(m_sMultiplayerSaveDir);
    return m_sMultiplayerSaveDir;
}

BOOL COrvGame::IsValidSaveGame(const CString& sFolder) const
{
    if (!IsPlainSaveFolderName(sFolder))
        return FALSE;
    CFile file;
    if (!file.Open(GetSaveDir() + sFolder + "\\" + ORVGAME_SAVE_FILE, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    char aHeader[ORVGAME_SAVE_HEADER_BYTES];
    if (file.Read(aHeader, sizeof(aHeader)) != sizeof(aHeader))
        return FALSE;
    return memcmp(aHeader, ORVGAME_SAVE_HEADER, sizeof(aHeader)) == 0 ? TRUE : FALSE;
}

std::vector<CString> COrvGame::GetSaveGameList() const
{
    std::vector<CString> asFolders;
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(GetSaveDir() + "*.*", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return asFolders;
    do {
        CString sName = data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || sName == "." || sName == "..")
            continue;
        if (IsValidSaveGame(sName))
            asFolders.push_back(sName);
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    // Byte order: the leading numbers of the folder names order the saves.
    std::stable_sort(asFolders.begin(), asFolders.end(),
                     [](const CString& a, const CString& b) { return strcmp(a, b) < 0; });
    return asFolders;
}

BOOL COrvGame::DeleteSaveGame(const CString& sFolder)
{
    if (!IsPlainSaveFolderName(sFolder))
        return FALSE;
    return DeleteFolderOfFiles(GetSaveDir() + sFolder);
}

void COrvGame::LoadGame(BOOL bProgressBar, BOOL bFlag)
{
    CString sStep = "LoadGame " + m_sSaveGameName;
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenLoad != nullptr)
        sStep += g_pTarsenSarnic->m_pScreenLoad->IsLoading() ? " loading" : "";
    CString sController;
    sController.Format(" controller %d", m_cMultiplayerSettings.GetCharacterControlledByPlayer(0));
    m_asLoadSteps.push_back(sStep + sController);
    m_sLastSaveName = m_sSaveGameName;
    // The game kept by DestroyGame for this save is the loaded game.
    if (m_bKeptForReload && m_sSavedInMemory == m_sSaveGameName)
        m_bGameRunning = 1;
    m_bKeptForReload = 0;
}

void COrvGame::UpdateSettingsArea()
{
    m_asLoadSteps.push_back("UpdateSettingsArea");
}
