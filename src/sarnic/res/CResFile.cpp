// Archives are read in place: the header and tables once at open, then each entry with
// one seek and one read. Tables are checked against the file so that a short or hostile
// archive fails to open rather than reading past its end. A compressed archive is first
// expanded into the cache and the expanded copy is read instead.
#include "sarnic/res/CResFile.h"

#include "sarnic/core/CByteReader.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Timing.h"

namespace {

// The low 14 bits give an index and the next six a tile set: 0x4005 is index 5 in set 1, while
// 0x0005 has set 0 and so names plain entry 5.
DWORD FileIndex(DWORD nLocator)
{
    return nLocator & 0x3FFF;
}

DWORD TileSetIndex(DWORD nLocator)
{
    return (nLocator >> 14) & 0x3F;
}

} // namespace

CResFile::CResFile(CDimm* pDimm, int nIndex) : m_pDimm(pDimm), m_nIndex(nIndex) {}

CResFile::~CResFile()
{
    Close();
}

// Leaves m_nRefCount and m_bMissingLogged alone, so a reopened archive keeps its holders and does
// not log its absence twice.
void CResFile::Close()
{
    m_file.Close();
    m_aEntries.clear();
    m_aTileSets.clear();
    m_bOpen = FALSE;
    m_bFromDisc = FALSE;
}

