/*
 * Reads a slider's layout from its resource record, turns mouse input into a position index and
 * draws the knob over its background. Pressing on the knob starts a captured drag, which
 * OnMouseMove follows and OnLButtonUp ends; pressing on the track moves the knob at once. Both
 * paths store the index in m_nValue before calling the change hooks, and drawing and hit testing
 * derive the knob's place from it through KnobLeft. Apart from the raw screen coordinates passed
 * in, positions are relative to the control and already scaled.
 */
#include "Tarsen/screens/options/CUIControlSlider.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Rect.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LONG CUICONTROLSLIDER_GRAB_MARGIN = 5;

} // namespace

CUIControlSlider::CUIControlSlider(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlBase(pPanel, pControlInfo)
{
    SN_ASSERT(pPanel != NULL && pControlInfo != NULL, "panel != NULL && controlInfo != NULL");
    const LONG k = Scale();
    CByteReader rd(pControlInfo->pData, pControlInfo->nBytes);
    // The reads below run in sequence from here, so their order must match the record; the
    // trailing numbers are byte offsets.
    rd.Seek(CRESUI_CONTROL_COMMON_BYTES);
    BYTE aMosaic[8] = {}, aKnob[8] = {};
    rd.ReadBytes(aMosaic, sizeof(aMosaic)); // 14
    rd.ReadBytes(aKnob, sizeof(aKnob));     // 22
    m_nKnobSequence = rd.ReadU16();         // 30
    m_nKnobFrame = rd.ReadU16();            // 32
    m_nGrabbedFrame = rd.ReadU16();         // 34
    m_nKnobX = rd.ReadU16() * k;            // 36
    m_nKnobY = rd.ReadU16() * k;            // 38
    WORD nStep = rd.ReadU16();              // 40
    WORD nPositions = rd.ReadU16();         // 42
    m_rTrack.top = rd.ReadU16() * k;        // 44
    m_rTrack.bottom = rd.ReadU16() * k;     // 46
    m_rTrack.left = rd.ReadU16() * k;       // 48
    m_rTrack.right = rd.ReadU16() * k;      // 50
    // A step or a count of 0 would divide by zero or leave no last position.
    m_nStep = (WORD)std::max<LONG>(1, nStep * k);
    m_nPositions = std::max<WORD>(1, nPositions);

    const BOOL bDouble = k == 2;
    m_cBackground.SetResRef(CResRef(aMosaic), bDouble);
    CResRef knob(aKnob);
    m_cKnob.m_cResCell.SetResRef(knob, TRUE, TRUE);
    m_cKnob.m_cResBAH.SetResRef(knob, TRUE, FALSE);
    m_cKnob.m_bDoubleSize = bDouble;
    m_cKnob.SequenceSet(m_nKnobSequence);
}

BOOL CUIControlSlider::CheckRecord(const UI_CONTROL_INFO& info, CString& sReason)
{
    // The constructor's last read takes two bytes at offset 50, hence the minimum of 52.
    if (info.nBytes < CUICONTROLSLIDER_RECORD_BYTES) {
        sReason.Format("a slider record holds %u bytes, fewer than %u", info.nBytes, CUICONTROLSLIDER_RECORD_BYTES);
        return FALSE;
    }
    return TRUE;
}

int CUIControlSlider::PositionAt(LONG x) const
{
    // Adding half a step rounds to the nearest position: with left 10 and step 20, x = 45 gives
    // (10 - 10 + 45) / 20 = 2, while x = 39 gives 1.
    LONG v = (m_nStep / 2 - m_rTrack.left + x) / m_nStep;
    return (int)std::clamp<LONG>(v, 0, m_nPositions - 1);
}

BOOL CUIControlSlider::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !m_bEnabled)
        return FALSE;
    const LONG lx = x - m_nX, ly = y - m_nY;
    const LONG nMargin = CUICONTROLSLIDER_GRAB_MARGIN * Scale();
    SIZE frame{0, 0};
    m_cKnob.GetFrameSize((SHORT)m_nKnobSequence, (SHORT)ShownFrame(), frame, FALSE);
    const RECT rKnob{KnobLeft() - nMargin, m_nKnobY - nMargin, KnobLeft() + frame.cx + nMargin,
                     m_nKnobY + frame.cy + nMargin};
    // The knob is tested before the track it may overlap, so pressing on it starts a drag instead
    // of a jump.
    if (PtInRect(&rKnob, POINT{lx, ly})) {
        m_bGrabbed = TRUE;
        Invalidate();
        GetManager()->SetCapture(this, CUIManager::LEFT);
        // Keeps the distance from pointer to knob centre so the knob does not jump when grabbed:
        // knob left 40, width 20 and a press at 44 give 6, and a pointer at 64 then means a centre
        // at 70.
        m_nGrabOffset = frame.cx / 2 - lx + KnobLeft();
        // Cleared at each grab, so releasing the knob without moving it a step reports no final
        // change.
        m_bChanged = FALSE;
        return TRUE;
    }
    if (lx >= m_rTrack.left && lx <= m_rTrack.right && ly >= m_rTrack.top && ly <= m_rTrack.bottom) {
        // The track may reach past the last position: a click there takes the last one.
        WORD nValue = (WORD)PositionAt(lx);
        if (nValue != m_nValue) {
            m_nValue = nValue;
            Invalidate();
            OnThumbChange();
            OnThumbFinalChange();
        }
    }
    // A press that hits neither knob nor track still returns TRUE; only an inactive or disabled
    // slider returns FALSE.
    return TRUE;
}

