// The font is a cell demanded for one number and released after it, only when the control redraws. A font
// from the data with fewer glyphs than digits and sign draws the glyphs it has: a short font is the data's
// fault, not ours, so it is logged once and never asserted.
#include "Tarsen/ui/CUIControlNumberPair.h"

#include <cstdio>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/Log.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr SHORT NUMBERPAIR_LIT = 1;
constexpr DWORD NUMBERPAIR_NEAR_PERCENT = 80;

} // namespace

CUIControlNumberPair::CUIControlNumberPair(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, 0)
{
}

void CUIControlNumberPair::SetFirstPair(DWORD nCurrent, DWORD nMaximum)
{
    if (nCurrent == m_nFirstCurrent && nMaximum == m_nFirstMaximum)
        return;
    m_nFirstCurrent = nCurrent;
    m_nFirstMaximum = nMaximum;
    Invalidate();
}

void CUIControlNumberPair::SetSecondPair(DWORD nCurrent, DWORD nMaximum)
{
    if (nCurrent == m_nSecondCurrent && nMaximum == m_nSecondMaximum)
        return;
    m_nSecondCurrent = nCurrent;
    m_nSecondMaximum = nMaximum;
    Invalidate();
}

// With a maximum of 100, a current value of 80 compares 8000 with 8000 and keeps the plain font,
// 81 to 100 take the near font and 101 the over font. A maximum of 0 means there is nothing to be
// near to, so the plain font stays whatever the current value is.
LPCSTR CUIControlNumberPair::ChooseFont(DWORD nCurrent, DWORD nMaximum)
{
    // In 64 bits: 80 % of a maximum near 4294967295 must not wrap.
    if (nMaximum == 0 || (uint64_t)nCurrent * 100 <= (uint64_t)nMaximum * NUMBERPAIR_NEAR_PERCENT)
        return CUICONTROLNUMBERPAIR_FONT;
    return nCurrent > nMaximum ? CUICONTROLNUMBERPAIR_FONT_OVER : CUICONTROLNUMBERPAIR_FONT_NEAR;
}

// A full pair such as 5 of 5 lights the frame and 4 of 5 does not. A maximum of 0 never does:
// without that test an unset pair, 0 of 0, would count as full.
SHORT CUIControlNumberPair::ChooseBackground(DWORD nCurrent, DWORD nMaximum)
{
    return nMaximum > 0 && nCurrent >= nMaximum ? NUMBERPAIR_LIT : 0;
}

LONG CUIControlNumberPair::SignWidth()
{
    // The frame table may stand in a header file of its own (BAH), which the cell's demand does
    // not hold: each query demands the header for itself.
    SIZE size{0, 0};
    if (m_digitFont.GetSequenceLength(0, FALSE) <= CUICONTROLNUMBERPAIR_SIGN ||
        !m_digitFont.GetFrameSize(0, CUICONTROLNUMBERPAIR_SIGN, size, FALSE))
        return 0;
    return size.cx;
}

// The caller has locked the back surface, named m_digitFont and holds its demand; this method only
// selects frames and renders them. The buffer is ample, since a DWORD has at most 10 digits, and 0
// still gives one digit.
void CUIControlNumberPair::DrawNumber(CVidMode* pMode, DWORD nValue, LONG x, LONG y, LONG xSign, const RECT& rLockClip)
{
    const LONG k = Scale();
    char szText[16];
    const int nLength = snprintf(szText, sizeof(szText), "%u", nValue);
    const int nGlyphs = m_digitFont.GetSequenceLength(0, TRUE);
    BOOL bShort = FALSE;
    m_digitFont.SequenceSet(0);
    m_digitFont.RealizePalette(CVIDPALETTE_KEEP_KEY);
    // The step to the left is part of the loop header, so a skipped digit still takes its place
    // and the others keep their columns.
    for (int i = nLength - 1; i >= 0; --i, x -= CUICONTROLNUMBERPAIR_STEP * k) {
        const int nGlyph = szText[i] - '0';
        if (nGlyph < 0 || nGlyph > 9 || nGlyph >= nGlyphs) {
            bShort = TRUE;
            continue;
        }
        m_digitFont.FrameSet((SHORT)nGlyph);
        pMode->RenderCell(&m_digitFont, x, y, rLockClip, TRUE, 0);
    }
    if (nGlyphs > CUICONTROLNUMBERPAIR_SIGN) {
        m_digitFont.FrameSet(CUICONTROLNUMBERPAIR_SIGN);
        pMode->RenderCell(&m_digitFont, xSign, y, rLockClip, TRUE, 0);
    } else {
        bShort = TRUE;
    }
    // The flag belongs to the control and not to a font name, so one short font silences later
    // reports about another font drawn by the same control.
    if (bShort && !m_bReportedFont) {
        m_bReportedFont = TRUE;
        CString sFont = m_digitFont.m_cResCell.GetResRef().FormatResRef();
        LogPrintf("Font %s (type 1000) has %d of the 11 glyphs of a number: the "
                  "others are left out\n",
                  sFont.GetString(), nGlyphs);
    }
}

