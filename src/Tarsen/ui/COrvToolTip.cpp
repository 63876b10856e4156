// The tooltip scroll. Its pieces are sequences of its own cell, so drawing a piece sets the
// cell's sequence and frame and puts them back afterwards. The middle's width grows from the
// two half ends to the text's width in one step after the cursor reopens it; the drawn width
// is the one the background was saved for, so that the restore covers what was drawn.
// Pieces or glyphs that cannot be drawn come from the game data: they are logged and the
// frame goes without a tooltip, never stopped.
#include "Tarsen/ui/COrvToolTip.h"

#include <algorithm>
#include <climits>

#include "Tarsen/CTarsenSarnic.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidSoftBlt.h"

namespace {

const char* const CORVTOOLTIP_FONT = "TOOLFONT";
constexpr WORD CORVTOOLTIP_MIDDLE = 0;
constexpr WORD CORVTOOLTIP_LEFT = 1;
constexpr WORD CORVTOOLTIP_RIGHT = 2;
constexpr int CORVTOOLTIP_TEXT_MARGIN = 8;
constexpr DWORD CORVTOOLTIP_FX_FLAGS = CVIDCELL_FXPREP_CLEARFILL | CVIDPALETTE_KEEP_KEY;

CVidMode* ToolTipMode()
{
    return g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
}

// The talk table's text of a string reference; FALSE for -1, for one it lacks and for an
// entry without text.
BOOL FetchToolTipText(DWORD nStrRef, CString& sText)
{
    sText.Empty();
    CTlkString text;
    if (nStrRef == CTLKTABLE_NO_STRREF || g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->m_tlkTable.Fetch(nStrRef, text))
        return FALSE;
    sText = text.m_sText;
    return !sText.IsEmpty();
}

// Keeps a cell's sequence and frame across the drawing of another of its pieces.
class CToolTipPiece {
public:
    CToolTipPiece(CVidCell& cell, WORD nSequence, SHORT nFrame)
        : m_cell(cell), m_nSequence(cell.m_nCurrentSequence), m_nFrame(cell.m_nCurrentFrame)
    {
        m_cell.m_nCurrentSequence = nSequence;
        m_cell.m_nCurrentFrame = nFrame;
    }
    ~CToolTipPiece()
    {
        m_cell.m_nCurrentSequence = m_nSequence;
        m_cell.m_nCurrentFrame = m_nFrame;
    }
    CToolTipPiece(const CToolTipPiece&) = delete;
    CToolTipPiece& operator=(const CToolTipPiece&) = delete;

private:
    CVidCell& m_cell;
    WORD m_nSequence;
    SHORT m_nFrame;
};

// Wraps into at most nLines lines; without the font's glyphs the text keeps its own line
// feeds, so that a tooltip still says what it says.
void WrapToolTipLines(CVidFont& font, const CString& sText, int nWidth, int nLines, CString* aLines)
{
    for (int i = 0; i < nLines; ++i)
        aLines[i].Empty();
    if (sText.IsEmpty() || SnWrapText(&font, sText, nWidth, nLines, aLines, FALSE, FALSE, TRUE, INT_MAX) > 0)
        return;
    CString sRest = sText;
    for (int i = 0; i < nLines && !sRest.IsEmpty(); ++i) {
        int nFeed = i + 1 < nLines ? SnFindChar(sRest, '\n') : -1;
        aLines[i] = nFeed >= 0 ? sRest.Left(nFeed) : sRest;
        sRest = nFeed >= 0 ? sRest.Mid(nFeed + 1) : CString();
    }
}

} // namespace

