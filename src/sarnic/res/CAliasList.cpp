/*
 * Replaces the alias at the front of a path with one of the folders it stands for, and deletes the
 * entries it took in. Entries are tried in the order they were added, so where names overlap the
 * earlier one decides. Dot-relative folders are made absolute at each look-up, so a changed
 * working directory counts from the next call.
 */
#include "sarnic/res/CAliasList.h"

#include "sarnic/res/CAliasEntry.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// ".\x" becomes the game-data folder followed by "\x".
CString MakeAbsolute(const CString& sRelative)
{
    char szFolder[4096];
    DWORD n = GetCurrentDirectoryA(sizeof(szFolder), szFolder);
    CString sFolder = (n > 0 && n < sizeof(szFolder)) ? CString(szFolder) : CString(".");
    char chLast = sFolder.IsEmpty() ? '\0' : sFolder[sFolder.GetLength() - 1];
    // A root such as "C:\" already ends in a separator, so both characters of ".\" are dropped.
    // "C:\game" keeps the path's own backslash: ".\data" becomes "C:\game\data".
    if (chLast == '\\' || chLast == '/')
        return sFolder + sRelative.Mid(2);
    return sFolder + sRelative.Mid(1);
}

bool IsDotRelative(const CString& s)
{
    // A leading ".." is left out because MakeAbsolute strips one dot and would turn it into a
    // different path.
    return s.GetLength() > 0 && s[0] == '.' && !(s.GetLength() > 1 && s[1] == '.');
}

bool StartsWithNoCase(const CString& sText, const CString& sPrefix)
{
    return sText.GetLength() >= sPrefix.GetLength() && sText.Left(sPrefix.GetLength()).CompareNoCase(sPrefix) == 0;
}

} // namespace

CAliasList::~CAliasList()
{
    RemoveAll();
}

BOOL CAliasList::AddAlias(CAliasEntry* pEntry)
{
    if (pEntry == nullptr || !pEntry->IsValid())
        return FALSE;
    m_aEntries.push_back(pEntry);
    return TRUE;
}

void CAliasList::RemoveAll()
{
    for (CAliasEntry* pEntry : m_aEntries)
        delete pEntry;
    m_aEntries.clear();
}

BOOL CAliasList::ResolveFileName(const CString& sPath, CString& sResolved) const
{
    for (const CAliasEntry* pEntry : m_aEntries) {
        if (!StartsWithNoCase(sPath, pEntry->GetName()))
            continue;
        CString sRest = sPath.Mid(pEntry->GetName().GetLength());
        const std::vector<CString>& aDirectories = pEntry->GetDirectories();
        for (size_t i = 0; i < aDirectories.size(); ++i) {
            CString sDirectory = IsDotRelative(aDirectories[i]) ? MakeAbsolute(aDirectories[i]) : aDirectories[i];
            sResolved = sDirectory + sRest;
            // Not testing the last folder gives a path even to a file that does not exist yet.
            if (i + 1 == aDirectories.size())
                return TRUE;
            if (GetFileAttributesA(sResolved) != INVALID_FILE_ATTRIBUTES)
                return TRUE;
            WIN32_FIND_DATAA data;
            HANDLE hFind = FindFirstFileA(sResolved + "*.*", &data);
            if (hFind != INVALID_HANDLE_VALUE) {
                FindClose(hFind);
                return TRUE;
            }
        }
    }
    if (IsDotRelative(sPath)) {
        sResolved = MakeAbsolute(sPath);
        return TRUE;
    }
    return FALSE;
}
