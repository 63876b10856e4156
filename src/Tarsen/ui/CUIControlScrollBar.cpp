// The bar's arrows are buttons made from records built here; the bar routes presses and hover
// passes to them and draws them, so they never enter the panel's list. Geometry is kept in
// screen pixels: the track lies between the arrows' heights, and the thumb moves over the
// track less its own height.
#include "Tarsen/ui/CUIControlScrollBar.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlScrollBarArrow.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Rect.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"

namespace {

// Writes the low byte first, as the record reader expects: 0x1234 becomes 34 12. Values outside a
// WORD are clamped, so a negative coordinate becomes 0 instead of wrapping to a large one.
void PutU16(BYTE* p, LONG v)
{
    const WORD w = (WORD)std::clamp<LONG>(v, 0, 0xFFFF);
    p[0] = (BYTE)w;
    p[1] = (BYTE)(w >> 8);
}

// A button record of the bar's cell: id 0, kind and flags 0, the two frames, the rest 0.
void MakeArrowRecord(BYTE (&aRecord)[CUICONTROLBUTTON_RECORD_BYTES], LONG x, LONG y, LONG nWidth, LONG nHeight,
                     const BYTE* pBam, WORD nSequence, WORD nNormal, WORD nPressed)
{
    // The buffer is reused for the second arrow and starts uninitialised, so it is cleared before
    // the fields are set.
    std::fill(std::begin(aRecord), std::end(aRecord), (BYTE)0);
    PutU16(aRecord + 4, x);
    PutU16(aRecord + 6, y);
    PutU16(aRecord + 8, nWidth);
    PutU16(aRecord + 10, nHeight);
    std::copy(pBam, pBam + 8, aRecord + 14);
    aRecord[22] = (BYTE)nSequence;
    aRecord[24] = (BYTE)nNormal;
    aRecord[26] = (BYTE)nPressed;
}

} // namespace