BOOL CResFile::Open()
{
    // Starts from the closed state, so a return before the end leaves the object closed with no
    // tables of an earlier opening.
    Close();
    CString sPath;
    WORD nFound = 0;
    if (m_pDimm == nullptr)
        return FALSE;
    if (!m_pDimm->GetArchivePath(m_nIndex, sPath, nFound, FALSE)) {
        // Once an archive: every resource demanded from it would say the same.
        const CDimmArchive* pArchive = m_pDimm->GetArchiveEntry(m_nIndex);
        if (!m_bMissingLogged && pArchive != nullptr)
            LogPrintf("Archive %s cannot be found: its resources do not load\n", pArchive->sName.GetString());
        m_bMissingLogged = TRUE;
        return FALSE;
    }
    if (!m_file.Open(m_pDimm->ResolvePath(sPath), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return FALSE;
    BYTE aHeader[CRESFILE_HEADER_BYTES];
    UINT nHeader = m_file.Read(aHeader, sizeof(aHeader));
    // The reader covers only the bytes really read. A file too short for the header goes on to
    // ReadTables, which refuses it.
    CByteReader rd(aHeader, nHeader);
    DWORD dwSignature = rd.ReadU32();
    bool bExpanded = false;
    if (nHeader >= 4 && dwSignature == CRESFILE_COMPRESSED) {
        // m_file is used again for the expanded copy, so the source is closed first.
        m_file.Close();
        CString sTarget;
        if (!ExpandInto(sPath, sTarget) ||
            !m_file.Open(sTarget, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            return FALSE;
        bExpanded = true;
    }
    if (!ReadTables(sPath)) {
        Close();
        return FALSE;
    }
    m_bOpen = TRUE;
    // An expanded copy lies on the hard disc: a disc change does not touch it.
    CString sLower = sPath.Left(2);
    sLower.MakeLower();
    // sPath still names the source after an expansion. Without the bExpanded test, a copy made
    // from a path such as "CD2:" would count as read from the disc.
    m_bFromDisc = !bExpanded && sLower == "cd";
    return TRUE;
}

BOOL CResFile::ExpandInto(const CString& sSource, CString& sTarget)
{
    CResCache* pCache = m_pDimm->m_pResCache;
    CDimmArchive* pArchive = m_pDimm->GetArchiveEntry(m_nIndex);
    if (pCache == nullptr || !pCache->CacheInitialized() || pArchive == nullptr) {
        LogPrintf("Archive %s is compressed and no cache is in use\n", sSource.GetString());
        return FALSE;
    }
    // sCached is the path as the cache takes it; sTarget is the same place resolved, which Open
    // needs for the file itself.
    CString sCached = pCache->GetDirectory() + pArchive->sName;
    if (!m_pDimm->CreateDirectoryPath(sCached, sTarget))
        return FALSE;
    return pCache->ExpandArchive(m_nIndex, sSource, sCached);
}

BOOL CResFile::ReadTables(const CString& sPath)
{
    // Open has already moved the file position past the header, or the file is a fresh expanded
    // copy; both are read again from the start.
    m_file.Seek(0, CFile::begin);
    uint64_t nLength = m_file.GetLength();
    BYTE aHeader[CRESFILE_HEADER_BYTES];
    if (m_file.Read(aHeader, sizeof(aHeader)) != sizeof(aHeader))
        return FALSE;
    CByteReader rd(aHeader, sizeof(aHeader));
    DWORD dwSignature = rd.ReadU32(); // 0x00
    DWORD dwVersion = rd.ReadU32();   // 0x04
    DWORD nEntries = rd.ReadU32();    // 0x08
    DWORD nTileSets = rd.ReadU32();   // 0x0C
    DWORD nOffset = rd.ReadU32();     // 0x10
    if (dwSignature != CRESFILE_SIGNATURE || dwVersion != CRESFILE_VERSION) {
        LogPrintf("Archive %s is no archive this program reads\n", sPath.GetString());
        return FALSE;
    }
    // Counted in 64 bits, because 0x10000000 entries of 16 bytes would wrap to 0 in 32 bits and
    // pass the next test.
    uint64_t nTableBytes = (uint64_t)nEntries * CRESFILE_ENTRY_BYTES + (uint64_t)nTileSets * CRESFILE_TILESET_BYTES;
    // Testing nOffset first keeps the subtraction from wrapping. The test also limits the
    // allocation below to the length of the file.
    if (nOffset > nLength || nTableBytes > nLength - nOffset) {
        LogPrintf("Archive %s: its tables lie outside the file\n", sPath.GetString());
        return FALSE;
    }
    std::vector<BYTE> aTables((size_t)nTableBytes);
    if (m_file.Seek(nOffset, CFile::begin) < 0 || m_file.Read(aTables.data(), (UINT)nTableBytes) != nTableBytes)
        return FALSE;
    // One reader walks both tables, so the file entries must be read in full before the tile sets
    // that follow them.
    CByteReader tables(aTables.data(), aTables.size());
    m_aEntries.resize(nEntries);
    for (CResFileEntry& entry : m_aEntries) {
        entry.nLocator = tables.ReadU32(); // 0x00
        entry.nOffset = tables.ReadU32();  // 0x04
        entry.nSize = tables.ReadU32();    // 0x08
        entry.nType = tables.ReadU16();    // 0x0C
        tables.Skip(2);                    // 0x0E reserved
        // An entry past the end is cut to what the file holds.
        if (entry.nOffset > nLength)
            entry.nSize = 0;
        else if (entry.nSize > nLength - entry.nOffset)
            entry.nSize = (DWORD)(nLength - entry.nOffset);
    }
    m_aTileSets.resize(nTileSets);
    for (CResFileTileSet& set : m_aTileSets) {
        set.nLocator = tables.ReadU32();  // 0x00
        set.nOffset = tables.ReadU32();   // 0x04
        set.nTiles = tables.ReadU32();    // 0x08
        set.nTileSize = tables.ReadU32(); // 0x0C
        set.nType = tables.ReadU16();     // 0x10
        tables.Skip(2);                   // 0x12 reserved
        // Only whole tiles are kept. In a file of 1000 bytes, a set at 900 with ten tiles of 30
        // bytes would end at 1200, so it is cut to 100 / 30 = 3 tiles. The zero test guards the
        // division.
        uint64_t nEnd = set.nOffset + (uint64_t)set.nTiles * set.nTileSize;
        if (nEnd > nLength)
            set.nTiles = set.nTileSize == 0 || set.nOffset > nLength
                             ? 0
                             : (DWORD)((nLength - set.nOffset) / set.nTileSize);
    }
    return TRUE;
}

// The position in the table decides, not the nLocator stored in the entry. On FALSE the outputs
// are not set, so callers test the result before using them.
BOOL CResFile::LocateEntry(DWORD nLocator, uint64_t& nStart, DWORD& nSize) const
{
    DWORD nSet = TileSetIndex(nLocator);
    if (nSet == 0) {
        if (FileIndex(nLocator) >= m_aEntries.size())
            return FALSE;
        nStart = m_aEntries[FileIndex(nLocator)].nOffset;
        nSize = m_aEntries[FileIndex(nLocator)].nSize;
        return TRUE;
    }
    // Sets are numbered from 1, since 0 means a plain entry; set n is therefore element n - 1.
    if (nSet > m_aTileSets.size() || FileIndex(nLocator) >= m_aTileSets[nSet - 1].nTiles)
        return FALSE;
    const CResFileTileSet& set = m_aTileSets[nSet - 1];
    // Tiles lie end to end: tile 3 of a set at 1000 with tiles of 5120 bytes starts at 1000 +
    // 15360 = 16360.
    nStart = set.nOffset + (uint64_t)FileIndex(nLocator) * set.nTileSize;
    nSize = set.nTileSize;
    return TRUE;
}

DWORD CResFile::GetEntrySize(DWORD nLocator) const
{
    if (!m_bOpen)
        return 0;
    uint64_t nStart;
    DWORD nSize;
    return LocateEntry(nLocator, nStart, nSize) ? nSize : 0;
}

DWORD CResFile::GetTileCount(DWORD nLocator) const
{
    if (!m_bOpen)
        return 0;
    DWORD nSet = TileSetIndex(nLocator);
    if (nSet == 0)
        return 1;
    return nSet <= m_aTileSets.size() ? m_aTileSets[nSet - 1].nTiles : 0;
}

// The seek and the read share one file position and no lock is taken here, so calls on the same
// archive must not overlap.
DWORD CResFile::ReadEntry(DWORD nLocator, BYTE* pDest, DWORD nLength, DWORD nOffset)
{
    if (!m_bOpen || pDest == nullptr)
        return 0;
    uint64_t nStart;
    DWORD nSize;
    if (!LocateEntry(nLocator, nStart, nSize))
        return 0;
    // Also keeps nSize - nOffset below from wrapping. With 1000 bytes in the entry, offset 900 and
    // length 500, nWant becomes 100.
    if (nOffset >= nSize)
        return 0;
    DWORD nWant = nLength < nSize - nOffset ? nLength : nSize - nOffset;
    if (m_file.Seek((int64_t)(nStart + nOffset), CFile::begin) < 0)
        return 0;
    // pDest is the start of the buffer for the whole entry, so reads in pieces pass the same
    // pointer with a growing nOffset. The buffer must reach to nOffset + nWant, and the result can
    // be less than nWant when the file gives less.
    return m_file.Read(pDest + nOffset, nWant);
}

CResCache* CResFile::GetReadyCache() const
{
    CResCache* pCache = m_pDimm->m_pResCache;
    if (pCache == nullptr)
        SnAssert(__LINE__, "CResFile", "pResCache != NULL", nullptr);
    if (pCache->CacheInitialized() != TRUE)
        SnAssert(__LINE__, "CResFile", "pResCache->CacheInitialized() == TRUE", nullptr);
    return pCache;
}

DWORD CResFile::GetExpansionSize()
{
    // Called for its checks alone; the cache itself is not used here.
    GetReadyCache();
    if (m_bOpen)
        return 0;
    CString sPath;
    WORD nFound = 0;
    if (!m_pDimm->GetArchivePath(m_nIndex, sPath, nFound, FALSE) || nFound == DIMM_LOCATION_HD0 ||
        nFound == DIMM_LOCATION_CACHED)
        return 0;
    // A local file is used so that the object stays closed. A failure to open gives 0, the same
    // answer as for no space needed.
    CFile file;
    if (!file.Open(m_pDimm->ResolvePath(sPath), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    BYTE aHeader[12];
    uint64_t nLength = file.GetLength();
    // A compressed archive states its expanded size in the four bytes after the eight of its
    // signature. Any other file needs its own length.
    if (file.Read(aHeader, sizeof(aHeader)) == sizeof(aHeader)) {
        CString sText((LPCSTR)aHeader, 8);
        if (sText.CompareNoCase("BIFCV1.0") == 0) {
            CByteReader rd(aHeader + 8, 4);
            return rd.ReadU32();
        }
    }
    // A length that does not fit is capped, since a plain cast would turn 0x100000010 into 16.
    return nLength > 0xFFFFFFFFull ? 0xFFFFFFFF : (DWORD)nLength;
}

BOOL CResFile::ExpandToCache()
{
    CResCache* pCache = GetReadyCache();
    if (m_bOpen)
        return FALSE;
    CString sPath;
    WORD nFound = 0;
    if (!m_pDimm->GetArchivePath(m_nIndex, sPath, nFound, TRUE) || nFound == DIMM_LOCATION_HD0)
        return FALSE;
    // Waits without limit and returns with the busy flag taken but the archive lock free. The lock
    // is dropped for each sleep, so other threads can use it meanwhile. Every call must be matched
    // by ReleaseBusy.
    auto takeBusy = [&]() {
        m_pDimm->m_csArchive.Lock();
        while (!pCache->TryTakeBusy()) {
            m_pDimm->m_csArchive.Unlock();
            Sleep(50);
            m_pDimm->m_csArchive.Lock();
        }
        m_pDimm->m_csArchive.Unlock();
    };
    // The copy exists already, so it is only touched, and that counts as success.
    if (nFound == DIMM_LOCATION_CACHED) {
        takeBusy();
        pCache->Touch(m_nIndex);
        pCache->ReleaseBusy();
        return TRUE;
    }
    CDimmArchive* pArchive = m_pDimm->GetArchiveEntry(m_nIndex);
    CString sCached = pCache->GetDirectory() + pArchive->sName;
    CString sResolved;
    if (!m_pDimm->CreateDirectoryPath(sCached, sResolved))
        return FALSE;
    // Let the main thread finish its frame first; bounded, since no main loop may be drawing.
    if (g_pSarnic != nullptr)
        for (int i = 0; i < 200 && (g_pSarnic->m_bInDraw || g_pSarnic->m_bDrawRequested); ++i)
            Sleep(5);
    // Taken after the wait for drawing, which lasts about 200 x 5 ms = 1 second at most, so the
    // flag is not held during it.
    takeBusy();
    // The result is kept until the flag is released, so a failed expansion gives the flag back
    // too.
    BOOL bOk = pCache->ExpandArchive(m_nIndex, sPath, sCached);
    pCache->ReleaseBusy();
    return bOk;
}

BOOL CResFile::GetBaseName(CString& sName) const
{
    CDimmArchive* pArchive = m_pDimm ? m_pDimm->GetArchiveEntry(m_nIndex) : nullptr;
    if (pArchive == nullptr)
        return FALSE;
    CString sFile = pArchive->sName;
    // Without a backslash the result is -1 and Mid(0) keeps the whole name.
    int nSlash = sFile.ReverseFind('\\');
    sFile = sFile.Mid(nSlash + 1);
    // Cuts four characters unseen, so the name must end in a dot and three letters:
    // "data\area.bif" gives "area".
    sName = sFile.Left(sFile.GetLength() - 4);
    return TRUE;
}

void CResFile::TouchCachedCopy()
{
    CDimmArchive* pArchive = m_pDimm ? m_pDimm->GetArchiveEntry(m_nIndex) : nullptr;
    // Does nothing unless the archive's flags mark a cached copy.
    if (pArchive != nullptr && m_pDimm->m_pResCache != nullptr && (pArchive->nFlags & DIMM_LOCATION_CACHED))
        m_pDimm->m_pResCache->Touch(m_nIndex);
}
