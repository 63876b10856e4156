// CVidFont.h — the game's text: a bitmap font kept in a cell set, one cycle per character
// code, whose glyph pixels are intensities that a colour table turns into the text colour.
// With a font face name configured ("Font Name", needed for the double-byte languages)
// the same object draws through a GDI font of that face, sized from the bitmap font.
// Glyphs: byte b is cycle b - 1, frame 0; with double-byte support a lead byte and the
// byte after it are one glyph, cycle lead - 1, frame trail - 1. Codes 1 and 2 carry the
// metrics: their frame heights are the font height and the second font height.
#pragma once
#include <atomic>

#include "platform/CString.h"
#include "sarnic/video/CVidCell.h"
#include "platform/WinTypes.h"

class CFont3dEntry;

// The GDI handles, as Gdi.h declares them: the video mode holds a font, and the GDI
// names (TRANSPARENT, TextOutA ...) stay out of every file that includes the mode.
typedef struct HDC__* HDC;
typedef struct HGDIOBJ__* HGDIOBJ;
typedef HGDIOBJ HFONT;

class CVidFont : public CVidCell {
public:
    CVidFont();
    ~CVidFont() override;

    // Names the cell set (type 1000) and its geometry table (1100), each only when the
    // name differs from the one held; with bRequest both are requested for loading.
    // Colours go back to white, the GDI metrics are forgotten.
    void SetResRef(const CResRef& resRef, BOOL bDoubleSize, BOOL bRequest);
    // TRUE when either colour changed. The colour table is rebuilt on a change (never
    // while a face name is configured); the OpenGL mode builds its colours when it draws,
    // unless bForce.
    BOOL SetColor(COLORREF rgbForeground, COLORREF rgbBackground, BOOL bForce);

    // Width in pixels: the GDI width with a face name, else the sum of the glyph widths.
    LONG GetStringLength(const CString& sText, BOOL bDemanded);
    // The width of one single-byte character, as GetStringLength gives it. A glyph's width is
    // measured once, on the first demanded call, and kept until SetResRef names other data; with
    // a face name it is the GDI width, measured each time. Any thread.
    LONG GetCharWidth(char ch, BOOL bDemanded)
    {
        const int nKept = m_anCharWidths[(BYTE)ch].load(std::memory_order_relaxed);
        return nKept >= 0 && bDemanded ? nKept : MeasureCharWidth(ch, bDemanded);
    }
    SHORT GetFontHeight(BOOL bDemanded);
    SHORT GetSecondFontHeight(BOOL bDemanded);

    // Draws into locked surface bits (pitch in bytes) with y the baseline, clipped; a
    // glyph outside the clip is skipped but the pen still advances. 0 for null bits or a
    // font that cannot be demanded, else 1.
    BOOL RenderText(const CString& sText, BYTE* pBits, LONG nPitch, int x, int y, const RECT& rClip, DWORD dwFlags,
                    BOOL bDemanded);
    // Glyph by glyph onto a surface of the current mode, without effects. Always 1.
    BOOL TextOutToSurface(const CString& sText, int x, int y, const RECT& rClip, int nSurface);
    // The face-name path onto surface nSurface, y the baseline. -1 without a video mode, 0
    // when the surface gives no device context, else 1.
    int DrawTextGDI(int nSurface, const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags,
                    BOOL bDemanded);
    // -1 without a cell set or a video mode, 0 when the surface gives no device context.
    LONG GetGDIStringLength(int nSurface, const CString& sText, BOOL bDemanded, BOOL bUnused);
    // Makes the face-name font and measures it on the surface (or on hDC when given). 1.
    BOOL CreateGDIFont(int nSurface, HDC hDC);
    // fnUse(dc, mode) on the surface's device context, the GDI font of the current cells
    // selected into it and the old object selected back after: its answer, -1 without a mode,
    // 0 without a context.
    template <class F> LONG WithGDIFont(int nSurface, F fnUse);

    // The face name configured for text, empty when the bitmap glyphs draw.
    static const CString& GetFaceName();