CUIControlScrollBar::CUIControlScrollBar(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlBase(pPanel, pControlInfo)
{
    SN_ASSERT(pPanel != NULL && pControlInfo != NULL, "panel != NULL && controlInfo != NULL");
    const LONG k = Scale();
    CByteReader rd(pControlInfo->pData, pControlInfo->nBytes);
    // The reads run in record order and each one advances the reader, so a read that is added,
    // dropped or moved shifts all the fields after it. The last one ends at byte 40, the size that
    // CheckRecord demands.
    rd.Seek(CRESUI_CONTROL_COMMON_BYTES);
    BYTE aBam[8] = {};
    rd.ReadBytes(aBam, sizeof(aBam));  // 14
    m_nSequence = rd.ReadU16();        // 22
    WORD nUpNormal = rd.ReadU16();     // 24
    WORD nUpPressed = rd.ReadU16();    // 26
    WORD nDownNormal = rd.ReadU16();   // 28
    WORD nDownPressed = rd.ReadU16();  // 30
    m_nTroughFrame = rd.ReadU16();     // 32
    m_nThumbFrame = rd.ReadU16();      // 34
    m_nLinkedId = rd.ReadU32();        // 36

    CResRef bam(aBam);
    m_cCell.m_cResCell.SetResRef(bam, TRUE, TRUE);
    m_cCell.m_cResBAH.SetResRef(bam, TRUE, FALSE);
    m_cCell.m_bDoubleSize = k == 2;
    m_cCell.SequenceSet(m_nSequence);

    // Arrow heights in record units: the taller of each arrow's two frames.
    auto frameHeight = [this, k](WORD nFrame) {
        // The cell reports sizes already doubled at scale 2, while a record holds unscaled units:
        // a reported height of 24 goes into the arrow's record as 12.
        SIZE size{0, 0};
        m_cCell.GetFrameSize((SHORT)m_nSequence, (SHORT)nFrame, size, FALSE);
        return (LONG)size.cy / k;
    };
    const LONG nUpHeight = std::max(frameHeight(nUpNormal), frameHeight(nUpPressed));
    const LONG nDownHeight = std::max(frameHeight(nDownNormal), frameHeight(nDownPressed));
    BYTE aRecord[CUICONTROLBUTTON_RECORD_BYTES];
    UI_CONTROL_INFO info;
    MakeArrowRecord(aRecord, pControlInfo->x, pControlInfo->y, pControlInfo->nWidth, nUpHeight, aBam, m_nSequence,
                    nUpNormal, nUpPressed);
    CResUI::ReadControlInfo(aRecord, sizeof(aRecord), info);
    // The record lies on this constructor's stack and is overwritten for the down arrow, so an
    // arrow has to take what it needs from it while it is being constructed.
    info.pData = aRecord;
    info.nBytes = sizeof(aRecord);
    m_pUpArrow = new CUIControlScrollBarArrow(pPanel, &info, this, CUICONTROLSCROLLBAR_UP);
    // The down arrow ends where the bar ends: a bar at y 50, 200 high, with an arrow of 12 puts it
    // at 238.
    MakeArrowRecord(aRecord, pControlInfo->x, (LONG)pControlInfo->y + pControlInfo->nHeight - nDownHeight,
                    pControlInfo->nWidth, nDownHeight, aBam, m_nSequence, nDownNormal, nDownPressed);
    CResUI::ReadControlInfo(aRecord, sizeof(aRecord), info);
    info.pData = aRecord;
    info.nBytes = sizeof(aRecord);
    m_pDownArrow = new CUIControlScrollBarArrow(pPanel, &info, this, CUICONTROLSCROLLBAR_DOWN);
    // A sequence past the button record's byte still draws the arrows from the bar's own.
    m_pUpArrow->m_cCell.SequenceSet(m_nSequence);
    m_pDownArrow->m_cCell.SequenceSet(m_nSequence);

    // Arrows taller than the bar leave no track (and no thumb) rather than a wrapped length.
    const LONG nTrack = m_nHeight - m_pUpArrow->m_nHeight - m_pDownArrow->m_nHeight;
    // A bar of 200 with two arrows of 12 has a track of 176, and a thumb of 20 can then travel
    // 156.
    m_nTrackLength = (WORD)std::clamp<LONG>(nTrack, 0, 0xFFFF);
    SIZE thumb{0, 0};
    m_cCell.GetFrameSize((SHORT)m_nSequence, (SHORT)m_nThumbFrame, thumb, FALSE);
    // The floor of 1 keeps the travel usable as the whole of a proportion, also when the thumb
    // fills the track or is taller than it.
    m_nThumbTravel = (WORD)std::clamp<LONG>((LONG)m_nTrackLength - thumb.cy, 1, 0xFFFF);
    // Arrow repeat counts hover passes, and the arrows get theirs through this bar, so the bar
    // needs a pass on every tick even while the pointer rests.
    SetHoverEveryTick();
}

CUIControlScrollBar::~CUIControlScrollBar()
{
    // An arrow holding the capture must not outlive the bar in the manager.
    CUIManager* pManager = GetManager();
    if (pManager != nullptr && (pManager->m_pCapture == m_pUpArrow || pManager->m_pCapture == m_pDownArrow))
        pManager->m_pCapture = nullptr;
    delete m_pUpArrow;
    delete m_pDownArrow;
}

BOOL CUIControlScrollBar::CheckRecord(const UI_CONTROL_INFO& info, CString& sReason)
{
    if (info.nBytes < CUICONTROLSCROLLBAR_RECORD_BYTES) {
        sReason.Format("a scroll bar record holds %u bytes, fewer than %u", info.nBytes,
                       CUICONTROLSCROLLBAR_RECORD_BYTES);
        return FALSE;
    }
    return TRUE;
}

// An id that belongs to another kind of control fails the cast and gives null, the same as no
// link. Callers test the result each time and do not keep it.
CUIControlTextDisplay* CUIControlScrollBar::GetLinkedDisplay() const
{
    if (m_nLinkedId == CUICONTROLSCROLLBAR_NO_LINK || m_pPanel == nullptr)
        return nullptr;
    return dynamic_cast<CUIControlTextDisplay*>(m_pPanel->GetControl(m_nLinkedId));
}

LONG CUIControlScrollBar::TrackTop() const
{
    return m_nY + m_pUpArrow->m_nHeight;
}

void CUIControlScrollBar::UpdateScrollBar(LONG nTop, LONG nTotal, LONG nVisible)
{
    // During a drag the pointer decides the position; an update from the display would pull the
    // thumb away from it.
    if (m_bThumbGrabbed)
        return;
    const LONG nRange = nTotal - nVisible;
    const LONG nTravel = m_nThumbTravel;
    LONG nPosition = 0;
    if (nRange > 0)
        nPosition = std::min<LONG>(nTravel, nTravel * nTop / nRange);
    else if (nTotal != 0)
        nPosition = nTravel * nTop / nTotal;
    SetThumbPosition((WORD)std::clamp<LONG>(nPosition, 0, nTravel));
    Invalidate();
}

CUIControlScrollBarArrow* CUIControlScrollBar::ArrowAt(LONG x, LONG y) const
{
    const POINT pt{x, y};
    for (CUIControlScrollBarArrow* pArrow : {m_pUpArrow, m_pDownArrow})
        if (pArrow->IsInside(x, y) && pArrow->IsOver(&pt))
            return pArrow;
    return nullptr;
}

// Only a press on the thumb starts a drag. A press elsewhere on the track just takes the capture,
// and the paging happens in OnLButtonUp. An arrow handles its own press, so the bar must not take
// the capture in that case.
BOOL CUIControlScrollBar::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive)
        return FALSE;
    if (CUIControlScrollBarArrow* pArrow = ArrowAt(x, y)) {
        pArrow->OnLButtonDown(x, y);
        return TRUE;
    }
    GetManager()->SetCapture(this, CUIManager::LEFT);
    SIZE thumb{0, 0};
    m_cCell.GetFrameSize((SHORT)m_nSequence, (SHORT)m_nThumbFrame, thumb, FALSE);
    // The same centring as in DrawTrack: the two must agree, or the area that can be grabbed
    // drifts from the thumb on the screen.
    const LONG nLeft = m_nX + m_nWidth / 2 - thumb.cx / 2, nTop = ThumbTop();
    if (x >= nLeft && x < nLeft + thumb.cx && y >= nTop && y < nTop + thumb.cy) {
        m_bThumbGrabbed = TRUE;
        // Remembers where on the thumb it was grabbed, so that it does not jump to the pointer at
        // the first move.
        m_nGrabOffset = y - nTop;
    }
    return TRUE;
}