BOOL COrvToolTip::Initialize()
{
    SequenceSet(CORVTOOLTIP_MIDDLE);
    m_nState = CORVTOOLTIP_OPEN;
    m_cFont.SetResRef(CResRef(CORVTOOLTIP_FONT), FALSE, TRUE);
    m_cFont.SetColor(CORVTOOLTIP_TEXT_COLOR, CORVTOOLTIP_TEXT_BACKGROUND, FALSE);
    BOOL bFont = m_cFont.m_cResCell.Demand() != nullptr;
    if (!bFont)
        LogPrintf("Font %s (type 1000) cannot be had: tooltips show no text\n", CORVTOOLTIP_FONT);
    m_nMaxWidth = CORVTOOLTIP_MAX_WIDTH;
    m_nLeftFrame = 0;
    m_nRightFrame = 0;
    BOOL bCell = m_cResCell.GetRes() != nullptr && GetNumberSequences(FALSE) > CORVTOOLTIP_RIGHT;
    m_nLeftFrames = bCell ? GetSequenceLength(CORVTOOLTIP_LEFT, FALSE) : 0;
    m_nRightFrames = bCell ? GetSequenceLength(CORVTOOLTIP_RIGHT, FALSE) : 0;
    int nLeft = 0, nRight = 0;
    GetEnds(nLeft, nRight);
    m_nCurrentWidth = (WORD)(nLeft / 2 + nRight / 2);
    m_nDrawnWidth = m_nCurrentWidth;
    m_nTextWidth = 0;
    if (!bCell)
        LogPrintf("Cell %s (type 1000) cannot be had: tooltips are not drawn\n",
                  m_cResCell.GetResRef().FormatResRef().GetString());
    return bCell && bFont;
}

void COrvToolTip::GetEnds(int& nLeft, int& nRight)
{
    SIZE size{0, 0};
    nLeft = GetFrameSize((SHORT)CORVTOOLTIP_LEFT, (SHORT)m_nLeftFrame, size, FALSE) ? size.cx : 0;
    size = SIZE{0, 0};
    nRight = GetFrameSize((SHORT)CORVTOOLTIP_RIGHT, (SHORT)m_nRightFrame, size, FALSE) ? size.cx : 0;
}

BOOL COrvToolTip::GetMiddle(int& nHeight, int& nCenterY)
{
    SIZE size{0, 0};
    POINT ptCenter{0, 0};
    if (!GetFrameSize((SHORT)CORVTOOLTIP_MIDDLE, 0, size, FALSE) ||
        !GetFrameCenterPoint((SHORT)CORVTOOLTIP_MIDDLE, 0, ptCenter, FALSE))
        return FALSE;
    nHeight = size.cy;
    nCenterY = ptCenter.y;
    return TRUE;
}

int COrvToolTip::Room()
{
    int nLeft = 0, nRight = 0;
    GetEnds(nLeft, nRight);
    return std::max(0, (int)m_nMaxWidth - nLeft - nRight);
}

int COrvToolTip::WrapWidth(int nRoom)
{
    // A room of 8 pixels or less would wrap every glyph onto a line of its own.
    int nGlyph = std::max<int>(1, (int)m_cFont.GetStringLength("W", FALSE));
    return std::max(nRoom - CORVTOOLTIP_TEXT_MARGIN, nGlyph);
}

void COrvToolTip::SetTextWidth()
{
    SnTrimTrailingSpace(m_sLine2.IsEmpty() ? m_sLine1 : m_sLine2);
    int nWidest = 0;
    for (const CString* pLine : {&m_sLine1, &m_sLine2})
        if (!pLine->IsEmpty())
            nWidest = std::max<int>(nWidest, (int)m_cFont.GetStringLength(*pLine, FALSE));
    int nWidth = nWidest > 0 ? nWidest + CORVTOOLTIP_TEXT_MARGIN : 0;
    m_nTextWidth = (WORD)std::min(nWidth, Room());
}

void COrvToolTip::Wrap(const CString& sText, int nWidth)
{
    CString aLines[2];
    WrapToolTipLines(m_cFont, sText, nWidth, 2, aLines);
    m_sLine1 = aLines[0];
    m_sLine2 = aLines[1];
}

