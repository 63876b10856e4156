// Fonts walk their text byte by byte; every operation that walks uses Glyph(), so the
// double-byte rule is one rule. A missing font (a name the game data lack) is reported and
// measures 0: texts are data, not invariants of the program.
#include "sarnic/video/CVidFont.h"

#include <algorithm>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidSurfaceDC.h"
#include "platform/Gdi.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "platform/System.h"

namespace {

// GetFaceName hands this out by reference while there is no program object, so it has to be an
// object that outlives the call, not a temporary.
const CString s_sNoFace;

// Text colours of the face-name path while both colours are still equal, by font name.
COLORREF DefaultGDIColor(const CResRef& resRef)
{
    // A COLORREF is 0x00BBGGRR, red in the lowest byte. This value is therefore red 255, green
    // 240, blue 5, and the next one is red 190, green 125, blue 0.
    if (resRef == CResRef("KORVAS"))
        return 0x0005F0FF;
    if (resRef == CResRef("STONESML") || resRef == CResRef("STONEBIG"))
        return 0x00007DBE;
    return 0x00FFFFFF;
}

} // namespace

CVidFont::CVidFont()
{
    // A std::atomic member without an initialiser has no dependable value before C++20.
    // GetCharWidth would take any value of 0 or more for a measured width, so the -1 marks must be
    // in place before the first query.
    ForgetCharWidths();
}

CVidFont::~CVidFont()
{
    // The GDI font belongs to this object alone. The shared OpenGL entry is not touched here: a
    // reference taken with Load3d is given back through Unload3d.
    if (m_hGDIFont != nullptr)
        DeleteObject(m_hGDIFont);
}

const CString& CVidFont::GetFaceName()
{
    // Read from the program object at each call, so a changed setting switches between the GDI and
    // the bitmap path at the next query.
    return g_pSarnic != nullptr ? g_pSarnic->m_sFontName : s_sNoFace;
}

void CVidFont::SetResRef(const CResRef& resRef, BOOL bDoubleSize, BOOL bRequest)
{
    m_cResCell.SetResRef(resRef, bRequest, TRUE);
    m_cResBAH.SetResRef(resRef, bRequest, FALSE);
    // This needs both names set first: the flag is on exactly when the cell set has no geometry
    // table beside it.
    if (m_cResCell.GetRes() != nullptr)
        m_cResCell.GetRes()->m_bCopyTables = m_cResBAH.GetRes() == nullptr;
    m_rgbForeground = 0xFFFFFF;
    m_rgbBackground = 0xFFFFFF;
    m_bDoubleSize = bDoubleSize;
    m_nGDIAscent = -1;
    m_nGDILineHeight = -1;
    // The old GDI font handle stays until CreateGDIFont replaces it. This flag is what makes the
    // next user of the font build one for the new cell set.
    m_bGDIFontReady = FALSE;
    ForgetCharWidths();
}

void CVidFont::ForgetCharWidths()
{
    // Relaxed order is enough because each slot stands alone and publishes no other data. A thread
    // that still sees -1 merely measures again.
    for (std::atomic<int>& nWidth : m_anCharWidths)
        nWidth.store(-1, std::memory_order_relaxed);
}

LONG CVidFont::MeasureCharWidth(char ch, BOOL bDemanded)
{
    // Kept only from a demanded cell set (without its data the measure is 0, not the width)
    // and never for a face, whose widths are the GDI font's.
    const LONG nWidth = GetStringLength(CString(ch), bDemanded);
    // The BYTE cast keeps the index in 0..255. Where char is signed, a code such as 0xE9 would
    // otherwise index at -23.
    if (bDemanded && GetFaceName().IsEmpty())
        m_anCharWidths[(BYTE)ch].store((int)nWidth, std::memory_order_relaxed);
    return nWidth;
}

BOOL CVidFont::SetColor(COLORREF rgbForeground, COLORREF rgbBackground, BOOL bForce)
{
    BOOL bChanged = rgbForeground != m_rgbForeground || rgbBackground != m_rgbBackground;
    m_rgbForeground = rgbForeground;
    m_rgbBackground = rgbBackground;
    // The colours are already stored at this point. In the OpenGL mode the flag tells the drawing
    // code to use them, and BuildColorTable3d makes the table later if a bitmap path needs one.
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated() && !bForce) {
        m_bPaletteSet = TRUE;
        return bChanged;
    }
    if (bChanged)
        BuildColorTable();
    return bChanged;
}

