// Cells read their tables into records of their own at each parse. In copy mode the
// records outlive the data, so frame geometry stays known while the pixels are evicted;
// otherwise they go with the last release. Parsing and freeing run under m_csRes, so
// several threads may demand one cell together.
#include "sarnic/res/CResCell.h"

#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVideo.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CRESCELL_PALETTE_COLORS = 256;

} // namespace

CResCell::CResCell()
{
    m_bInflateOnDemand = TRUE;
}

CResCell::~CResCell()
{
    ClearTables();
}

void* CResCell::Demand()
{
    // A damaged cell set reads as a missing one: the caller has no demand to give back.
    return DemandParsed(m_bParsed, [this](BYTE* pData, DWORD, CString& sReason) {
        if (Parse(pData))
            return TRUE;
        sReason = "not a valid cell set";
        return FALSE;
    });
}

BOOL CResCell::Parse(void* pData)
{
    if (pData == nullptr)
        return m_bParsed;
    DWORD nSize = GetValidSize();
    m_csRes.Lock();
    SN_ASSERT(!m_bParsing, "a cell is parsed twice at once");
    m_bParsing = TRUE;
    const BYTE* pBytes = (const BYTE*)pData;
    BOOL bRead = m_tables.Read(pBytes, nSize, CRESCELL_SIGNATURE, TRUE);
    if (bRead) {
        DWORD dwPalette = m_tables.GetHeader().dwPaletteOffset;
        // The palette code reads up to 256 entries: only those the data hold are offered.
        uint64_t nColors = dwPalette < nSize ? (nSize - (uint64_t)dwPalette) / 4 : 0;
        m_nPaletteColors = (int)(nColors < CRESCELL_PALETTE_COLORS ? nColors : CRESCELL_PALETTE_COLORS);
        m_pPalette = m_nPaletteColors > 0 ? pBytes + dwPalette : nullptr;
        m_bParsed = TRUE;
    }
    m_bParsing = FALSE;
    m_csRes.Unlock();
    return bRead;
}

void CResCell::Release()
{
    ReleaseParsed([this] {
        m_bParsed = FALSE;
        m_pPalette = nullptr;
        m_nPaletteColors = 0;
        if (!m_bCopyTables)
            m_tables.Clear();
    });
}

void CResCell::ClearTables()
{
    m_csRes.Lock();
    SN_ASSERT(!m_bParsing, "cell tables freed during a parse");
    m_tables.Clear();
    m_csRes.Unlock();
}

const CCellFrame* CResCell::GetFrame(int nCycle, int nFrame, BOOL bDouble)
{
    return m_tables.GetFrame(nCycle, nFrame, bDouble);
}

BOOL CResCell::IsFrameCompressed(const CCellFrame* pFrame, BOOL bDouble) const
{
    if (pFrame == nullptr || bDouble)
        return FALSE;
    return (pFrame->dwData & CCELLTABLES_PLAIN) == 0;
}

const BYTE* CResCell::GetFrameData(const CCellFrame* pFrame, BOOL bDouble)
{
    if (!m_bParsed || pFrame == nullptr || m_pData == nullptr)
        return nullptr;
    DWORD nSize = GetValidSize();
    uint64_t nOffset = pFrame->dwData & CCELLTABLES_OFFSET_MASK;
    if (nOffset >= nSize)
        return nullptr;
    if (!bDouble)
        return m_pData + nOffset;
    if (g_pSarnic == nullptr)
        return nullptr;
    CVideo& video = g_pSarnic->cVideo;
    CResRef resRef = GetResRef();
    WORD nType = GetType();
    uint64_t nBytes = (uint64_t)pFrame->nWidth * pFrame->nHeight;
    if (nBytes > CRESCELL_MAX_DOUBLED)
        return nullptr;
    if (video.IsDoubleSizeKey(resRef, nType, pFrame->dwData, (DWORD)nBytes))
        return video.m_doubleSizeData;
    BYTE* pBuffer = video.GetDoubleSizeBuffer((DWORD)nBytes);
    if (pBuffer == nullptr)
        return nullptr;
    // The key is set only for a whole image, so a failed build is never served later.
    video.SetDoubleSizeKey(CResRef(), 0xFFFF, 0);
    if (!DecodeDoubled(m_pData + nOffset, nSize - nOffset, pFrame->nWidth / 2, pFrame->nHeight / 2,
                       (pFrame->dwData & CCELLTABLES_PLAIN) != 0, GetTransparentIndex(), pBuffer))
        return nullptr;
    video.SetDoubleSizeKey(resRef, nType, pFrame->dwData);
    return pBuffer;
}

BOOL CResCell::DecodeDoubled(const BYTE* pSource, uint64_t nSource, int nWidth, int nHeight, BOOL bPlain,
                             BYTE nTransparent, BYTE* pDest)
{
    if (nWidth <= 0 || nHeight <= 0)
        return TRUE;
    size_t nStride = (size_t)nWidth * 2;
    if (bPlain) {
        if (nSource < (uint64_t)nWidth * (uint64_t)nHeight)
            return FALSE;
        for (int y = 0; y < nHeight; ++y) {
            BYTE* pRow = pDest + (size_t)y * 2 * nStride;
            for (int x = 0; x < nWidth; ++x) {
                BYTE nValue = *pSource++;
                pRow[2 * x] = pRow[2 * x + 1] = nValue;
            }
            std::memcpy(pRow + nStride, pRow, nStride);
        }
        return TRUE;
    }
    std::memset(pDest, nTransparent, nStride * (size_t)nHeight * 2);
    // A run skips pixels and carries on past the row's end; the loop stops at the last row
    // or at the end of the data, whichever comes first.
    uint64_t i = 0;
    int x = 0, y = 0;
    while (y < nHeight && i < nSource) {
        BYTE nValue = pSource[i++];
        if (nValue == nTransparent) {
            if (i >= nSource)
                break;
            x += pSource[i++] + 1;
            if (x >= nWidth) {
                y += x / nWidth;
                x %= nWidth;
            }
            continue;
        }
        BYTE* pPixel = pDest + (size_t)y * 2 * nStride + (size_t)x * 2;
        pPixel[0] = pPixel[1] = pPixel[nStride] = pPixel[nStride + 1] = nValue;
        if (++x == nWidth) {
            x = 0;
            ++y;
        }
    }
    return TRUE;
}
