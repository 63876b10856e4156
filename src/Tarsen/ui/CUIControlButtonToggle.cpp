/*
 * Adds a selected flag to the base button and turns it into a frame at draw time. OnLButtonClick
 * and SetSelected change the flag and invalidate; Draw then shows what RestingFrame picks.
 */
#include "Tarsen/ui/CUIControlButtonToggle.h"

CUIControlButtonToggle::CUIControlButtonToggle(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo,
                                               BYTE nMouseButtons)
    : CUIControlButton(pPanel, pControlInfo, nMouseButtons), m_nUnselectedFrame(m_nNormalFrame)
{
}

void CUIControlButtonToggle::OnLButtonClick(LONG x, LONG y)
{
    m_bSelected = !m_bSelected;
    Invalidate();
}

void CUIControlButtonToggle::SetSelected(BOOL bSelected)
{
    if (bSelected == m_bSelected)
        return;
    m_bSelected = bSelected;
    Invalidate();
}

WORD CUIControlButtonToggle::RestingFrame() const
{
    // Disabled wins over selected, so a selected button that is disabled shows the disabled frame
    // and keeps its flag.
    if (!m_bEnabled)
        return m_nDisabledFrame;
    return m_bSelected ? m_nSelectedFrame : m_nUnselectedFrame;
}

BOOL CUIControlButtonToggle::Draw(const RECT& rClip)
{
    // While pressed the pressed frame stays.
    if (!m_bPressed)
        ShowFrame(RestingFrame());
    return CUIControlButton::Draw(rClip);
}
