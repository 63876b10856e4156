// The save folder's games: listing, checking and deleting them.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/objects/CGameObjectArray.h"

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/objects/CGameObject.h"

#include <algorithm>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "platform/CFile.h"
#include "platform/Files.h"

namespace {

// Compared as eight raw bytes without the terminator, so the text and the byte count below must
// change together.
constexpr LPCSTR ORVGAME_SAVE_HEADER = "GAMEV2.2";
constexpr int ORVGAME_SAVE_HEADER_BYTES = 8;

} // namespace

// Callers append a folder name directly to the result, so it has to end in a separator.
CString COrvGame::GetSaveDir() const
{
    if (g_pSarnic != nullptr)
        return g_pSarnic->cDimm.ResolvePath(m_sMultiplayerSaveDir);
    return m_sMultiplayerSaveDir;
}

BOOL COrvGame::IsValidSaveGame(const CString& sFolder) const
{
    // Checked before any path is built; FALSE lets the default save's name through, which a
    // player's own save may not use.
    if (!IsSaveNameAllowed(sFolder, FALSE))
        return FALSE;
    const CString sGameFile = GetSaveDir() + sFolder + "\\" + CORVGAME_SAVE_GAME_FILE;
    CFile file;
    if (!file.Open(sGameFile, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    char aHeader[ORVGAME_SAVE_HEADER_BYTES];
    // A file shorter than eight bytes fails here, before the comparison could read unset bytes.
    if (file.Read(aHeader, sizeof(aHeader)) != sizeof(aHeader))
        return FALSE;
    return memcmp(aHeader, ORVGAME_SAVE_HEADER, sizeof(aHeader)) == 0 ? TRUE : FALSE;
}

// Folders that fail IsValidSaveGame are left out, and an unreadable save directory gives an empty
// list. Numbers order correctly only at equal width: "002" sorts before "010", but "10" before
// "2".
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
    // An empty name is refused too; otherwise the path would be the save directory itself.
    if (!IsSaveNameAllowed(sFolder, FALSE))
        return FALSE;
    return DeleteFolderOfFiles(GetSaveDir() + sFolder);
}

// When no member stands in an area the settings keep their earlier value, which is why
// EnterLoadedGame checks for a party first.
void COrvGame::UpdateSettingsArea()
{
    m_asLoadSteps.push_back("UpdateSettingsArea");
    // The first party member that stands in an area names where the party is, for players
    // who join or reload.
    for (int nPlace = 0; nPlace < CORVGAME_MAXCHARACTERS; ++nPlace) {
        const LONG nId = m_aCharacterIds[nPlace];
        CGameObject* pObject = nullptr;
        if (nId == -1 ||
            m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        // Position and area name are copied while the share is held; after FreeShare the object is
        // not touched, and pArea is only compared with null.
        const CGameArea* pArea = pObject->GetArea();
        const POINT pt = pObject->m_pos;
        CString sArea;
        if (pArea != nullptr)
            sArea = pArea->m_resRef.FormatResRef();
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (pArea != nullptr) {
            m_cMultiplayerSettings.SetNamedResRef(sArea, pt);
            return;
        }
    }
}