    // OpenGL mode (CVidFont_3d.cpp). Every font in use is rendered once into up to eight
    // 256 x 256 page textures shared, through a counted entry, by every font object of the
    // same cell set; a string is one quad per glyph. Double-size fonts, fonts that cannot
    // be built (a thirteenth one, or one that fails) and every font while double-byte
    // support is on draw glyph by glyph through the cells' OpenGL path instead. The entry
    // list is guarded by one re-entrant lock, taken by Load3d, Unload3d, Prepare3d,
    // FindBuilt3d and TextOut3d; FreeAll3d runs without it, at the mode's shutdown.
    // Outside the OpenGL mode, or with double-byte support on, the entry calls do nothing
    // and answer 1 (TextOut3d answers 0 outside the OpenGL mode).
    // Load3d: 3 for an existing entry (one more reference), 1 for a new one, 2 when it
    // cannot be allocated or the font has no cell set. Unload3d drops this object's reference; the last one deletes the
    // entry and queues its textures for deletion.
    int Load3d();
    void Unload3d();
    // Load3d and, for a new entry, BuildPages; 0 when the entry cannot be made or built.
    BOOL Prepare3d(BOOL bDemanded);
    // Remembers the entry of this font (no reference) and builds it when needed: 3 when
    // built, else 2.
    int FindBuilt3d(BOOL bDemanded);
    // 1 when the pages of the remembered entry were built, 2 on failure (no free slot,
    // no cell set, a glyph that cannot be had).
    int BuildPages(BOOL bDemanded);
    static void FreeAll3d();
    // y is the baseline, as in RenderText.
    BOOL TextOut3d(const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags, BOOL bDemanded);
    // The bitmap glyphs drawn into the FX buffer (pBuffer, nPitch bytes a row).
    BOOL FXTextOut3d(const CString& sText, BYTE* pBuffer, LONG nPitch, int x, int y, const RECT& rClip,
                     DWORD dwFlags, BOOL bDemanded);
    // Live entries (for the tests and the debug display).
    static int GetFont3dCount();

    HFONT m_hGDIFont = nullptr;      // owned
    BOOL m_bGDIFontReady = FALSE;    // the GDI font matches the current cell set
    void* m_pFont3d = nullptr;       // the OpenGL mode's texture entry of this font
    SHORT m_nGDIHeight = -1;         // -1: the height of the first glyph
    SHORT m_nGDIAscent = -1;         // -1: not measured yet
    SHORT m_nGDILineHeight = -1;
    COLORREF m_rgbForeground = 0xFFFFFF;
    COLORREF m_rgbBackground = 0xFFFFFF;
    COLORREF m_rgbTableForeground = 0;
    COLORREF m_rgbTableBackground = 0;
    RGBQUAD m_aColorTable[256]{};    // the palette the colour table installs

private:
    // The OpenGL text paths: one quad per glyph from the entry's pages, or glyph by glyph.
    void DrawQuads3d(const CString& sText, int x, int y, const CFont3dEntry& entry, const RECT& rClip);
    BOOL DrawGlyphs3d(const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags, BOOL bDemanded);
    // The colour table for the bitmap glyphs, when colours were set and no table matches them.
    void BuildColorTable3d();

    // The glyph of the character at nPosition: cycle and frame, and the bytes it takes.
    int Glyph(const CString& sText, int nPosition, int& nCycle, int& nFrame) const;
    // Steps nPosition past the glyph there and makes it the current frame, with its size and
    // centre; FALSE when it draws nothing (no glyph, or no frame for it).
    BOOL NextGlyph(const CString& sText, int& nPosition, SIZE& size, POINT& ptCenter, BOOL bDemanded);
    void BuildColorTable();
    // The height of glyph cycle nCycle, frame 0; 0 without a cell set (reported).
    SHORT GlyphHeight(int nCycle, BOOL bDemanded);
    // The GDI font's measure (read after the font is made, hence by reference) when a face
    // is named and measured, else the height of glyph cycle nCycle.
    SHORT FontHeight(const SHORT& nGDIHeight, int nCycle, BOOL bDemanded);

    std::atomic<int> m_anCharWidths[256]; // -1: not measured yet
    void ForgetCharWidths();
    LONG MeasureCharWidth(char ch, BOOL bDemanded);
};
