// CResBitmap.h — an uncompressed Windows bitmap of 4, 8 or 24 bits, rows bottom-up.
#pragma once
#include "sarnic/res/CRes.h"

constexpr WORD CRESBITMAP_SIGNATURE = 0x4D42; // "BM"
constexpr DWORD CRESBITMAP_FILE_HEADER_BYTES = 14;
constexpr DWORD CRESBITMAP_INFO_HEADER_BYTES = 40;
constexpr int CRESBITMAP_MAX_COLORS = 256; // the entries of the palette lookup table

class CResBitmap : public CRes {
public:
    // The data, null when missing or not an accepted bitmap (then no demand is counted and
    // one line is logged).
    void* Demand();
    void Release();
    // Parses the data held now again (for a bitmap whose data a screen fills itself); FALSE
    // when they are not an accepted bitmap.
    BOOL Reparse();
    void ClearHeader();

    // -1 until parsed.
    int GetBitCount() const { return m_bParsed ? m_nBitCount : -1; }
    // -1 until parsed and at 24 bits; else the colours used (all the bit count allows when
    // the header says 0), at most 256 and no more than the palette bytes present.
    int GetColorCount() const { return m_bParsed ? m_nColors : -1; }
    // Four bytes an entry (blue, green, red, unused); null until parsed and at 24 bits.
    const BYTE* GetPalette() const { return m_bParsed ? m_pPalette : nullptr; }
    // 0, 0 until parsed; doubled with bDouble except at 4 bits.
    void GetImageSize(int& nWidth, int& nHeight, BOOL bDouble) const;
    // Bytes from one row to the next, padding included.
    DWORD GetStride() const { return m_nStrideWords * 4; }
    // The rows as stored (bottom-up, padded to 4 bytes); with bDouble, except at 4 bits, a
    // doubled copy in the video object's double-size buffer, valid until the next doubled
    // image. Null until parsed.
    const BYTE* GetImageData(BOOL bDouble);
    // The palette index at x, y counted from the top; coordinates halved with bDouble
    // except at 4 bits; 0 outside the picture or at 24 bits.
    BYTE GetPixelIndex(int x, int y, BOOL bDouble) const;
    // At 4 and 8 bits the palette entry of GetPixelIndex; at 24 bits blue, green and red in
    // the low three bytes (coordinates halved with bDouble). FALSE when not parsed, outside
    // the picture at 24 bits, or the index has no palette entry.
    BOOL GetPixel(int x, int y, DWORD& dwValue, BOOL bDouble) const;

private:
    BOOL Parse(const BYTE* pData, DWORD nSize);

    const BYTE* m_pPalette = nullptr; // into the data, which CRes owns
    const BYTE* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitCount = 0;
    int m_nColors = -1;
    DWORD m_nStrideWords = 0;
    BOOL m_bParsed = FALSE;
};