void COrvToolTip::SetText(DWORD nStrRef, const CString& sText)
{
    m_nTextWidth = 0;
    m_sLine1.Empty();
    m_sLine2.Empty();
    int nRoom = Room();
    CString sString;
    BOOL bString = FetchToolTipText(nStrRef, sString);
    if (!sText.IsEmpty()) {
        if (bString) {
            // The string is the first line; the text gets the second, one line of the room.
            m_sLine1 = sString;
            SnTrimTrailingSpace(m_sLine1);
            CString aLine[1];
            WrapToolTipLines(m_cFont, sText, std::max(nRoom, 1), 1, aLine);
            m_sLine2 = aLine[0];
        } else {
            int nFeed = SnFindChar(sText, '\n');
            if (nFeed >= 0) {
                m_sLine1 = sText.Left(nFeed);
                SnTrimTrailingSpace(m_sLine1);
                CString aLine[1];
                WrapToolTipLines(m_cFont, sText.Mid(nFeed + 1), WrapWidth(nRoom), 1, aLine);
                m_sLine2 = aLine[0];
            } else {
                Wrap(sText, WrapWidth(nRoom));
            }
        }
    } else if (bString) {
        Wrap(sString, WrapWidth(nRoom));
    }
    if (m_sLine1.IsEmpty() && !m_sLine2.IsEmpty()) {
        m_sLine1 = m_sLine2;
        m_sLine2.Empty();
    }
    SetTextWidth();
}

void COrvToolTip::SetTextEx(DWORD nStrRef, DWORD nPrefix, DWORD nSuffix, const CString& sHotKey)
{
    if (nStrRef == CTLKTABLE_NO_STRREF)
        return;
    m_sLine1.Empty();
    m_sLine2.Empty();
    m_nTextWidth = 0;
    CString sString;
    if (!FetchToolTipText(nStrRef, sString))
        return;
    CString sText, sPart;
    if (FetchToolTipText(nPrefix, sPart))
        sText += sPart;
    sText += sString;
    if (FetchToolTipText(nSuffix, sPart))
        sText += sPart;
    sText += sHotKey;
    Wrap(sText, WrapWidth(Room()));
    SetTextWidth();
}

void COrvToolTip::Reopen()
{
    m_nState = CORVTOOLTIP_CLOSED;
    m_nLeftFrame = 0;
    m_nRightFrame = 0;
    int nLeft = 0, nRight = 0;
    GetEnds(nLeft, nRight);
    m_nCurrentWidth = (WORD)(nLeft / 2 + nRight / 2);
    m_nState = CORVTOOLTIP_OPENING;
}

BOOL COrvToolTip::FrameAdvance()
{
    int nLeft = 0, nRight = 0;
    switch (m_nState) {
    case CORVTOOLTIP_OPENING:
        m_nLeftFrame = m_nLeftFrames > 0 ? (WORD)((m_nLeftFrame + 1) % m_nLeftFrames) : 0;
        m_nRightFrame = m_nRightFrames > 0 ? (WORD)((m_nRightFrame + 1) % m_nRightFrames) : 0;
        m_nState = CORVTOOLTIP_OPEN;
        GetEnds(nLeft, nRight);
        m_nCurrentWidth = (WORD)(nLeft / 2 + nRight / 2 + m_nTextWidth);
        break;
    case CORVTOOLTIP_OPEN:
        GetEnds(nLeft, nRight);
        m_nCurrentWidth = (WORD)(nLeft / 2 + nRight / 2 + m_nTextWidth);
        break;
    case CORVTOOLTIP_CLOSED:
        break;
    default:
        SnReport(__LINE__, __FILE__, "FALSE");
        m_nState = CORVTOOLTIP_CLOSED;
        break;
    }
    return TRUE;
}

BOOL COrvToolTip::Placement(int x, int y, const RECT& rClip, RECT& rPlace)
{
    int nLeft = 0, nRight = 0, nHeight = 0, nCenterY = 0;
    if (!GetMiddle(nHeight, nCenterY))
        return FALSE;
    GetEnds(nLeft, nRight);
    int nDrawn = m_nDrawnWidth;
    int nTotal = nDrawn + nLeft / 2 + nRight / 2;
    int nX = x - nDrawn / 2;
    nX = std::max<int>(nX, rClip.left);
    nX = std::min<int>(nX, rClip.right - nTotal);
    int nY = y - nCenterY;
    nY = std::max<int>(nY, rClip.top);
    nY = std::min<int>(nY, rClip.bottom - nHeight);
    rPlace = RECT{nX, nY, nX + nTotal, nY + nHeight};
    return TRUE;
}

