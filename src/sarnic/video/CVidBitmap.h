// CVidBitmap.h — a BMP drawn onto a surface of the current mode (8 bits through its colour
// table, 24 bits packed with the screen's channel shifts and, when asked, the same colour
// effects as a palette conversion), and sampled: 4- and 8-bit bitmaps serve as lookup maps
// and as colour-range tables.
#pragma once
#include "sarnic/res/CResBitmap.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/core/SnResType.h"
#include "platform/CString.h"
#include "sarnic/video/CVidImage.h"
#include "platform/WinTypes.h"

constexpr SHORT CVIDBITMAP_4BIT = 4;
constexpr SHORT CVIDBITMAP_8BIT = 8;
constexpr SHORT CVIDBITMAP_24BIT = 24;

// Mosaics: blocks are copied with the source colour key; 24-bit bitmaps: pure green source
// pixels are not drawn.
constexpr DWORD CVIDBITMAP_KEYED = 0x0001;

// The factors of the 24-bit effect workers, set up from the flags, the colour effects and
// the screen as a palette conversion sets up its own.
struct CVidBitmapFactors {
    uint64_t aTint[3] = {1, 1, 1}; // red, green, blue
    DWORD nTintShift = 0;
    bool bTint = false;
    uint64_t aLighten[3] = {1, 1, 1};
    DWORD nLightenShift = 0;
    bool bLighten = false;
    DWORD aLight[3] = {8, 8, 8};   // eighths
    bool bLight = false;
    DWORD aShadow[3] = {0, 0, 0};  // the screen's black after brightness and contrast
};

class CVidBitmap : public CVidImage {
public:
    CVidBitmap() = default;
    // Names the bitmap and requests it (type 1; a missing one is reported).
    CVidBitmap(const CResRef& resRef, BOOL bDoubleSize);
    CVidBitmap(const CResRef& resRef, BOOL bDoubleSize, SHORT nBitCount);

    void SetResRef(const CResRef& resRef, BOOL bDoubleSize);
    void SetRes(CResBitmap* pRes) { m_cResBitmap.m_pRes = pRes; }
    CResBitmap* GetRes() const { return m_cResBitmap.GetRes(); }

    // Queries demand the bitmap for their own use unless bDemanded promises a demand.
    int GetBitCount(BOOL bDemanded);
    BOOL GetImageDimensions(SIZE& size, BOOL bDemanded);
    // At 4 and 8 bits the colour-table entry (blue, green, red), at 24 bits the stored bytes.
    BOOL GetPixelColor(RGBQUAD& rgbColor, int x, int y, BOOL bDemanded);
    // 4- and 8-bit bitmaps only; FALSE (or 0) without a resource or at another bit count.
    BOOL GetPixelIndex(BYTE& nIndex, int x, int y, BOOL bDemanded);
    BYTE GetPixelValue(int x, int y, BOOL bDemanded);

    // Draws with the top-left corner at (x, y) on surface nSurface, cut by rClip and by
    // the surface. FALSE without a resource, for an empty clip or cut, a failed lock, or
    // a bit count other than 8 and 24.
    BOOL Render(int nSurface, int x, int y, const RECT& rClip, DWORD dwFlags, BOOL bDemanded);

    // OpenGL mode (CVidBitmap_3d.cpp): the bitmap cut into pieces of at most 512 x 512 from
    // its bottom-left, each rendered into the FX buffer and drawn as a quad with its top-left
    // at (x, y), cut by rClip; blended (CVIDBITMAP_KEYED) by alpha. FALSE for an empty clip,
    // no resource, or a bit count other than 8 and 24.
    BOOL Render3d(int x, int y, const RECT& rClip, DWORD dwFlags, BOOL bDemanded);
    BOOL DrawPiece3d(int x, int y, SIZE size, const RECT& rClip, DWORD dwFlags);

    // The effect factors of a draw with these flags, in this screen format.
    CVidBitmapFactors GetFactors(DWORD dwFlags, const CVidPaletteFormat& format) const;

    // Row workers: size.cx x size.cy source pixels, rows in file order each followed by
    // nSourceExtra bytes, written from pDest (the first pixel of the bottom destination
    // row) upwards, rows nPitch bytes apart. The 8-bit workers read g_aPaletteLookup.
    static BOOL RenderRows8To16(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra);
    static BOOL RenderRows8To24(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra);
    static BOOL RenderRows8To32(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra);
    static BOOL RenderRows24To16(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                 DWORD dwFlags, const CVidPaletteFormat& format);
    static BOOL RenderRows24To24(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                 DWORD dwFlags, const CVidPaletteFormat& format);
    static BOOL RenderRows24To32(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                 DWORD dwFlags, const CVidPaletteFormat& format);
    static BOOL RenderRowsEffects16(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                    DWORD dwFlags, const CVidPaletteFormat& format, const CVidBitmapFactors& factors);
    static BOOL RenderRowsEffects24(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                    DWORD dwFlags, const CVidPaletteFormat& format, const CVidBitmapFactors& factors);
    static BOOL RenderRowsEffects32(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                    DWORD dwFlags, const CVidPaletteFormat& format, const CVidBitmapFactors& factors);

    CResHelper<CResBitmap, SARNIC_RESTYPE_BMP> m_cResBitmap;
    SHORT m_nBitCount = CVIDBITMAP_8BIT;
    CString m_sText;
    BOOL m_bDoubleSize = FALSE;

private:
    BOOL DemandFor(BOOL bDemanded);
    void ReleaseFor(BOOL bDemanded);
};
