// CResMosaic.h — a large picture (MOS) in square blocks, each with its own palette.
// The stored form may be the compressed variant; it is inflated on the first demand.
#pragma once
#include "sarnic/res/CRes.h"

constexpr DWORD CRESMOSAIC_SIGNATURE = 0x20534F4D; // "MOS "
constexpr DWORD CRESMOSAIC_PALETTE_BYTES = 1024;

class CResMosaic : public CRes {
public:
    CResMosaic();

    // The data, null when missing or not a valid mosaic (then no demand is counted and one
    // line is logged).
    void* Demand();
    void Release();

    // Header values, doubled with bDouble; 0 until parsed.
    int GetWidth(BOOL bDouble) const { return bDouble ? m_nWidth * 2 : m_nWidth; }
    int GetHeight(BOOL bDouble) const { return bDouble ? m_nHeight * 2 : m_nHeight; }
    int GetBlockSize(BOOL bDouble) const { return bDouble ? m_nBlockSize * 2 : m_nBlockSize; }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    // The block's size: the edge, cut at the picture's right and bottom edges.
    int GetBlockWidth(int nBlock) const;
    int GetBlockHeight(int nBlock) const;
    // The block's pixels, rows of its own width; with bDouble the block at double size in
    // the video object's double-size buffer (rows of twice its width), valid until the next
    // doubled image. Null when not parsed or nBlock lies outside.
    const BYTE* GetTileData(int nBlock, BOOL bDouble);
    // 256 four-byte entries; null when not parsed or nBlock lies outside.
    const BYTE* GetTilePalette(int nBlock) const;

private:
    BOOL Parse(const BYTE* pData, DWORD nSize);

    const BYTE* m_pPalettes = nullptr; // into the data, which CRes owns
    const BYTE* m_pOffsets = nullptr;
    const BYTE* m_pPixels = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nBlockSize = 0;
    BOOL m_bParsed = FALSE;
};
