// CResFile.h — one archive of the key file ("BIFF" V1, or "BIFCV1.0" expanded into the
// archive cache first). Created closed; opened at the first reference the resource manager
// takes on it and closed when the last goes. The manager's archive lock guards the count.
#pragma once
#include <vector>

#include "platform/CFile.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr DWORD CRESFILE_SIGNATURE = 0x46464942;  // "BIFF"
constexpr DWORD CRESFILE_VERSION = 0x20203156;    // "V1  "
constexpr DWORD CRESFILE_COMPRESSED = 0x43464942; // "BIFC"
constexpr int CRESFILE_HEADER_BYTES = 20;
constexpr int CRESFILE_ENTRY_BYTES = 16;
constexpr int CRESFILE_TILESET_BYTES = 20;

class CDimm;
class CResCache;

// A plain file entry.
struct CResFileEntry {
    DWORD nLocator;
    DWORD nOffset;
    DWORD nSize;
    WORD nType;
};

// A run of equal-sized tiles.
struct CResFileTileSet {
    DWORD nLocator;
    DWORD nOffset;
    DWORD nTiles;
    DWORD nTileSize;
    WORD nType;
};

class CResFile {
public:
    CResFile(CDimm* pDimm, int nIndex);
    virtual ~CResFile();
    CResFile(const CResFile&) = delete;
    CResFile& operator=(const CResFile&) = delete;

    // Finds the archive (hd0:, the cache, a present disc), expands a compressed one into the
    // cache, and reads the header and tables. FALSE when it cannot be found or read, or its
    // tables do not fit in the file: every read of its resources then gives 0 bytes.
    BOOL Open();
    void Close();
    BOOL IsOpen() const { return m_bOpen; }
    int GetIndex() const { return m_nIndex; }

    // The entry's size, or a tile set's tile size; 0 when closed or out of range.
    DWORD GetEntrySize(DWORD nLocator) const;
    // Reads min(nLength, what the entry holds past nOffset) bytes of the entry's data at
    // nOffset into pDest + nOffset; 0 when closed, out of range or pDest is null.
    DWORD ReadEntry(DWORD nLocator, BYTE* pDest, DWORD nLength, DWORD nOffset);
    // The set's tile count (1 for a plain entry, 0 when out of range or closed).
    DWORD GetTileCount(DWORD nLocator) const;

    // Bytes the cache needs for this archive: 0 when open, under hd0: or already cached.
    DWORD GetExpansionSize();
    // Expands or copies the archive into the cache before it is needed (the game's area
    // preparation); holds the cache's busy flag meanwhile. FALSE when open, under hd0: or failed.
    BOOL ExpandToCache();
    BOOL GetBaseName(CString& sName) const;
    void TouchCachedCopy();

    DWORD m_nRefCount = 0; // demands and requests holding the archive open
    BOOL m_bFromDisc = FALSE;

private:
    // Reads the header and tables of the open file; FALSE when they are not a V1 archive's.
    BOOL ReadTables(const CString& sPath);
    // Expands the compressed archive sSource into the cache; sTarget is the copy's real path.
    BOOL ExpandInto(const CString& sSource, CString& sTarget);
    // Where the entry or tile nLocator names lies in the file and its size; FALSE when the
    // locator is outside the tables.
    BOOL LocateEntry(DWORD nLocator, uint64_t& nStart, DWORD& nSize) const;
    // The cache; fatal unless it exists and is initialized, which callers of the expansion
    // calls ensure.
    CResCache* GetReadyCache() const;

    CDimm* m_pDimm;
    int m_nIndex;
    BOOL m_bOpen = FALSE;
    BOOL m_bMissingLogged = FALSE; // the archive's absence is in the log
    CFile m_file;
    std::vector<CResFileEntry> m_aEntries;
    std::vector<CResFileTileSet> m_aTileSets;
};