void CUIControlScrollBar::OnMouseMove(LONG x, LONG y)
{
    if (!m_bActive || !m_bThumbGrabbed)
        return;
    // With the track at 62 and the thumb grabbed 10 below its top, a pointer at 130 gives position
    // 58. Beyond either end the thumb stops, though the drag goes on.
    const LONG p = y - m_nGrabOffset - TrackTop();
    SetThumbPosition((WORD)std::clamp<LONG>(p, 0, m_nThumbTravel));
    // The position has to be set first, because OnThumbDrag reads it to scroll the display.
    OnThumbDrag();
    Invalidate();
}

void CUIControlScrollBar::OnLButtonUp(LONG x, LONG y)
{
    if (m_bThumbGrabbed) {
        CUIControlTextDisplay* pDisplay = GetLinkedDisplay();
        // When all lines fit there is nothing to scroll to, so a thumb dragged away goes back to
        // the top.
        if (pDisplay != nullptr && pDisplay->GetLineCount() <= pDisplay->m_nVisibleLines && m_nThumbPosition != 0) {
            SetThumbPosition(0);
            Invalidate();
        }
    }
    // A release never leaves the thumb held, also on a bar deactivated during the drag: a held
    // thumb would keep every new line from moving the view.
    if (m_bActive && IsInside(x, y))
        OnTrackClick(x, y);
    else
        m_bThumbGrabbed = FALSE;
}

