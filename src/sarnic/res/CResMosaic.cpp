/*
 * Gives out the pixels and palettes of a mosaic's blocks straight from the resource data. Demand
 * runs Parse, which checks the tables and the extent of each block before keeping pointers into
 * the data; the getters rely on that and test only the parsed state and the block number. Their
 * plain results point into the data, so a demand must be held while they are used. Doubled blocks
 * go into the video object's one buffer, which other images overwrite.
 */
#include "sarnic/res/CResMosaic.h"

#include <cstring>

#include "sarnic/core/CByteReader.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVideo.h"

namespace {

constexpr DWORD CRESMOSAIC_VERSION = 0x20203156; // "V1  "

DWORD ReadU32At(const BYTE* p)
{
    CByteReader rd(p, 4);
    return rd.ReadU32();
}

} // namespace

CResMosaic::CResMosaic()
{
    // Parse knows only the plain form, so compressed data must be inflated before it sees them.
    m_bInflateOnDemand = TRUE;
}

void* CResMosaic::Demand()
{
    return DemandParsed(m_bParsed, [this](BYTE* pData, DWORD nSize, CString& sReason) {
        if (Parse(pData, nSize))
            return TRUE;
        sReason = "not a valid mosaic";
        return FALSE;
    });
}

BOOL CResMosaic::Parse(const BYTE* pData, DWORD nSize)
{
    CByteReader rd(pData, nSize);
    DWORD dwSignature = rd.ReadU32(); // 0x00
    DWORD dwVersion = rd.ReadU32();   // 0x04
    WORD nWidth = rd.ReadU16();       // 0x08
    WORD nHeight = rd.ReadU16();      // 0x0A
    WORD nColumns = rd.ReadU16();     // 0x0C
    WORD nRows = rd.ReadU16();        // 0x0E
    // All four bytes are read so that the next field starts at 0x14; 0x00010040 gives an edge of
    // 0x40.
    WORD nEdge = (WORD)rd.ReadU32();  // 0x10, only the low half counts
    DWORD dwPalettes = rd.ReadU32();  // 0x14
    if (rd.Failed() || dwSignature != CRESMOSAIC_SIGNATURE || dwVersion != CRESMOSAIC_VERSION)
        return FALSE;
    // Every block must have pixels: a column or row past the picture's edge would give a
    // negative size.
    uint64_t nBlocks = (uint64_t)nColumns * nRows;
    // With width 130 and edge 64, three columns pass (128 < 130, the last 2 wide) and four fail
    // (192). A mosaic without blocks passes.
    if (nBlocks != 0 && (nEdge == 0 || (uint64_t)(nColumns - 1) * nEdge >= nWidth ||
                         (uint64_t)(nRows - 1) * nEdge >= nHeight))
        return FALSE;
    // The header places only the palettes; the offset table and the pixels follow directly.
    // Palettes at 24 with 6 blocks put the offsets at 6168 and the pixels at 6192.
    uint64_t nOffsets = (uint64_t)dwPalettes + nBlocks * CRESMOSAIC_PALETTE_BYTES;
    uint64_t nBase = nOffsets + nBlocks * 4;
    // Each block takes 1028 bytes of tables, so this also keeps the block count within an int.
    if (!rd.Holds(dwPalettes, nBlocks * CRESMOSAIC_PALETTE_BYTES) || !rd.Holds(nOffsets, nBlocks * 4) ||
        nBase > nSize)
        return FALSE;
    // Set before the loop because GetBlockWidth and GetBlockHeight work from these fields; a bad
    // block sets them back to 0.
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nColumns = nColumns;
    m_nRows = nRows;
    m_nBlockSize = nEdge;
    rd.Seek(nOffsets);
    for (uint64_t i = 0; i < nBlocks; ++i) {
        uint64_t nPixels = (uint64_t)GetBlockWidth((int)i) * GetBlockHeight((int)i);
        // Stored offsets count from the start of the pixels, not of the data.
        if (!rd.Holds(nBase + rd.ReadU32(), nPixels)) {
            m_nWidth = m_nHeight = m_nColumns = m_nRows = m_nBlockSize = 0;
            return FALSE;
        }
    }
    m_pPalettes = pData + dwPalettes;
    m_pOffsets = pData + nOffsets;
    m_pPixels = pData + nBase;
    m_bParsed = TRUE;
    return TRUE;
}

void CResMosaic::Release()
{
    // The sizes stay, so GetWidth and the like still answer after the parse is forgotten.
    ReleaseParsed([this] {
        m_bParsed = FALSE;
        m_pPalettes = m_pOffsets = m_pPixels = nullptr;
    });
}

int CResMosaic::GetBlockWidth(int nBlock) const
{
    // Also keeps a column count of 0 away from the remainder below.
    if (nBlock < 0 || nBlock >= m_nColumns * m_nRows)
        return 0;
    // In the 130 wide example, block 5 lies in column 2 and is 130 - 128 = 2 wide.
    int nLeft = m_nWidth - m_nBlockSize * (nBlock % m_nColumns);
    return nLeft < m_nBlockSize ? nLeft : m_nBlockSize;
}

int CResMosaic::GetBlockHeight(int nBlock) const
{
    if (nBlock < 0 || nBlock >= m_nColumns * m_nRows)
        return 0;
    int nLeft = m_nHeight - m_nBlockSize * (nBlock / m_nColumns);
    return nLeft < m_nBlockSize ? nLeft : m_nBlockSize;
}

const BYTE* CResMosaic::GetTileData(int nBlock, BOOL bDouble)
{
    if (!m_bParsed || nBlock < 0 || nBlock >= m_nColumns * m_nRows)
        return nullptr;
    const BYTE* pBlock = m_pPixels + ReadU32At(m_pOffsets + (size_t)nBlock * 4);
    if (!bDouble)
        return pBlock;
    if (g_pSarnic == nullptr)
        return nullptr;
    CVideo& video = g_pSarnic->cVideo;
    CResRef resRef = GetResRef();
    WORD nType = GetType();
    int nWidth = GetBlockWidth(nBlock);
    int nHeight = GetBlockHeight(nBlock);
    // Sized by the block itself, which the parse found inside the data, not by the edge.
    DWORD nBytes = (DWORD)(4 * (uint64_t)nWidth * nHeight);
    // The buffer may still hold this very block, which saves doubling it again.
    if (video.IsDoubleSizeKey(resRef, nType, (DWORD)nBlock, nBytes))
        return video.m_doubleSizeData;
    BYTE* pBuffer = video.GetDoubleSizeBuffer(nBytes);
    if (pBuffer == nullptr)
        return nullptr;
    size_t nStride = (size_t)nWidth * 2;
    for (int y = 0; y < nHeight; ++y) {
        // Each source row fills two: at width 64 the stride is 128, and row 3 starts at 768, which
        // is output row 6.
        BYTE* pRow = pBuffer + (size_t)y * 2 * nStride;
        const BYTE* pSource = pBlock + (size_t)y * nWidth;
        for (int x = 0; x < nWidth; ++x)
            pRow[2 * x] = pRow[2 * x + 1] = pSource[x];
        std::memcpy(pRow + nStride, pRow, nStride);
    }
    // Set last, so the key names the block only once its pixels are complete.
    video.SetDoubleSizeKey(resRef, nType, (DWORD)nBlock);
    return pBuffer;
}

const BYTE* CResMosaic::GetTilePalette(int nBlock) const
{
    if (!m_bParsed || nBlock < 0 || nBlock >= m_nColumns * m_nRows)
        return nullptr;
    return m_pPalettes + (size_t)nBlock * CRESMOSAIC_PALETTE_BYTES;
}
