#include "sarnic/res/CResBitmap.h"

#include "sarnic/core/CByteReader.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVideo.h"

void* CResBitmap::Demand()
{
    return DemandParsed(m_bParsed, [this](BYTE* pData, DWORD nSize, CString& sReason) {
        if (Parse(pData, nSize))
            return TRUE;
        sReason = "not an accepted bitmap";
        return FALSE;
    });
}

BOOL CResBitmap::Reparse()
{
    if (m_pData == nullptr)
        return FALSE;
    return Parse(m_pData, GetValidSize());
}

BOOL CResBitmap::Parse(const BYTE* pData, DWORD nSize)
{
    ClearHeader();
    CByteReader rd(pData, nSize);
    WORD nSignature = rd.ReadU16(); // 0x00
    rd.Skip(8);                     // 0x02 file size and two reserved words: not relied on
    DWORD dwBits = rd.ReadU32();    // 0x0A
    DWORD dwInfoSize = rd.ReadU32(); // 0x0E
    int32_t nWidth = rd.ReadS32();  // 0x12
    int32_t nHeight = rd.ReadS32(); // 0x16
    rd.Skip(2);                     // 0x1A planes
    WORD nBitCount = rd.ReadU16();  // 0x1C
    DWORD dwCompression = rd.ReadU32(); // 0x1E
    rd.Skip(12);                    // 0x22 image size and resolution
    DWORD dwColorsUsed = rd.ReadU32(); // 0x2E
    if (rd.Failed() || nSignature != CRESBITMAP_SIGNATURE || dwCompression != 0 ||
        (nBitCount != 4 && nBitCount != 8 && nBitCount != 24))
        return FALSE;
    // Top-down rows (a negative height) and empty pictures are not among the accepted forms.
    if (dwInfoSize < CRESBITMAP_INFO_HEADER_BYTES || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    uint64_t nPalette = CRESBITMAP_FILE_HEADER_BYTES + (uint64_t)dwInfoSize;
    uint64_t nStrideWords = nBitCount == 4   ? ((uint64_t)nWidth + 7) / 8
                            : nBitCount == 8 ? ((uint64_t)nWidth + 3) / 4
                                             : ((uint64_t)nWidth * 3 + 3) / 4;
    // The pixels may not overlap the headers, and every row must be there.
    if (dwBits < nPalette || !rd.Holds(dwBits, nStrideWords * 4 * (uint64_t)nHeight))
        return FALSE;
    int nColors = -1;
    if (nBitCount != 24) {
        // A count the file claims is held to what the lookup table and the palette bytes
        // between the headers and the pixels can take.
        uint64_t nClaimed = dwColorsUsed != 0 ? dwColorsUsed : (1u << nBitCount);
        uint64_t nPresent = (dwBits - nPalette) / 4;
        if (nClaimed > CRESBITMAP_MAX_COLORS)
            nClaimed = CRESBITMAP_MAX_COLORS;
        nColors = (int)(nClaimed < nPresent ? nClaimed : nPresent);
        m_pPalette = nColors > 0 ? pData + nPalette : nullptr;
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nBitCount = nBitCount;
    m_nColors = nColors;
    m_nStrideWords = (DWORD)nStrideWords;
    m_pBits = pData + dwBits;
    m_bParsed = TRUE;
    return TRUE;
}

void CResBitmap::ClearHeader()
{
    m_bParsed = FALSE;
    m_pPalette = nullptr;
    m_pBits = nullptr;
    m_nWidth = m_nHeight = m_nBitCount = 0;
    m_nColors = -1;
    m_nStrideWords = 0;
}

void CResBitmap::Release()
{
    ReleaseParsed([this] { ClearHeader(); });
}

void CResBitmap::GetImageSize(int& nWidth, int& nHeight, BOOL bDouble) const
{
    if (!m_bParsed) {
        nWidth = nHeight = 0;
        return;
    }
    int nScale = bDouble && m_nBitCount != 4 ? 2 : 1;
    nWidth = m_nWidth * nScale;
    nHeight = m_nHeight * nScale;
}

const BYTE* CResBitmap::GetImageData(BOOL bDouble)
{
    if (!m_bParsed)
        return nullptr;
    if (!bDouble || m_nBitCount == 4)
        return m_pBits;
    if (g_pSarnic == nullptr)
        return nullptr;
    CVideo& video = g_pSarnic->cVideo;
    // Only a resource of the key table has a name to find its image by.
    BOOL bKeyed = m_pKeyEntry != nullptr;
    CResRef resRef = bKeyed ? GetResRef() : CResRef();
    WORD nType = bKeyed ? GetType() : (WORD)0xFFFF;
    int nBytesPerPixel = m_nBitCount / 8;
    uint64_t nDestStride = ((uint64_t)m_nWidth * 2 * nBytesPerPixel + 3) & ~(uint64_t)3;
    uint64_t nBytes = nDestStride * (uint64_t)m_nHeight * 2;
    // The source rows are inside the data; the doubled copy is four times that at most.
    if (nBytes > 0xFFFFFFFFu)
        return nullptr;
    if (bKeyed && video.IsDoubleSizeKey(resRef, nType, 0, (DWORD)nBytes))
        return video.m_doubleSizeData;
    BYTE* pBuffer = video.GetDoubleSizeBuffer((DWORD)nBytes);
    if (pBuffer == nullptr)
        return nullptr;
    DWORD nSourceStride = GetStride();
    for (int y = 0; y < m_nHeight; ++y) {
        const BYTE* pSource = m_pBits + (size_t)y * nSourceStride;
        BYTE* pRow = pBuffer + (size_t)y * 2 * nDestStride;
        BYTE* pOut = pRow;
        for (int x = 0; x < m_nWidth; ++x) {
            for (int nCopy = 0; nCopy < 2; ++nCopy)
                for (int b = 0; b < nBytesPerPixel; ++b)
                    *pOut++ = pSource[(size_t)x * nBytesPerPixel + (size_t)b];
        }
        while (pOut < pRow + nDestStride)
            *pOut++ = 0;
        for (uint64_t i = 0; i < nDestStride; ++i)
            pRow[nDestStride + i] = pRow[i];
    }
    video.SetDoubleSizeKey(resRef, nType, 0);
    return pBuffer;
}

BYTE CResBitmap::GetPixelIndex(int x, int y, BOOL bDouble) const
{
    // Negative coordinates are outside before halving, which would round them towards 0.
    if (!m_bParsed || m_nBitCount == 24 || x < 0 || y < 0)
        return 0;
    if (bDouble && m_nBitCount != 4) {
        x /= 2;
        y /= 2;
    }
    if (x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight)
        return 0;
    const BYTE* pRow = m_pBits + (size_t)(m_nHeight - 1 - y) * GetStride();
    if (m_nBitCount == 8)
        return pRow[x];
    BYTE nByte = pRow[x / 2];
    return (x & 1) ? (BYTE)(nByte & 0x0F) : (BYTE)(nByte >> 4);
}

BOOL CResBitmap::GetPixel(int x, int y, DWORD& dwValue, BOOL bDouble) const
{
    if (!m_bParsed)
        return FALSE;
    if (m_nBitCount == 24) {
        if (x < 0 || y < 0)
            return FALSE;
        if (bDouble) {
            x /= 2;
            y /= 2;
        }
        if (x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight)
            return FALSE;
        const BYTE* p = m_pBits + (size_t)(m_nHeight - 1 - y) * GetStride() + (size_t)x * 3;
        dwValue = (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16);
        return TRUE;
    }
    int nIndex = GetPixelIndex(x, y, bDouble);
    if (nIndex >= m_nColors)
        return FALSE;
    CByteReader rd(m_pPalette + (size_t)nIndex * 4, 4);
    dwValue = rd.ReadU32();
    return TRUE;
}
