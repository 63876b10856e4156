// CResCell.h — a cell set (BAM): frames of an animation in cycles, with their palette.
// The stored form may be the compressed variant; it is inflated on the first demand.
#pragma once
#include "sarnic/res/CCellTables.h"
#include "sarnic/res/CRes.h"

constexpr DWORD CRESCELL_SIGNATURE = 0x204D4142; // "BAM "
// Doubled frames above this many bytes are refused: the size comes from the file.
constexpr uint64_t CRESCELL_MAX_DOUBLED = 0x4000000;

class CResCell : public CRes {
public:
    CResCell();
    ~CResCell() override;

    // The data, null when missing or not a cell set (then no demand is counted and one
    // line is logged). Any thread: the parse runs under the object's lock.
    void* Demand();
    // At the last release forgets the parse; the tables stay in copy mode.
    void Release();
    // Reads the tables of pData; FALSE when they are not a valid cell set. Null data
    // answer the current parse.
    BOOL Parse(void* pData);

    // The frame entry of cycles[nCycle].first + nFrame in the lookup table; null for an
    // index outside its table, a lookup entry of none or no tables. With bDouble a copy with
    // doubled geometry, overwritten by the next doubled call (null when it would not fit).
    const CCellFrame* GetFrame(int nCycle, int nFrame, BOOL bDouble);
    // FALSE for null or bDouble; else TRUE for a run-length frame.
    BOOL IsFrameCompressed(const CCellFrame* pFrame, BOOL bDouble) const;
    // Without bDouble the frame's pixels as stored; with bDouble (the entry from a doubled
    // GetFrame) the frame decoded at double size into the video object's double-size buffer,
    // valid until the next doubled image. Null when not parsed or the pixels are not there.
    const BYTE* GetFrameData(const CCellFrame* pFrame, BOOL bDouble);

    int GetCycleCount() const { return m_tables.GetCycleCount(); }
    int GetCycleFrames(int nCycle) const { return m_tables.GetCycleFrames(nCycle); }
    DWORD GetLookupCount() const { return m_tables.GetLookupCount(); }
    BYTE GetTransparentIndex() const { return m_tables.GetHeader().nTransparent; }
    // Four bytes an entry (blue, green, red, unused); null until parsed.
    const BYTE* GetPalette() const { return m_pPalette; }
    // Entries the data hold at the palette, at most 256.
    int GetPaletteColors() const { return m_nPaletteColors; }
    BOOL IsParsed() const { return m_bParsed; }
    // TRUE while the tables are known (copied ones stay after the last release).
    BOOL HasTables() const { return m_tables.HasTables(); }
    // Frees the copied tables; takes the object's lock.
    void ClearTables();

    // Decodes nWidth x nHeight source pixels (plain, or run-length with nTransparent as the
    // run marker, runs crossing row ends) into pDest at double size: rows of 2 x nWidth bytes,
    // 2 x nHeight of them, each pixel a 2 x 2 block. Reads no more than nSource bytes; pixels
    // the data do not reach stay transparent. FALSE when a plain frame is short.
    static BOOL DecodeDoubled(const BYTE* pSource, uint64_t nSource, int nWidth, int nHeight, BOOL bPlain,
                              BYTE nTransparent, BYTE* pDest);

    // FALSE when a BAH of the same name gives the geometry: tables go with the data then.
    // Set before demanding.
    BOOL m_bCopyTables = TRUE;

private:
    CCellTables m_tables;
    const BYTE* m_pPalette = nullptr; // into the data, which CRes owns
    int m_nPaletteColors = 0;
    BOOL m_bParsed = FALSE;
    BOOL m_bParsing = FALSE;
};