BOOL CUIControlNumberPair::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    // Up to here nothing is held, so a failed lock can return at once. Past it no path may leave
    // before UnlockBackSurface; a cell that cannot be demanded only skips its own part.
    if (pMode == nullptr || !pMode->LockBackSurface(rClip))
        return FALSE;
    const LONG k = Scale();
    const BOOL bDouble = k == 2;
    RECT rControl;
    GetScreenRect(rControl);
    // Drawing is relative to the locked area, whose origin is the corner of rClip. A control at
    // 100 under a clip starting at 120 gets x0 = -20, and rLockClip cuts off what lies outside.
    const RECT rLockClip{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
    const LONG x0 = rControl.left - rClip.left, y0 = rControl.top - rClip.top;
    const LONG W = m_nWidth, H = m_nHeight;

    m_cCell.FrameSet(ChooseBackground(m_nSecondCurrent, m_nSecondMaximum));
    if (m_cCell.m_cResCell.Demand() != nullptr) {
        SIZE frame{0, 0};
        m_cCell.GetCurrentFrameSize(frame, FALSE);
        // A frame smaller than the control is centred: width 40 and frame 30 give an offset of 5.
        // A larger one starts at the control's corner instead of at a negative offset.
        const LONG x = W > frame.cx ? x0 + ((W - frame.cx) >> 1) : x0;
        const LONG y = H > frame.cy ? y0 + ((H - frame.cy) >> 1) : y0;
        m_cCell.RealizePalette(CVIDPALETTE_KEEP_KEY);
        pMode->RenderCell(&m_cCell, x, y, rLockClip, TRUE, 0);
        m_cCell.m_cResCell.Release();
    }

    char szText[16];
    // One cell serves both fonts in turn, so each demand is released before the cell is renamed
    // for the next number.
    m_digitFont.m_cResCell.SetResRef(CResRef(ChooseFont(m_nFirstCurrent, m_nFirstMaximum)), TRUE, TRUE);
    m_digitFont.m_bDoubleSize = bDouble;
    if (m_digitFont.m_cResCell.Demand() != nullptr) {
        const LONG nLength = snprintf(szText, sizeof(szText), "%u", m_nFirstCurrent);
        const LONG y = y0 + CUICONTROLNUMBERPAIR_MARGIN * k;
        // The last digit's position follows from the length, so that the first digit lands on the
        // margin. For 123 at scale 1 the digits stand at 12, 7 and 2 and the sign at 17, one step
        // after the last digit; at scale 2 all of these double.
        DrawNumber(pMode, m_nFirstCurrent, x0 + CUICONTROLNUMBERPAIR_STEP * k * nLength - 3 * k, y,
                   x0 + CUICONTROLNUMBERPAIR_STEP * k * nLength + CUICONTROLNUMBERPAIR_MARGIN * k, rLockClip);
        m_digitFont.m_cResCell.Release();
    }

    m_digitFont.m_cResCell.SetResRef(CResRef(CUICONTROLNUMBERPAIR_FONT), TRUE, TRUE);
    if (m_digitFont.m_cResCell.Demand() != nullptr) {
        const LONG nSign = SignWidth();
        // The maximum is aligned from the right: the sign ends one margin before the edge and the
        // last digit stands one step before the sign. At scale 1 with a sign 4 wide, the sign is
        // at W - 6 and the last digit at W - 11.
        const LONG nEdge = CUICONTROLNUMBERPAIR_MARGIN * k + CUICONTROLNUMBERPAIR_STEP * k;
        DrawNumber(pMode, m_nFirstMaximum, x0 + W - nEdge - nSign, y0 + H - nEdge,
                   x0 + W - CUICONTROLNUMBERPAIR_MARGIN * k - nSign, rLockClip);
        m_digitFont.m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
    return TRUE;
}
