/*
 * Shows text wrapped into a fixed rectangle in one font. The constructor takes font, colours and
 * flags from the record, works out how many lines fit and sizes the line array before setting the
 * first text. Setting a text wraps it into that array and stores the line count; drawing only
 * places the stored lines.
 */
#include "Tarsen/ui/CUIControlLabel.h"

#include <algorithm>
#include <climits>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr DWORD CUICONTROLLABEL_FONT_OFFSET = 18;

} // namespace

CUIControlLabel::CUIControlLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlBase(pPanel, pControlInfo)
{
    SN_ASSERT(pPanel != NULL && pControlInfo != NULL, "pPanel != NULL && pControlInfo != NULL");
    CByteReader rd(pControlInfo->pData, pControlInfo->nBytes);
    rd.Seek(CRESUI_CONTROL_COMMON_BYTES);
    DWORD nStrRef = rd.ReadU32();         // 14
    BYTE aFont[8] = {};
    rd.ReadBytes(aFont, sizeof(aFont));   // 18
    COLORREF rgbForeground = rd.ReadU32(); // 26
    COLORREF rgbBackground = rd.ReadU32(); // 30
    m_wFlags = rd.ReadU16();              // 34
    SN_ASSERT(aFont[0] != 0, "pControlInfo->refTextFont[0] != 0");

    m_font.SetResRef(CResRef(aFont), Scale() == 2, TRUE);
    if (m_wFlags & CUICONTROLLABEL_USE_COLORS)
        m_font.SetColor(rgbForeground, rgbBackground, FALSE);
    // A negative height becomes 0 here, as it would turn into a huge value in a WORD.
    m_nLineHeight = (WORD)std::max<SHORT>(0, m_font.GetSecondFontHeight(FALSE));
    m_wFlags |= CUICONTROLLABEL_WRAP;
    if (!(m_wFlags & (CUICONTROLLABEL_LEFT | CUICONTROLLABEL_RIGHT)))
        m_wFlags |= CUICONTROLLABEL_CENTER;
    // A label of height 0, or in a font without a line height, keeps one line.
    int nLineHeight = std::min<int>(m_nLineHeight, m_nHeight);
    // Height 50 with lines of 12 gives 4 lines; height 10 gives 10 / 10 = 1.
    int nLines = nLineHeight > 0 ? m_nHeight / nLineHeight : 1;
    m_nMaxLines = (BYTE)std::clamp(nLines, 1, 255);
    m_aText.resize(m_nMaxLines);
    SetText(FetchString(nStrRef));
}

BOOL CUIControlLabel::CheckRecord(const UI_CONTROL_INFO& info, CString& sReason)
{
    // Size comes first because the next test indexes into the record.
    if (info.nBytes < CUICONTROLLABEL_RECORD_BYTES) {
        sReason.Format("a label record holds %u bytes, fewer than %u", info.nBytes, CUICONTROLLABEL_RECORD_BYTES);
        return FALSE;
    }
    if (info.pData[CUICONTROLLABEL_FONT_OFFSET] == 0) {
        sReason = "the label names no font";
        return FALSE;
    }
    return TRUE;
}

void CUIControlLabel::SetText(const CString& sText)
{
    m_sText = sText;
    int nLines = (m_wFlags & CUICONTROLLABEL_WRAP) ? m_nMaxLines : 1;
    // An empty text leaves old strings in the array, but with a count of 0 none is drawn.
    m_nLinesUsed =
        sText.IsEmpty() ? 0 : SnWrapText(&m_font, sText, m_nWidth, nLines, m_aText.data(), FALSE, FALSE, TRUE, INT_MAX);
    Invalidate();
}

void CUIControlLabel::SetForegroundColor(COLORREF rgbColor)
{
    if (!(m_wFlags & CUICONTROLLABEL_USE_COLORS) || rgbColor == m_font.m_rgbForeground)
        return;
    m_font.SetColor(rgbColor, m_font.m_rgbBackground, FALSE);
    Invalidate();
}

BOOL CUIControlLabel::Draw(const RECT& rClip)
{
    RECT rLockClip;
    LONG x = 0, y = 0;
    CVidMode* pMode = LockBackForDraw(rClip, rLockClip, x, y);
    if (pMode == nullptr)
        return FALSE;
    // The font's cell is held across the whole loop, for measuring and drawing, and released once.
    if (m_font.m_cResCell.Demand() != nullptr) {
        const LONG n = m_nLinesUsed, lh = m_nLineHeight;
        const LONG nBaseline = m_font.GetFontHeight(TRUE);
        // With y 100, height 50 and two lines of 12, the middle case starts at 100 + 25 - 12 =
        // 113, the bottom case at 126.
        LONG nTop = (m_wFlags & CUICONTROLLABEL_TOP)      ? y
                    : (m_wFlags & CUICONTROLLABEL_BOTTOM) ? y + m_nHeight - n * lh
                                                          : y + m_nHeight / 2 - (n * lh) / 2;
        for (LONG i = 0; i < n; ++i, nTop += lh) {
            const CString& sLine = m_aText[(size_t)i];
            LONG w = m_font.GetStringLength(sLine, TRUE);
            // A line wider than the label starts at its left edge, whatever the alignment.
            LONG nLeft = (m_wFlags & CUICONTROLLABEL_RIGHT)    ? x + std::max<LONG>(0, m_nWidth - w)
                         : (m_wFlags & CUICONTROLLABEL_CENTER) ? x + std::max<LONG>(0, m_nWidth / 2 - w / 2)
                                                               : x;
            pMode->TextOut(&m_font, sLine, nLeft, nTop + nBaseline, rLockClip, 0, TRUE);
        }
        m_font.m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
    return TRUE;
}
