// Where archives lie: under the hard-disc alias, in the archive cache, or on one of the
// disc volumes cd0: to cd3:. A volume is present when its alias leads to a folder; the
// working directory is never changed to find out.
#include "CDimm.h"

#include "CAliasList.h"
#include "Files.h"

namespace {

bool FileExists(const CString& sPath)
{
    DWORD dwAttributes = GetFileAttributesA(sPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The archive's compressed copy: the three letters after the last dot become c, b, f.
CString CompressedName(const CString& sName)
{
    int nDot = sName.ReverseFind('.');
    if (nDot < 0 || nDot + 4 > sName.GetLength())
        return sName;
    CString sCopy = sName;
    sCopy.SetAt(nDot + 1, 'c');
    sCopy.SetAt(nDot + 2, 'b');
    sCopy.SetAt(nDot + 3, 'f');
    return sCopy;
}

CString JoinPath(const CString& sDrive, const CString& sName)
{
    bool bSeparated = (!sName.IsEmpty() && sName[0] == '\\') ||
                      (!sDrive.IsEmpty() && sDrive[sDrive.GetLength() - 1] == '\\');
    return bSeparated ? sDrive + sName : sDrive + "\\" + sName;
}

} // namespace

BOOL CDimm::CheckDiscs(WORD nFlags)
{
    for (int i = 0; i < 4; ++i) {
        WORD wBit = (WORD)(DIMM_LOCATION_CD0 << i);
        if ((nFlags & wBit) == 0)
            continue;
        CString sAlias;
        sAlias.Format("cd%01d:\\", i);
        CString sResolved;
        // The volume counts as present when its alias leads to a folder; the working
        // directory is never changed to test it.
        bool bPresent = false;
        if (m_pAliases != nullptr && m_pAliases->ResolveFileName(sAlias, sResolved)) {
            DWORD dwAttributes = GetFileAttributesA(sResolved);
            bPresent = dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        }
        if (bPresent)
            m_wDiscsPresent |= wBit;
        else
            m_wDiscsPresent &= (WORD)~wBit;
    }
    return TRUE;
}

BOOL CDimm::GetArchivePath(int nIndex, CString& sPath, WORD& nFound, BOOL /*bPromptScreen*/)
{
    nFound = 0;
    CDimmArchive* pArchive = GetArchiveEntry(nIndex);
    if (!m_cKeyTable.m_bLoaded || pArchive == nullptr)
        return FALSE;
    CString sName = pArchive->sName;
    WORD nFlags = pArchive->nFlags;

    CString sDrive;
    if ((nFlags & DIMM_LOCATION_HD0) && FileExists(ResolvePath(JoinPath("hd0:", sName)))) {
        sDrive = "hd0:";
        nFound = DIMM_LOCATION_HD0;
    } else if ((nFlags & DIMM_LOCATION_CACHED) && FindInDirectoryList(sName, sDrive)) {
        nFound = DIMM_LOCATION_CACHED;
    } else {
        CheckDiscs(nFlags);
        for (int i = 0; i < 4 && nFound == 0; ++i) {
            WORD wBit = (WORD)(DIMM_LOCATION_CD0 << i);
            if ((nFlags & wBit) == 0 || (m_wDiscsPresent & wBit) == 0)
                continue;
            CString sDisc;
            sDisc.Format("cd%d:", i);
            if (FileExists(ResolvePath(JoinPath(sDisc, sName)))) {
                sDrive = sDisc;
                nFound = wBit;
            } else if (FileExists(ResolvePath(JoinPath(sDisc, CompressedName(sName))))) {
                sDrive = sDisc;
                sName = CompressedName(sName);
                nFound = wBit;
            }
        }
    }
    if (nFound == 0)
        return FALSE;
    sPath = JoinPath(sDrive, sName);
    return TRUE;
}
