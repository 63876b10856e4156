/*
 * Lets the toggle base handle the click, then passes the panel id and control id to the options
 * screen.
 */
#include "Tarsen/screens/options/CUIControlButtonOptionsCheck.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonOptionsCheck::CUIControlButtonOptionsCheck(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonOptionsCheck::OnLButtonClick(LONG x, LONG y)
{
    // The base must run first, so that OnCheckClick finds the box already in its new state.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    OwnScreenOf<CScreenOptions>("pOptions != NULL")->OnCheckClick(m_pPanel->m_nID, m_nID);
}
