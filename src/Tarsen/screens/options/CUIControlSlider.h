// CUIControlSlider.h — a horizontal slider: a background mosaic and a knob that moves in fixed
// steps between a number of positions; the value is the knob's position index. A click on the
// track jumps to the nearest position, a drag follows the pointer; the screens act in
// OnThumbChange (every change) and OnThumbFinalChange (a click, or the end of a drag).
#pragma once
#include "Tarsen/ui/CUIControlBase.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMosaic.h"

constexpr DWORD CUICONTROLSLIDER_RECORD_BYTES = 52;

class CUIControlSlider : public CUIControlBase {
public:
    // Asserts "panel != NULL && controlInfo != NULL": the factory checked the record.
    CUIControlSlider(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // A slider record is 52 bytes.
    static BOOL CheckRecord(const UI_CONTROL_INFO& info, CString& sReason);

    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnMouseMove(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;

    virtual void OnThumbChange() {}
    virtual void OnThumbFinalChange() {}

    // The position index of a point relative to the control, within 0 and positions - 1.
    int PositionAt(LONG x) const;
    // Where the knob's frame is drawn from, relative to the control.
    LONG KnobLeft() const { return m_nKnobX + (LONG)m_nValue * m_nStep; }

    CVidMosaic m_cBackground;
    CVidCell m_cKnob;
    WORD m_nKnobSequence = 0, m_nKnobFrame = 0, m_nGrabbedFrame = 0, m_nDisabledFrame = 2;
    LONG m_nKnobX = 0, m_nKnobY = 0;
    WORD m_nStep = 1, m_nPositions = 1; // a step or a count of 0 counts as 1
    RECT m_rTrack{0, 0, 0, 0};
    BYTE m_bEnabled = 1;
    WORD m_nValue = 0;
    BOOL m_bGrabbed = FALSE;
    BOOL m_bChanged = FALSE;
    LONG m_nGrabOffset = 0;

protected:
    BOOL Draw(const RECT& rClip) override;
    WORD ShownFrame() const;

private:
    BOOL m_bReportedDraw = FALSE;
};