void CUIControlSlider::OnMouseMove(LONG x, LONG y)
{
    if (!m_bGrabbed || !m_bActive || !m_bEnabled)
        return;
    const LONG p = m_nGrabOffset + (x - m_nX);
    // From the track's right edge on, the last position is taken even if the steps end short of
    // that edge.
    WORD nValue = (WORD)(p >= m_rTrack.right ? m_nPositions - 1 : PositionAt(p));
    if (nValue == m_nValue)
        return;
    m_nValue = nValue;
    Invalidate();
    m_bChanged = TRUE;
    OnThumbChange();
}

void CUIControlSlider::OnLButtonUp(LONG x, LONG y)
{
    // The grab ends even if the slider was disabled during the drag; only the final hook is
    // withheld then.
    m_bGrabbed = FALSE;
    Invalidate();
    if (m_bActive && m_bEnabled && m_bChanged)
        OnThumbFinalChange();
}

WORD CUIControlSlider::ShownFrame() const
{
    return !m_bEnabled ? m_nDisabledFrame : m_bGrabbed ? m_nGrabbedFrame : m_nKnobFrame;
}

BOOL CUIControlSlider::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return FALSE;
    RECT rControl;
    GetScreenRect(rControl);
    RECT rSource = rClip;
    // Moves the clip into control coordinates to select the part of the background to draw.
    OffsetRect(&rSource, -rControl.left, -rControl.top);
    m_cBackground.Render(CVIDORV_SURFACE_BACK, rControl.left, rControl.top, rSource, rClip, 0, FALSE);
    if (!pMode->LockBackSurface(rClip))
        return FALSE;
    const RECT rLockClip{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
    m_cKnob.FrameSet((SHORT)ShownFrame());
    BOOL bDrawn = FALSE;
    if (m_cKnob.m_cResCell.Demand() != nullptr) {
        m_cKnob.RealizePalette(CVIDPALETTE_KEEP_KEY);
        // The locked area starts at the clip's corner: a control at 120, a clip at 100 and a knob
        // left of 30 draw at 50.
        bDrawn = pMode->RenderCell(&m_cKnob, rControl.left - rClip.left + KnobLeft(),
                                   rControl.top - rClip.top + m_nKnobY, rLockClip, TRUE, 0);
        m_cKnob.m_cResCell.Release();
    }
    // The flag limits the report to the first failed knob draw of this slider, not one per redraw.
    if (!bDrawn && !m_bReportedDraw) {
        m_bReportedDraw = TRUE;
        SnReport(__LINE__, __FILE__, "bResult");
    }
    pMode->UnlockBackSurface();
    return TRUE;
}