// A release that ends a drag does not page; any other release pages towards the pointer.
// OnLButtonUp leaves the clearing of m_bThumbGrabbed to this method when the release is inside the
// bar, so an override has to clear it too.
void CUIControlScrollBar::OnTrackClick(LONG x, LONG y)
{
    if (!m_bThumbGrabbed) {
        if (y > ThumbTop())
            OnPageDown(CUICONTROLSCROLLBAR_PAGE);
        else
            OnPageUp(CUICONTROLSCROLLBAR_PAGE);
    }
    m_bThumbGrabbed = FALSE;
}

// The pointer position is on the screen while ArrowAt expects panel coordinates, hence the
// subtraction. Over an arrow the pass goes to that arrow alone, which counts it towards its
// repeat.
void CUIControlScrollBar::OnMouseHover(BYTE bOver)
{
    POINT pt = CUIManager::GetPointerPosition();
    pt.x -= m_pPanel->m_nX;
    pt.y -= m_pPanel->m_nY;
    if (CUIControlScrollBarArrow* pArrow = ArrowAt(pt.x, pt.y))
        pArrow->OnMouseHover(TRUE);
    else
        CUIControlBase::OnMouseHover(bOver);
}

// The display gets the position together with the travel and so works with a proportion: 78 of 156
// is half way.
void CUIControlScrollBar::OnThumbDrag()
{
    if (CUIControlTextDisplay* pDisplay = GetLinkedDisplay())
        pDisplay->ScrollByThumb(m_nThumbPosition, m_nThumbTravel);
}

void CUIControlScrollBar::OnScrollUp()
{
    if (CUIControlTextDisplay* pDisplay = GetLinkedDisplay())
        pDisplay->StartScrollUp();
}

void CUIControlScrollBar::OnScrollDown()
{
    if (CUIControlTextDisplay* pDisplay = GetLinkedDisplay())
        pDisplay->StartScrollDown();
}

// Ends what OnScrollUp or OnScrollDown began, by clearing the display's flag for that direction
// alone. The arrow calls it on release and also when it loses the focus.
void CUIControlScrollBar::OnArrowRelease(BYTE nDirection)
{
    CUIControlTextDisplay* pDisplay = GetLinkedDisplay();
    if (pDisplay == nullptr)
        return;
    if (nDirection == CUICONTROLSCROLLBAR_UP)
        pDisplay->m_bKeepScrollingUp = 0;
    else if (nDirection == CUICONTROLSCROLLBAR_DOWN)
        pDisplay->m_bKeepScrollingDown = 0;
}

void CUIControlScrollBar::OnPageUp(DWORD nLines)
{
    if (CUIControlTextDisplay* pDisplay = GetLinkedDisplay())
        pDisplay->ScrollUp(nLines);
}

void CUIControlScrollBar::OnPageDown(DWORD nLines)
{
    if (CUIControlTextDisplay* pDisplay = GetLinkedDisplay())
        pDisplay->ScrollDown(nLines);
}

// Uses both arrows without a test, so it may only run once the constructor has made them.
void CUIControlScrollBar::Invalidate()
{
    m_pUpArrow->Invalidate();
    m_pDownArrow->Invalidate();
    CUIControlBase::Invalidate();
}

// The panel does not know the arrows, so a change in either one has to make the whole bar ask for
// a redraw; Draw then renders all the parts together.
BOOL CUIControlScrollBar::NeedsRender()
{
    return IsShown() && (m_pUpArrow->NeedsRender() || m_pDownArrow->NeedsRender() || CUIControlBase::NeedsRender());
}

BOOL CUIControlScrollBar::DrawFrameAt(CVidMode* pMode, WORD nFrame, LONG x, LONG y, const RECT& rCut)
{
    POINT ptCenter{0, 0};
    m_cCell.FrameSet((SHORT)nFrame);
    // RenderCell takes the place of the frame's centre point, so the centre is added to the wanted
    // corner: corner (100, 50) with centre (6, 4) is passed as (106, 54).
    m_cCell.GetFrameCenterPoint((SHORT)m_nSequence, (SHORT)nFrame, ptCenter, TRUE);
    return pMode->RenderCell(&m_cCell, x + ptCenter.x, y + ptCenter.y, rCut, TRUE, 0);
}

