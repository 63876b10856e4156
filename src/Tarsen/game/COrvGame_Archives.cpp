// The archive cache as area loading sees it: the copies in the cache rechecked at every
// game reset, and the archives an area needs expanded before it is read. In a session an
// area's AREALINK row names the archives of the areas next to it (column 0 their count,
// columns 1..n their names), so that a move between them does not wait for an expansion.
// The protected list names every one of them: the cache never evicts them while the area
// is read, however long the row.
#include "Tarsen/game/COrvGame.h"

#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/res/CResFile.h"
#include "sarnic/res/CResTile.h"

namespace {

constexpr DWORD ARCHIVES_TILESET_NAME_AT = 8; // the area file's tile-set name, 8 characters

// The resource manager when its cache can expand archives; null otherwise.
CDimm* ArchivesDimm()
{
    if (g_pTarsenSarnic == nullptr)
        return nullptr;
    CDimm& dimm = g_pSarnic->cDimm;
    return dimm.m_pResCache != nullptr && dimm.m_pResCache->CacheInitialized() ? &dimm : nullptr;
}

// The last four characters are ".BIF" without regard to case. The name is walked from its
// start so that the trail byte of a double-byte character is never taken for a letter.
BOOL HasArchiveExtension(const CString& sName)
{
    const int nLength = sName.GetLength();
    const BOOL bDoubleByte = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleByte != 0;
    std::string sUpper;
    for (int i = 0; i < nLength; ++i) {
        const BYTE c = (BYTE)sName[i];
        if (bDoubleByte && IsDBCSLeadByte(c) && i + 1 < nLength) {
            sUpper += (char)c;
            sUpper += (char)sName[++i];
            sUpper[sUpper.size() - 1] = '\0'; // a trail byte matches no letter of the extension
            continue;
        }
        sUpper += (char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return sUpper.size() > 4 && sUpper.compare(sUpper.size() - 4, 4, ".BIF") == 0;
}

BOOL ArchivesSessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

} // namespace

void COrvGame::ValidateCachedArchives()
{
    CDimm* pDimm = ArchivesDimm();
    if (pDimm == nullptr)
        return;
    CString sFolder;
    if (!g_pTarsenSarnic->m_lAliases.ResolveFileName("hd0:\\data\\", sFolder))
        sFolder = "hd0:\\data\\";
    if (sFolder.Right(1) != "\\" && sFolder.Right(1) != "/")
        sFolder += "\\";
    WIN32_FIND_DATAA find;
    HANDLE hFind = FindFirstFileA(sFolder + "*.*", &find);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        CString sName = find.cFileName;
        sName = sName.Mid(sName.ReverseFind('\\') + 1);
        if (sName.GetLength() <= 4)
            continue;
        if (!HasArchiveExtension(sName))
            continue;
        const LONG nLocator = pDimm->GetArchiveIndex(sName.Left(sName.GetLength() - 4));
        if (nLocator != -1)
            pDimm->m_pResCache->ValidateArchive((DWORD)nLocator);
    } while (FindNextFileA(hFind, &find));
    FindClose(hFind);
}

CResFile* COrvGame::FindAreaArchive(const CResRef& area)
{
    CDimm* pDimm = ArchivesDimm();
    if (pDimm == nullptr || area.IsEmpty())
        return nullptr;
    CRes* pRes = pDimm->GetResObject(area, TARSEN_RESTYPE_ARE, FALSE);
    if (pRes == nullptr)
        return nullptr;
    CResRef tileSet;
    const BYTE* pData = (const BYTE*)pDimm->Demand(pRes);
    // The name lies inside the header: a file too short to hold it names no tile set.
    if (pData != nullptr) {
        const DWORD nSize = pRes->GetValidSize();
        if (nSize >= ARCHIVES_TILESET_NAME_AT + 8)
            tileSet = CResRef(pData + ARCHIVES_TILESET_NAME_AT);
        pDimm->Release(pRes);
    }
    pDimm->ReleaseResObject(pRes);
    if (tileSet.IsEmpty())
        return nullptr;
    const DWORD nLocator = pDimm->GetResLocator(tileSet, CRESTILE_TYPE);
    return nLocator != 0xFFFFFFFF ? pDimm->GetArchive(nLocator) : nullptr;
}

std::vector<CResFile*> COrvGame::GetLinkedArchives(CResFile* pOwn, BOOL& bUnknown)
{
    bUnknown = FALSE;
    std::vector<CResFile*> aArchives{pOwn};
    CString sBase;
    if (!ArchivesSessionOpen() || !pOwn->GetBaseName(sBase))
        return aArchives;
    const C2daTable& links = m_cRuleTables.GetTable(CRuleTables::TABLE_AREALINK);
    const int nRow = links.FindRowIndex(sBase);
    const LONG nLinked = nRow >= 0 ? links.GetInt(0, nRow) : 0;
    CDimm* pDimm = ArchivesDimm();
    for (LONG i = 1; i <= nLinked && i < links.GetWidth(); ++i) {
        const LONG nLocator = pDimm->GetArchiveIndex(links.GetAt((int)i, nRow));
        CResFile* pArchive = nLocator != -1 ? pDimm->GetArchive((DWORD)nLocator) : nullptr;
        if (pArchive == nullptr) {
            bUnknown = TRUE;
            break;
        }
        aArchives.push_back(pArchive);
    }
    return aArchives;
}

DWORD COrvGame::GetAreaArchiveSize(const CResRef& area)
{
    CResFile* pOwn = FindAreaArchive(area);
    if (pOwn == nullptr)
        return 0;
    BOOL bUnknown = FALSE;
    DWORD nSum = 0;
    for (CResFile* pArchive : GetLinkedArchives(pOwn, bUnknown))
        nSum += pArchive->GetExpansionSize();
    return nSum;
}

BYTE COrvGame::ExpandAreaArchives(const CResRef& area)
{
    CString sArea;
    area.GetResRefStr(sArea);
    g_asCacheKeepNames.assign(1, sArea);
    CResFile* pOwn = FindAreaArchive(area);
    if (pOwn == nullptr)
        return 0;
    BOOL bUnknown = FALSE;
    const std::vector<CResFile*> aArchives = GetLinkedArchives(pOwn, bUnknown);
    // Those already in the cache are touched first, so that expanding the others cannot
    // evict them.
    for (CResFile* pArchive : aArchives)
        if (pArchive->GetExpansionSize() == 0)
            pArchive->ExpandToCache();
    if (bUnknown)
        return 0;
    for (CResFile* pArchive : aArchives) {
        CString sBase;
        if (pArchive->GetBaseName(sBase))
            g_asCacheKeepNames.push_back(sBase);
        if (pArchive->GetExpansionSize() != 0)
            pArchive->ExpandToCache();
    }
    return 1;
}