void COrvToolTip::GetFrameRect(int x, int y, const RECT& rClip, RECT& rFrame, BOOL /*bGrow*/)
{
    SetRectEmpty(&rFrame);
    // OpenGL draws the pointer without saving the screen under it: the rectangle asked for
    // just before the draw takes the width, as the save does in the other modes.
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated())
        m_nDrawnWidth = m_nCurrentWidth;
    RECT rPlace;
    if (!Placement(x, y, rClip, rPlace))
        return;
    IntersectRect(&rFrame, &rPlace, &rClip);
}

BOOL COrvToolTip::StoreBackground(int nSourceSurface, int nSaveSurface, int x, int y, const RECT& rClip, RECT& rArea,
                                  BOOL bGrow)
{
    SetRectEmpty(&rArea);
    m_bBackgroundLost = FALSE;
    m_nDrawnWidth = m_nCurrentWidth;
    CVidMode* pMode = ToolTipMode();
    if (pMode == nullptr)
        return FALSE;
    if (m_cResCell.GetRes() == nullptr) {
        SnReport(__LINE__, __FILE__, "pRes != NULL");
        return FALSE;
    }
    RECT rFrame;
    GetFrameRect(x, y, rClip, rFrame, bGrow);
    IDirectDrawSurface* pSource = pMode->GetSurface((DWORD)nSourceSurface);
    IDirectDrawSurface* pSave = pMode->GetSurface((DWORD)nSaveSurface);
    if (IsRectEmpty(&rFrame) || pSource == nullptr || pSave == nullptr)
        return TRUE;
    // The save area is smaller than a screen: what it cannot hold is not saved.
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    pSave->GetSurfaceDesc(&desc);
    rFrame.right = std::min<LONG>(rFrame.right, rFrame.left + (LONG)desc.dwWidth);
    rFrame.bottom = std::min<LONG>(rFrame.bottom, rFrame.top + (LONG)desc.dwHeight);
    const HRESULT hr = pMode->RetryCopy(
        [&] { return g_pSarnic->cVideo.cSoftBlt.BltFast(pSave, 0, 0, pSource, &rFrame, DDBLTFAST_WAIT); },
        CORVTOOLTIP_STORE_TRIES);
    if (hr != DD_OK) {
        // Without the screen under it the scroll would leave a trail: none this frame.
        m_bBackgroundLost = TRUE;
        return FALSE;
    }
    rArea = rFrame;
    return TRUE;
}

BOOL COrvToolTip::GetCurrentFrame(CCellFrame& frame)
{
    if (!GetFrame(FALSE))
        return FALSE;
    frame = *m_pFrame;
    EndDraw();
    return TRUE;
}

void COrvToolTip::RenderText(const RECT& rText, const RECT& rClip, int nMaxWidth)
{
    CVidMode* pMode = ToolTipMode();
    int nLines = GetLineCount();
    if (pMode == nullptr || nLines == 0)
        return;
    int nFontHeight = m_cFont.GetFontHeight(FALSE);
    int nLineHeight = m_cFont.GetSecondFontHeight(FALSE);
    int nHeight = rText.bottom - rText.top, nWidth = rText.right - rText.left;
    int nBaseline = rText.top + (nHeight - nLines * nLineHeight) / 2 + nFontHeight;
    const CString* aLines[2] = {&m_sLine1, &m_sLine2};
    for (int i = 0; i < nLines; ++i) {
        int nLength = std::min<int>((int)m_cFont.GetStringLength(*aLines[i], FALSE), nMaxWidth);
        int nX = rText.left + nWidth / 2 - nLength / 2;
        RECT rLine{std::max(rClip.left, (LONG)nX), rClip.top, std::min<LONG>(rClip.right, nX + nLength), rClip.bottom};
        if (!pMode->FXTextOut(&m_cFont, *aLines[i], nX, nBaseline + i * nLineHeight, rLine, 0, FALSE))
            LogPrintf("Font %s (type 1000): a tooltip line cannot be drawn\n", CORVTOOLTIP_FONT);
    }
}

