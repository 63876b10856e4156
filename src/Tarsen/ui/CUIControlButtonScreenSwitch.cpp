/*
 * Turns a left click into a screen switch by passing the control's own id as the screen code, and
 * gives derived buttons one call for tooltip and hot key.
 */
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

#include "Tarsen/CTarsenSarnic.h"

CUIControlButtonScreenSwitch::CUIControlButtonScreenSwitch(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    m_nUnselectedFrame = m_nNormalFrame;
    // Integer halving maps normal frame 6 to lit frame 6 / 2 + 20 = 23.
    m_nSelectedFrame = (WORD)(m_nNormalFrame / 2 + CUICONTROLBUTTONSCREENSWITCH_LIT_FRAMES);
}

void CUIControlButtonScreenSwitch::OnLButtonClick(LONG x, LONG y)
{
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->SwitchScreen((int)m_nID);
}

void CUIControlButtonScreenSwitch::SetSideBarToolTip(DWORD nStrRef, WORD nKeyMapEntry)
{
    SetToolTip(nStrRef, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    SetToolTipHotKey(nKeyMapEntry, CUICONTROL_NO_KEY, CString());
}
