// The choice lists of the character screens: AI scripts, custom portraits and custom sound
// sets, found in the game's folders. The folder search matches without regard to case; the
// lists sort by bytes, so upper-case names come first.
#include "Tarsen/game/COrvGame.h"

#include <cstring>

#include "platform/Files.h"

namespace {

constexpr int SAVELISTS_BASE_NAME_MAX = 8;
constexpr int SAVELISTS_SOUND_SET_MAX = 31;
constexpr size_t SAVELISTS_MAX_SCRIPTS = 16383;
constexpr size_t SAVELISTS_MAX_PORTRAITS = 32767;
constexpr size_t SAVELISTS_MAX_SOUND_SETS = 32766;

struct SaveListRule {
    LPCSTR pszPattern;
    BOOL bFolders;       // folders are taken, else files
    BOOL bBaseName;      // the name up to its first point, at most 8 bytes; else the whole name
    BOOL bUpperCase;
    BOOL bUnique;
    size_t nMaxNames;
};

void InsertSorted(std::vector<CString>& asNames, const CString& sName, BOOL bUnique)
{
    auto it = asNames.begin();
    while (it != asNames.end() && strcmp(*it, sName) <= 0) {
        if (bUnique && strcmp(*it, sName) == 0)
            return;
        ++it;
    }
    asNames.insert(it, sName);
}

std::vector<CString> ListFolder(const CString& sFolder, const SaveListRule& rule)
{
    std::vector<CString> asNames;
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(sFolder + rule.pszPattern, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return asNames;
    do {
        CString sName = data.cFileName;
        const BOOL bFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (bFolder != rule.bFolders || sName == "." || sName == "..")
            continue;
        if (rule.bBaseName) {
            const int nPoint = sName.Find('.');
            if (nPoint >= 0)
                sName = sName.Left(nPoint);
            if (sName.GetLength() > SAVELISTS_BASE_NAME_MAX)
                continue;
        } else if (sName.IsEmpty() || sName.GetLength() > SAVELISTS_SOUND_SET_MAX) {
            continue;
        }
        if (rule.bUpperCase)
            sName.MakeUpper();
        InsertSorted(asNames, sName, rule.bUnique);
    } while (asNames.size() < rule.nMaxNames && FindNextFileA(hFind, &data));
    FindClose(hFind);
    return asNames;
}

} // namespace

std::vector<CString> COrvGame::GetScriptFiles() const
{
    return ListFolder(m_sScriptsDir, {"*.*", FALSE, TRUE, TRUE, FALSE, SAVELISTS_MAX_SCRIPTS});
}

std::vector<CString> COrvGame::GetPortraitFiles() const
{
    return ListFolder(m_sPortraitsDir, {"*.BMP", FALSE, TRUE, FALSE, FALSE, SAVELISTS_MAX_PORTRAITS});
}

std::vector<CString> COrvGame::GetSoundSetFolders() const
{
    return ListFolder(m_sSoundsDir, {"*", TRUE, FALSE, TRUE, TRUE, SAVELISTS_MAX_SOUND_SETS});
}