void CVidFont::BuildColorTable()
{
    // GDI text takes its colour in DrawTextGDI, so no table is needed. The table colours keep
    // their old values too, since they record only what was really built.
    if (!GetFaceName().IsEmpty())
        return;
    const int aFore[3] = {GetRValue(m_rgbForeground), GetGValue(m_rgbForeground), GetBValue(m_rgbForeground)};
    const int aBack[3] = {GetRValue(m_rgbBackground), GetGValue(m_rgbBackground), GetBValue(m_rgbBackground)};
    int aStep[3];
    // The step is kept in hundredths to stay in integers. White on black gives 25500 / 256 = 99,
    // so entry 128 becomes 128 * 99 / 100 = 126 and entry 255 becomes 252. The ramp stops just
    // short of the full text colour. A falling ramp has a negative step, and truncation toward
    // zero keeps its entries from going below 0.
    for (int c = 0; c < 3; ++c)
        aStep[c] = (aFore[c] - aBack[c]) * 100 / 256;
    m_aColorTable[0] = RGBQUAD{0, 255, 0, 0}; // the glyphs' transparent key
    for (int k = 1; k < 256; ++k) {
        BYTE aEntry[3];
        for (int c = 0; c < 3; ++c)
            aEntry[c] = (BYTE)((aBack[c] * 100 + k * aStep[c]) / 100);
        // RGBQUAD is laid out blue, green, red, the reverse of the order in aEntry.
        m_aColorTable[k] = RGBQUAD{aEntry[2], aEntry[1], aEntry[0], 0};
    }
    SetPaletteEntries(m_aColorTable, 256, CVidPalette::TYPE_RESOURCE);
    // Noting the colours the table was built from lets BuildColorTable3d skip a rebuild while they
    // still match.
    m_rgbTableForeground = m_rgbForeground;
    m_rgbTableBackground = m_rgbBackground;
}

int CVidFont::Glyph(const CString& sText, int nPosition, int& nCycle, int& nFrame) const
{
    BYTE b = (BYTE)sText.GetAt(nPosition);
    // A lead byte at the very end of the text has no trail byte and is read as a single-byte
    // glyph. With bytes 0x81 0x40 the result is cycle 128, frame 63, and 2 bytes are used.
    if (g_pSarnic != nullptr && g_pSarnic->m_bDoubleByte && IsDBCSLeadByte(b) && nPosition + 1 < sText.GetLength()) {
        nCycle = b - 1;
        nFrame = (BYTE)sText.GetAt(nPosition + 1) - 1;
        return 2;
    }
    // 'A' (65) is cycle 64. A zero byte gives cycle -1, which callers must test before using it as
    // a cycle number.
    nCycle = b - 1;
    nFrame = 0;
    return 1;
}

BOOL CVidFont::NextGlyph(const CString& sText, int& nPosition, SIZE& size, POINT& ptCenter, BOOL bDemanded)
{
    int nCycle = 0, nFrame = 0;
    // The position moves on before anything can fail. Callers answer FALSE with a plain continue
    // and have no increment of their own, so stepping later would make them loop forever on a
    // glyph without a frame.
    nPosition += Glyph(sText, nPosition, nCycle, nFrame);
    if (nCycle < 0 || nFrame < 0)
        return FALSE;
    SequenceSet((WORD)nCycle);
    FrameSet((SHORT)nFrame);
    return GetCurrentFrameSize(size, bDemanded) && GetCurrentCenterPoint(ptCenter, bDemanded);
}

SHORT CVidFont::GlyphHeight(int nCycle, BOOL bDemanded)
{
    SIZE size{0, 0};
    if (m_cResCell.GetRes() == nullptr) {
        SnReport(__LINE__, __FILE__, "FALSE"); // a font the game data lack
        return 0;
    }
    // Geometry comes from the BAH when there is one, which a demand of the cell set does not
    // cover: the header query demands for itself.
    if (!GetFrameSize((SHORT)nCycle, 0, size, FALSE))
        return 0;
    return (SHORT)size.cy;
}

