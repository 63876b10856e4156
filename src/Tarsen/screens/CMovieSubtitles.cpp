/*
 * Keeps a strip of subtitle text in step with a movie by counting frames. The constructor copies
 * the entries and makes the off-screen surface; each OnFrame call advances the counter and, when
 * the next entry is due, stores its text, clears the strip and draws it through WrapLines. Without
 * a surface the texts still advance, but nothing is drawn.
 */
#include "Tarsen/screens/CMovieSubtitles.h"

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/video/CVidMode.h"

CMovieSubtitles::CMovieSubtitles(CTarsenSubtitle* pEntries, COLORREF rgbColor, LONG nStripWidth, CVidFont* pFont,
                                 CVidMode* pMode)
    : m_rgbColor(rgbColor), m_pFont(pFont), m_pMode(pMode)
{
    for (CTarsenSubtitle* p = pEntries; p != nullptr && p->nFrame > 0; ++p)
        m_aEntries.push_back(*p);
    // The font is used before any check, so it must not be null, while a null mode merely leaves
    // the strip out. A font height of 20 gives a strip 80 high.
    const LONG nHeight = CMOVIESUBTITLES_LINES * (LONG)m_pFont->GetFontHeight(FALSE);
    SetRect(&m_rStrip, 0, 0, nStripWidth, nHeight);
    if (m_pMode == nullptr || nStripWidth <= 0 || nHeight <= 0 || m_pMode->GetNumSurfaces() <= CMOVIESUBTITLES_SURFACE)
        return;
    IDirectDrawSurface*& pSurface = m_pMode->pSurfaces[CMOVIESUBTITLES_SURFACE];
    m_pMode->DestroySurface(&pSurface);
    m_bSurface = m_pMode->CreateSurface(&pSurface, SIZE{nStripWidth, nHeight});
    if (m_bSurface)
        Clear();
}

CMovieSubtitles::~CMovieSubtitles()
{
    if (m_bSurface && m_pMode->GetNumSurfaces() > CMOVIESUBTITLES_SURFACE)
        m_pMode->DestroySurface(&m_pMode->pSurfaces[CMOVIESUBTITLES_SURFACE]);
}

void CMovieSubtitles::Reset()
{
    m_nFrameCounter = 0;
    m_nIndex = 0;
    m_sText.Empty();
    if (m_bSurface)
        Clear();
}

void CMovieSubtitles::Clear()
{
    // The fill retries a busy or lost surface itself.
    m_pMode->FillSurface(CMOVIESUBTITLES_SURFACE, 0);
}

void CMovieSubtitles::OnFrame()
{
    ++m_nFrameCounter;
    // At most one entry is taken per call, and the entries must be in frame order: two entries for
    // frame 10 show on frames 10 and 11.
    if (m_nIndex >= m_aEntries.size() || m_nFrameCounter < m_aEntries[m_nIndex].nFrame)
        return;
    m_sText = m_aEntries[m_nIndex].sText;
    ++m_nIndex;
    if (!m_bSurface)
        return;
    Clear();
    DrawText();
}

std::vector<CString> CMovieSubtitles::WrapLines(const CString& sText, LONG nStripWidth,
                                                const std::function<LONG(const CString&)>& fnWidth)
{
    std::vector<CString> aLines;
    if (sText.IsEmpty())
        return aLines;
    const LONG nWidth = fnWidth(sText);
    if (nWidth < nStripWidth) {
        aLines.push_back(sText);
        return aLines;
    }
    CString sRest = sText;
    while ((int)aLines.size() < CMOVIESUBTITLES_LINES && !sRest.IsEmpty()) {
        if (fnWidth(sRest) <= nStripWidth) {
            aLines.push_back(sRest);
            break;
        }
        // The first prefix wider than the strip ends at the character that overflows.
        int nOver = 1;
        while (nOver < sRest.GetLength() && fnWidth(sRest.Left(nOver)) <= nStripWidth)
            ++nOver;
        int nBlank = -1;
        // The search starts at the overflowing character itself, so a blank there still ends the
        // line. With room for 9 equal characters, "HELLO THERE YOU" overflows at index 9, breaks
        // at blank 5 and leaves "THERE YOU".
        for (int i = nOver - 1; i >= 0; --i) {
            if (sRest[i] == ' ') {
                nBlank = i;
                break;
            }
        }
        if (nBlank < 0)
            break;
        aLines.push_back(sRest.Left(nBlank));
        sRest = sRest.Mid(nBlank + 1);
    }
    return aLines;
}

void CMovieSubtitles::DrawText()
{
    if (m_sText.IsEmpty() || !m_bSurface)
        return;
    const LONG nLine = m_pFont->GetFontHeight(FALSE);
    const LONG nStrip = m_rStrip.right;
    m_pFont->SetColor(m_rgbColor, 0, FALSE);
    const std::vector<CString> aLines =
        WrapLines(m_sText, nStrip, [this](const CString& s) { return m_pFont->GetStringLength(s, FALSE); });
    // Only a single line narrower than the strip is centred: 200 in a strip of 640 starts at x
    // 220.
    if (aLines.size() == 1 && m_pFont->GetStringLength(m_sText, FALSE) < nStrip) {
        const LONG x = nStrip / 2 - m_pFont->GetStringLength(m_sText, FALSE) / 2;
        m_pFont->TextOutToSurface(m_sText, x, nLine, m_rStrip, CMOVIESUBTITLES_SURFACE);
        return;
    }
    for (size_t i = 0; i < aLines.size(); ++i)
        m_pFont->TextOutToSurface(aLines[i], 0, nLine * (LONG)(i + 1), m_rStrip, CMOVIESUBTITLES_SURFACE);
}
