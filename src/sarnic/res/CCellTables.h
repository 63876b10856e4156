// CCellTables.h — the frame geometry of a cell set: header, frame, cycle and lookup tables.
// Read field by field into our own records, so the geometry outlives the resource's data
// when its owner keeps it (cells in copy mode, BAH objects).
#pragma once
#include <vector>

#include "platform/WinTypes.h"

constexpr DWORD CCELLTABLES_HEADER_BYTES = 24;
constexpr DWORD CCELLTABLES_FRAME_BYTES = 12;
constexpr DWORD CCELLTABLES_CYCLE_BYTES = 4;
constexpr WORD CCELLTABLES_NO_FRAME = 0xFFFF;
constexpr DWORD CCELLTABLES_PLAIN = 0x80000000;       // pixel-data bit: stored plain, not run-length
constexpr DWORD CCELLTABLES_OFFSET_MASK = 0x7FFFFFFF; // pixel-data bits: offset from the data start

struct CCellHeader {
    DWORD dwSignature = 0;     // 0x00
    DWORD dwVersion = 0;       // 0x04
    WORD nFrames = 0;          // 0x08
    BYTE nCycles = 0;          // 0x0A
    BYTE nTransparent = 0;     // 0x0B, also the run marker of run-length frames
    DWORD dwFrameOffset = 0;   // 0x0C
    DWORD dwPaletteOffset = 0; // 0x10
    DWORD dwLookupOffset = 0;  // 0x14
};

struct CCellFrame {
    WORD nWidth = 0;
    WORD nHeight = 0;
    int16_t nCenterX = 0;
    int16_t nCenterY = 0;
    DWORD dwData = 0; // CCELLTABLES_OFFSET_MASK | CCELLTABLES_PLAIN
};

struct CCellCycle {
    WORD nFrames = 0;
    WORD nFirst = 0; // first entry in the lookup table
};

class CCellTables {
public:
    // Reads the tables of a resource whose signature is dwSignature ("BAM " or "BAH ") and
    // version "V1  ". Every table must lie in the nSize bytes, every cycle inside the lookup
    // table and every lookup entry name a frame (or none); with bPixels each frame's pixels
    // must start inside the data and plain ones end there too. FALSE leaves the tables as
    // they were. The caller holds the owner's lock.
    BOOL Read(const BYTE* pData, DWORD nSize, DWORD dwSignature, BOOL bPixels);
    void Clear();

    BOOL HasTables() const { return m_bTables; }
    // Null without tables, for a cycle or frame outside its table, or a lookup entry of none.
    const CCellFrame* GetFrame(int nCycle, int nFrame) const;
    // As above; with bDouble a copy with doubled geometry, overwritten by the next doubled
    // call (null when it would not fit). Clear leaves the copy alone.
    const CCellFrame* GetFrame(int nCycle, int nFrame, BOOL bDouble);
    const CCellHeader& GetHeader() const { return m_header; }
    int GetCycleCount() const { return (int)m_aCycles.size(); }
    // 0 for a cycle outside the table.
    int GetCycleFrames(int nCycle) const;
    DWORD GetLookupCount() const { return (DWORD)m_aLookup.size(); }
    // The frame with width, height and centre doubled; FALSE when they would not fit the
    // entry's 16-bit fields.
    static BOOL DoubleFrame(const CCellFrame& frame, CCellFrame& doubled);

private:
    CCellHeader m_header;
    std::vector<CCellFrame> m_aFrames;
    std::vector<CCellCycle> m_aCycles;
    std::vector<WORD> m_aLookup;
    CCellFrame m_doubledFrame;
    BOOL m_bTables = FALSE;
};