LONG CVidFont::GetStringLength(const CString& sText, BOOL bDemanded)
{
    // The back surface serves only to get a device context for measuring; nothing is drawn on it.
    if (!GetFaceName().IsEmpty())
        return GetGDIStringLength(CVIDORV_SURFACE_BACK, sText, bDemanded, FALSE);
    if (m_cResCell.GetRes() == nullptr) {
        SnReport(__LINE__, __FILE__, "FALSE");
        return 0;
    }
    if (sText.IsEmpty())
        return 0;
    // This demand is paired with the Release after the loop. Empty text returns earlier so that it
    // does not demand the cells for nothing.
    if (!bDemanded && m_cResCell.Demand() == nullptr)
        return 0;
    LONG nWidth = 0;
    for (int i = 0; i < sText.GetLength();) {
        int nCycle = 0, nFrame = 0;
        i += Glyph(sText, i, nCycle, nFrame);
        SIZE size{0, 0};
        // A character without a glyph or frame adds no width, just as it does not move the pen in
        // RenderText, so measured and drawn widths agree.
        if (nCycle >= 0 && nFrame >= 0 && GetFrameSize((SHORT)nCycle, (SHORT)nFrame, size, FALSE))
            nWidth += size.cx;
    }
    if (!bDemanded)
        m_cResCell.Release();
    return nWidth;
}

SHORT CVidFont::FontHeight(const SHORT& nGDIHeight, int nCycle, BOOL bDemanded)
{
    if (!GetFaceName().IsEmpty()) {
        // nGDIHeight refers to one of this object's own metrics, which CreateGDIFont fills in. A
        // caller passing -1 can thus find the measured value in the test below. If nothing could
        // be measured it is still -1 and the bitmap height answers.
        if (!m_bGDIFontReady)
            CreateGDIFont(CVIDORV_SURFACE_BACK, nullptr);
        if (nGDIHeight != -1)
            return nGDIHeight;
    }
    return GlyphHeight(nCycle, bDemanded);
}

SHORT CVidFont::GetFontHeight(BOOL bDemanded)
{
    return FontHeight(m_nGDIAscent, 0, bDemanded);
}

SHORT CVidFont::GetSecondFontHeight(BOOL bDemanded)
{
    return FontHeight(m_nGDILineHeight, 1, bDemanded);
}

BOOL CVidFont::RenderText(const CString& sText, BYTE* pBits, LONG nPitch, int x, int y, const RECT& rClip,
                          DWORD dwFlags, BOOL bDemanded)
{
    if (pBits == nullptr)
        return FALSE;
    if (!bDemanded && m_cResCell.Demand() == nullptr)
        return FALSE;
    // The palette is realized once for the whole string, before the first glyph is rendered.
    RealizePalette(dwFlags);
    for (int i = 0; i < sText.GetLength();) {
        SIZE size{0, 0};
        POINT ptCenter{0, 0};
        if (!NextGlyph(sText, i, size, ptCenter, FALSE))
            continue;
        // y is the baseline: each glyph's centre gives its ascent. A glyph reaching above
        // the bits starts lower in its own rows instead of at a negative row.
        RECT rGlyph{x, y - ptCenter.y, x + size.cx, y - ptCenter.y + size.cy};
        RECT rMeet;
        // With y = 5 and a centre 8 rows down, the glyph's top would be row -3. Render then gets y
        // = 8 and a source offset of 3 rows, so the fourth glyph row lands on row 0.
        if (IntersectRect(&rMeet, &rGlyph, &rClip))
            Render(pBits, nPitch, x + ptCenter.x, std::max<int>(y, ptCenter.y), rClip, TRUE, dwFlags,
                   POINT{0, std::max<LONG>(ptCenter.y - y, 0)});
        x += size.cx;
    }
    if (!bDemanded)
        m_cResCell.Release();
    return TRUE;
}

BOOL CVidFont::TextOutToSurface(const CString& sText, int x, int y, const RECT& rClip, int nSurface)
{
    for (int i = 0; i < sText.GetLength();) {
        SIZE size{0, 0};
        POINT ptCenter{0, 0};
        if (!NextGlyph(sText, i, size, ptCenter, FALSE))
            continue;
        // No test against the clip is made here; the rectangle goes along to RenderToSurface,
        // whose result does not stop the string.
        RenderToSurface(nSurface, x + ptCenter.x, y, rClip, nullptr, 0, 0, -1);
        x += size.cx;
    }
    return TRUE;
}

