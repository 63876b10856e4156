// Gdi.h — the text calls of Windows GDI, drawn with FreeType straight into surface memory.
// A device context is a view of pixels the caller holds (a locked surface): pointer,
// pitch, size and pixel format. Fonts are faces of the DejaVu family chosen by face name;
// texts are bytes of the active code page (GetACP), converted to Unicode before drawing;
// while the code page is a double-byte one every face is the double-byte font file, which
// holds the ideographs that DejaVu lacks. Glyphs are drawn without smoothing, in the text
// colour only, so no drawn pixel mixes into the surface's transparent colour.
// All calls take one lock: any thread, though the engine draws from the main thread only.
#pragma once
#include "platform/WinTypes.h"

typedef struct HDC__* HDC;
typedef struct HGDIOBJ__* HGDIOBJ;
typedef HGDIOBJ HFONT;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr DWORD DEFAULT_CHARSET = 1;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD DEFAULT_PITCH = 0;
constexpr DWORD FF_DONTCARE = 0;

struct TEXTMETRICA {
    LONG tmHeight;           // ascent + descent
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;  // tmHeight less the em height
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};

// The pixel format of a device context's memory: 16 bits (channel masks), 24 bits (three
// bytes, lowest first) or 32 bits (one word); the masks say where each channel lies.
struct GDIPIXELFORMAT {
    int nBitsPerPixel;
    DWORD dwRedMask;
    DWORD dwGreenMask;
    DWORD dwBlueMask;
};

// A device context over nWidth x nHeight pixels at pBits, rows nPitch bytes apart. Nothing
// is drawn outside that area. Null for a null pointer, a size below 1 or another depth.
// The memory must outlive the context; DeleteDC frees the context only.
HDC CreateSurfaceDC(void* pBits, LONG nPitch, LONG nWidth, LONG nHeight, const GDIPIXELFORMAT& format);
BOOL DeleteDC(HDC hDC);

// nHeight < 0: the character (em) height is -nHeight pixels; nHeight > 0: ascent plus
// descent is nHeight pixels; 0: 16 pixels. Weights of 600 and more take the bold face.
// A face without a file of its own takes DejaVu Sans; null when no font file opens.
HFONT CreateFontA(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD nCharSet, DWORD nOutPrecision, DWORD nClipPrecision,
                  DWORD nQuality, DWORD nPitchAndFamily, LPCSTR pszFaceName);
// Frees a font; FALSE for null or a font still selected into a context.
BOOL DeleteObject(HGDIOBJ hObject);
// Selects the font and answers the one selected before (the stock font at first); null
// for a null context or font.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
// The previous colour / mode.
COLORREF SetTextColor(HDC hDC, COLORREF rgb);
COLORREF SetBkColor(HDC hDC, COLORREF rgb);
int SetBkMode(HDC hDC, int nMode);

// (x, y) is the top-left corner of the text cell; the baseline lies tmAscent below it.
BOOL TextOutA(HDC hDC, int x, int y, LPCSTR pszText, int nCount);
// With ETO_CLIPPED nothing is drawn outside pRect; with ETO_OPAQUE pRect is first filled
// with the background colour. pDx (advances per character) may be null.
BOOL ExtTextOutA(HDC hDC, int x, int y, UINT nOptions, const RECT* pRect, LPCSTR pszText, UINT nCount,
                 const INT* pDx);
BOOL GetTextExtentPoint32A(HDC hDC, LPCSTR pszText, int nCount, SIZE* pSize);
BOOL GetTextMetricsA(HDC hDC, TEXTMETRICA* pMetrics);

// The font file of double-byte code pages (settings "Double Byte Font File"); the Debian
// CJK font until set. A file that does not open makes such fonts fall back to DejaVu Sans.
void SetDoubleByteFontFile(LPCSTR pszPath);
// The folder of the DejaVu files; the Debian one until set (for tests and other systems).
void SetGdiFontFolder(LPCSTR pszPath);