// Expects the surface locked and the bar's cell demanded, as Draw leaves them. The trough goes
// first so that the thumb lies on top of it.
void CUIControlScrollBar::DrawTrack(CVidMode* pMode, LONG x, LONG y, const RECT& rLockClip)
{
    const LONG nTrackTop = y + m_pUpArrow->m_nHeight, nTrackEnd = nTrackTop + m_nTrackLength;
    SIZE trough{0, 0};
    // A trough frame without height tiles nothing (it would never reach the track end).
    if (m_cCell.GetFrameSize((SHORT)m_nSequence, (SHORT)m_nTroughFrame, trough, TRUE) && trough.cy > 0) {
        const LONG nLeft = x + (m_nWidth - trough.cx) / 2;
        for (LONG nTop = nTrackTop; nTop < nTrackEnd; nTop += trough.cy) {
            // The last tile is cut at the end of the track: a track of 176 with tiles of 50 shows
            // three whole ones and 26 pixels of the fourth, which would otherwise run into the
            // down arrow.
            const RECT rTile{nLeft, nTop, nLeft + trough.cx, std::min(nTop + trough.cy, nTrackEnd)};
            RECT rCut;
            if (IntersectRect(&rCut, &rTile, &rLockClip))
                DrawFrameAt(pMode, m_nTroughFrame, nLeft, nTop, rCut);
        }
    }
    SIZE thumb{0, 0};
    // A thumb taller than the track is left out, as it would cover the arrows.
    if (!m_cCell.GetFrameSize((SHORT)m_nSequence, (SHORT)m_nThumbFrame, thumb, TRUE) || m_nTrackLength < thumb.cy)
        return;
    const LONG nLeft = x + m_nWidth / 2 - thumb.cx / 2, nTop = nTrackTop + m_nThumbPosition;
    const RECT rThumb{nLeft, nTop, nLeft + thumb.cx, nTop + thumb.cy};
    RECT rCut;
    if (IntersectRect(&rCut, &rThumb, &rLockClip))
        DrawFrameAt(pMode, m_nThumbFrame, nLeft, nTop, rLockClip);
}

BOOL CUIControlScrollBar::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    // The demand comes before the lock and is held until the end, so a failed lock has to release
    // it. On success the surface is unlocked first and the cell released after it.
    if (pMode == nullptr || m_cCell.m_cResCell.Demand() == nullptr)
        return FALSE;
    m_cCell.RealizePalette(CVIDPALETTE_KEEP_KEY);
    if (!pMode->LockBackSurface(rClip)) {
        m_cCell.m_cResCell.Release();
        return FALSE;
    }
    RECT rControl;
    GetScreenRect(rControl);
    const RECT rLockClip{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
    const LONG x = rControl.left - rClip.left, y = rControl.top - rClip.top;
    RECT rCut;
    const LONG nUpWidth = m_pUpArrow->FrameWidth();
    const LONG nUpX = x + (m_nWidth - nUpWidth) / 2;
    const RECT rUp{nUpX, y, nUpX + nUpWidth, y + m_pUpArrow->m_nHeight};
    if (IntersectRect(&rCut, &rUp, &rLockClip))
        m_pUpArrow->RenderArrow(pMode, nUpX, y, rLockClip);
    DrawTrack(pMode, x, y, rLockClip);
    const LONG nDownWidth = m_pDownArrow->FrameWidth();
    // The down arrow is placed from the end of the track, so with a track of 0 it follows directly
    // below the up arrow.
    const LONG nDownX = x + m_nWidth / 2 - nDownWidth / 2, nDownY = y + m_pUpArrow->m_nHeight + m_nTrackLength;
    const RECT rDown{nDownX, nDownY, nDownX + nDownWidth, nDownY + m_pDownArrow->m_nHeight};
    if (IntersectRect(&rCut, &rDown, &rLockClip))
        m_pDownArrow->RenderArrow(pMode, nDownX, nDownY, rLockClip);
    pMode->UnlockBackSurface();
    m_cCell.m_cResCell.Release();
    return TRUE;
}