BOOL CVidFont::CreateGDIFont(int nSurface, HDC hDC)
{
    SN_ASSERT(!g_pSarnic->cVideo.Is3dAccelerated(), "!g_pSarnic->cVideo.Is3dAccelerated()");
    // The configured height wins; otherwise the font is sized from glyph cycle 0, the bitmap
    // font's own height.
    SHORT nHeight = m_nGDIHeight != -1 ? m_nGDIHeight : GlyphHeight(0, FALSE);
    if (m_hGDIFont != nullptr)
        DeleteObject(m_hGDIFont);
    // A negative height asks GDI for that character height, without the internal leading that a
    // positive cell height would include.
    m_hGDIFont = CreateFontA(-nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, GetFaceName());
    m_bGDIFontReady = TRUE;
    CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode();
    if (pMode == nullptr)
        return TRUE;
    CVidSurfaceDC dc;
    // WithGDIFont passes the context it already holds. Other callers pass null, and a context is
    // taken from the surface for the measuring.
    if (hDC == nullptr) {
        if (!dc.GetDC(pMode, (DWORD)nSurface))
            return TRUE;
        hDC = dc.Get();
    }
    // GetTextMetricsA reports on the font selected into the context, so the selection must come
    // first.
    HGDIOBJ hOld = SelectObject(hDC, m_hGDIFont);
    TEXTMETRICA tm{};
    if (GetTextMetricsA(hDC, &tm)) {
        m_nGDILineHeight = (SHORT)tm.tmHeight;
        // The ascent is the distance from the top of the line to the baseline. A height of 16 with
        // a descent of 4 gives 12.
        m_nGDIAscent = (SHORT)(tm.tmHeight - tm.tmDescent);
    }
    // Putting the old object back leaves the font selected nowhere, as GDI requires before
    // DeleteObject may free it.
    if (hOld != nullptr)
        SelectObject(hDC, hOld);
    return TRUE;
}

template <class F> LONG CVidFont::WithGDIFont(int nSurface, F fnUse)
{
    CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode();
    if (pMode == nullptr)
        return -1;
    CVidSurfaceDC dc;
    if (!dc.GetDC(pMode, (DWORD)nSurface))
        return 0;
    // The font must exist before it is selected. It is made late, on first use after SetResRef,
    // with the context already in hand.
    if (!m_bGDIFontReady)
        CreateGDIFont(nSurface, dc.Get());
    HGDIOBJ hOld = SelectObject(dc.Get(), m_hGDIFont);
    const LONG nAnswer = fnUse(dc.Get(), *pMode);
    if (hOld != nullptr)
        SelectObject(dc.Get(), hOld);
    return nAnswer;
}

LONG CVidFont::GetGDIStringLength(int nSurface, const CString& sText, BOOL bDemanded, BOOL bUnused)
{
    if (m_cResCell.GetRes() == nullptr) {
        SnReport(__LINE__, __FILE__, "FALSE");
        return -1;
    }
    return WithGDIFont(nSurface, [&](HDC hDC, CVidMode&) {
        SIZE size{0, 0};
        // The length is counted in bytes, as the A functions expect, so a double-byte character
        // counts as two. size starts at zero, so a failed call answers 0.
        GetTextExtentPoint32A(hDC, sText, sText.GetLength(), &size);
        return (LONG)size.cx;
    });
}

int CVidFont::DrawTextGDI(int nSurface, const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags,
                          BOOL bDemanded)
{
    SN_ASSERT(!g_pSarnic->cVideo.Is3dAccelerated(), "!g_pSarnic->cVideo.Is3dAccelerated()");
    return (int)WithGDIFont(nSurface, [&](HDC hDC, CVidMode& mode) {
        SetBkMode(hDC, TRANSPARENT);
        // Equal colours, such as the white pair SetResRef leaves behind, mean that no text colour
        // was chosen, and the font's default is taken instead.
        COLORREF rgb = m_rgbForeground != m_rgbBackground ? m_rgbForeground : DefaultGDIColor(m_cResCell.GetResRef());
        rgb = mode.ApplyBrightnessContrast(rgb);
        if (dwFlags & CVIDPALETTE_TINT) {
            COLORREF rgbTint = GetTintColor();
            // Dividing by 256 keeps each product within a byte: 255 under a tint of 128 becomes
            // 127, and under a full tint of 255 it becomes 254.
            rgb = RGB((BYTE)(GetRValue(rgb) * GetRValue(rgbTint) / 256),
                      (BYTE)(GetGValue(rgb) * GetGValue(rgbTint) / 256),
                      (BYTE)(GetBValue(rgb) * GetBValue(rgbTint) / 256));
        }
        SetTextColor(hDC, rgb);
        // Read inside the callback, after WithGDIFont has made and measured the font. By default
        // GDI places text by its top edge, so the ascent comes off the baseline: y = 100 with
        // ascent 12 draws from row 88.
        LONG nAscent = !GetFaceName().IsEmpty() && m_nGDIAscent != -1 ? m_nGDIAscent : GlyphHeight(0, bDemanded);
        ExtTextOutA(hDC, x, y - nAscent, ETO_CLIPPED, &rClip, sText, (UINT)sText.GetLength(), nullptr);
        return (LONG)1;
    });
}