BOOL COrvToolTip::RenderToSurface(int nSurface, int x, int y, const RECT& rClip, CVidPoly* /*pPolys*/, int /*nPolys*/,
                                  DWORD dwFlags, int /*nTransVal*/)
{
    CVidMode* pMode = ToolTipMode();
    if (pMode == nullptr || m_bBackgroundLost)
        return FALSE;
    if (m_cResCell.Demand() == nullptr)
        return FALSE;
    int nLeft = 0, nRight = 0, nHeight = 0, nCenterY = 0;
    RECT rPlace;
    if (!GetMiddle(nHeight, nCenterY) || !Placement(x, y, rClip, rPlace)) {
        m_cResCell.Release();
        return FALSE;
    }
    GetEnds(nLeft, nRight);
    RealizePalette(dwFlags);
    DWORD dwFx = dwFlags | CORVTOOLTIP_FX_FLAGS;
    int nTotal = rPlace.right - rPlace.left;
    RECT rFx{0, 0, nTotal, nHeight};
    SIZE fxSize{0, 0};
    // The FX surface holds at most its own size: a larger scroll is cut, never overrun.
    if (pMode->GetFXSize(fxSize)) {
        rFx.right = std::min<LONG>(rFx.right, fxSize.cx);
        rFx.bottom = std::min<LONG>(rFx.bottom, fxSize.cy);
    }
    if (!pMode->FXPrep(rFx, dwFx, POINT{rPlace.left, rPlace.top}, POINT{0, 0}, rClip) || !pMode->FXLock(rFx, dwFx)) {
        m_cResCell.Release();
        return FALSE;
    }
    BOOL bDrawn = TRUE;
    {
        // The middle, centred and held between the half ends.
        SIZE middle{0, 0};
        POINT ptMiddle{0, 0};
        GetFrameSize((SHORT)CORVTOOLTIP_MIDDLE, 0, middle, TRUE);
        GetFrameCenterPoint((SHORT)CORVTOOLTIP_MIDDLE, 0, ptMiddle, TRUE);
        RECT rMiddle{nLeft / 2, 0, nTotal - nRight / 2, nHeight};
        CToolTipPiece piece(*this, CORVTOOLTIP_MIDDLE, 0);
        bDrawn = pMode->FXRenderCell(this, nTotal / 2 - middle.cx / 2 + ptMiddle.x, ptMiddle.y, rMiddle, TRUE, dwFx);
    }
    RenderText(RECT{nLeft, 0, nTotal - nRight, nHeight}, rFx, Room());
    // The glyphs may have taken the lookup table: the ends need the cell's colours again.
    RealizePalette(dwFlags);
    for (WORD nSequence : {CORVTOOLTIP_RIGHT, CORVTOOLTIP_LEFT}) {
        BOOL bRight = nSequence == CORVTOOLTIP_RIGHT;
        SHORT nFrame = (SHORT)(bRight ? m_nRightFrame : m_nLeftFrame);
        SIZE size{0, 0};
        POINT ptCenter{0, 0};
        GetFrameSize((SHORT)nSequence, nFrame, size, TRUE);
        GetFrameCenterPoint((SHORT)nSequence, nFrame, ptCenter, TRUE);
        CToolTipPiece piece(*this, nSequence, nFrame);
        int nX = bRight ? nTotal - size.cx + ptCenter.x : ptCenter.x;
        bDrawn = pMode->FXRenderCell(this, nX, ptCenter.y, rFx, TRUE, dwFx) && bDrawn;
    }
    pMode->FXUnlock(dwFx, nullptr, rFx);
    if (!bDrawn) {
        LogPrintf("Cell %s (type 1000): a tooltip piece cannot be drawn\n",
                  m_cResCell.GetResRef().FormatResRef().GetString());
        m_cResCell.Release();
        return FALSE;
    }
    pMode->FXBlt(rFx, rPlace.left, rPlace.top, 0, 0, rClip, dwFx);
    m_cResCell.Release();
    return TRUE;
}
