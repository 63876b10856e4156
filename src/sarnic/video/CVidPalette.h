// CVidPalette.h — an image's palette and its conversion into a lookup table of finished
// pixel values, where every colour effect happens: tints, lighten, light, grey and warm
// grey, and the screen's global tint, brightness, contrast and fade.
#pragma once
#include <memory>

#include "sarnic/video/CVidColorEffects.h"
#include "platform/WinTypes.h"

// Conversion flags: the high 16 bits of a draw's dwFlags (the low bits select the pixel rule).
constexpr DWORD CVIDPALETTE_KEEP_KEY = 0x00000001;
constexpr DWORD CVIDPALETTE_GLOBAL_TINT = 0x00010000;
constexpr DWORD CVIDPALETTE_TINT = 0x00020000;
constexpr DWORD CVIDPALETTE_LIGHTEN = 0x00040000;
constexpr DWORD CVIDPALETTE_GREY = 0x00080000;
constexpr DWORD CVIDPALETTE_LIGHT = 0x00200000;
constexpr DWORD CVIDPALETTE_KEY_IF_GREEN = 0x00400000;
constexpr DWORD CVIDPALETTE_NO_RESERVED = 0x00800000;
constexpr DWORD CVIDPALETTE_SEPIA = 0x02000000;
// OpenGL conversion only: a reserved shadow entry keeps its stored colour.
constexpr DWORD CVIDPALETTE_SHADOW_AS_STORED = 0x04000000;

// What a conversion and the renderers read of the screen: the pixel format of the
// current video mode and its screen-wide effects.
struct CVidPaletteFormat {
    DWORD dwRedMask = 0xF800, dwGreenMask = 0x07E0, dwBlueMask = 0x001F;
    DWORD nRedShift = 11, nGreenShift = 5, nBlueShift = 0;
    DWORD nRedLoss = 3, nGreenLoss = 2, nBlueLoss = 3;
    DWORD dwColorKey = 0x07E0;     // pure green in the screen format
    COLORREF rgbGlobalTint = 0xFFFFFF;
    BYTE nBrightness = 0;          // the mode's brightness correction
    BYTE nContrast = 0;            // the mode's gamma correction
    BYTE nFade = 20;               // nFadeMax is full brightness, 0 black
    BYTE nFadeMax = 20;
};

class CVidBitmap;
struct CVidPaletteKept;

class CVidPalette {
public:
    static constexpr SHORT TYPE_RESOURCE = 0;
    static constexpr SHORT TYPE_RANGE = 1;
    static constexpr int NUM_RANGES = 7;
    static constexpr int RANGE_ENTRIES = 12;
    static constexpr int BLEND_ENTRIES = 8;
    static constexpr int RANGE_PAIRS = 21;
    static constexpr int FIRST_RANGE_ENTRY = 4;
    static constexpr int FIRST_BLEND_ENTRY = 88;
    static constexpr BYTE FADE_MAX = 20;

    explicit CVidPalette(SHORT nType = TYPE_RESOURCE);
    ~CVidPalette();
    // A range palette owns its table: copies go through CopyFrom, which shares it.
    CVidPalette(const CVidPalette&) = delete;
    CVidPalette& operator=(const CVidPalette&) = delete;

    // TYPE_RESOURCE: no table, m_nEntries -1. TYPE_RANGE: frees this palette's own range
    // table and allocates a new one (entry 0 the transparent colour, 1-3 black).
    void SetType(WORD nType);
    // Points at a table owned elsewhere; frees nothing.
    void SetPalette(const RGBQUAD* pPalette, int nEntries, SHORT nType);
    // Shares the other palette's table, which must outlive this palette.
    void CopyFrom(const CVidPalette& other);
    // Writes red, green and blue of the colour; the reserved byte keeps its value. The
    // previous entry; a zero entry for an index past the table.
    RGBQUAD SetEntry(WORD nIndex, COLORREF rgbColor);
    // Twelve shades of range nRange from colour number nColor: the shades are what the row
    // nColor of a colour-range bitmap holds (COLORREF each).
    void SetRangeColors(WORD nRange, BYTE nColor, const COLORREF aShades[RANGE_ENTRIES]);
    // The same from row nColor, columns 0 to 11, of a colour-range bitmap; the bitmap is
    // demanded for the call. A bitmap that cannot be had leaves the shades as they were.
    void SetRange(WORD nRange, BYTE nColor, CVidBitmap& bitmap);

    // Converts the palette into pLookup (256 words) for nBpp (16: pixel in the low half of
    // each word; otherwise a 32-bit pixel) with the flags and the effect block (null: none),
    // in the current video mode's format. nAlpha is for the 3D conversion only.
    void Realize(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha);
    // As Realize in the given format.
    void Realize(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha,
                 const CVidPaletteFormat& format);
    // The OpenGL conversions, chosen by Realize in the OpenGL mode: 32-bit words with alpha in
    // the top byte (nAlpha with CVIDIMG_TRANSLUCENT, else opaque), the key entry made
    // transparent with CVIDPALETTE_KEEP_KEY and the shadow entry half transparent.
    void RealizeResource3d(DWORD* pLookup, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha,
                           const CVidPaletteFormat& format);
    void RealizeRange3d(DWORD* pLookup, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha,
                        const CVidPaletteFormat& format);
    int GetReservedCount(DWORD dwFlags) const;
    void UpdatePhase();
    // The current video mode's format for nBpp and its screen-wide effects; without a mode
    // (or before it has a pixel format) 5-6-5 at 16 bits and red, green, blue at bits 16, 8,
    // 0 otherwise.
    static CVidPaletteFormat GetScreenFormat(int nBpp);
    // Strength 0 .. nPeriod .. 0 of a pulsing effect at phase nPhase, over 2 x nPeriod steps.
    static DWORD TriangleWave(DWORD nPhase, DWORD nPeriod);

    const RGBQUAD* GetPalette() const { return m_pPalette; }
    int GetEntries() const { return m_nEntries; }
    SHORT GetType() const { return m_nType; }

    int m_nPhase = 0;
    int m_nPhaseBase = 0; // 0: the table's address, so that palettes pulse out of step
    RGBQUAD* m_pPalette = nullptr;
    int m_nEntries = 0;
    SHORT m_nType = TYPE_RESOURCE;
    BYTE m_bOwnsPalette = FALSE;
    BYTE m_nRangeColors[NUM_RANGES]{};

private:
    // dwAlpha3d 0: the DirectDraw conversion; otherwise the OpenGL one with that alpha word.
    void RealizeResource(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects,
                         const CVidPaletteFormat& format, DWORD dwAlpha3d = 0);
    void RealizeRange(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha,
                      const CVidPaletteFormat& format);
    // RealizeRange through this palette's kept conversion.
    void RealizeRangeKept(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha,
                          const CVidPaletteFormat& format);
    static void CalcBlends(RGBQUAD* pTable);

    // The last range conversion of this palette, made on its first one: a creature's layer
    // drawn again with nothing changed copies its table instead of converting it.
    std::unique_ptr<CVidPaletteKept> m_pKeptRange;
};
