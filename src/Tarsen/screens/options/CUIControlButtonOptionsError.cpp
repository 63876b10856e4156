/*
 * Passes a click on a question's button to the options screen, identified by control id alone.
 */
#include "Tarsen/screens/options/CUIControlButtonOptionsError.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonOptionsError::CUIControlButtonOptionsError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonOptionsError::OnLButtonClick(LONG x, LONG y)
{
    // No panel id is sent, so a control with id 1 arrives as button 1.
    OwnScreenOf<CScreenOptions>("pOptions != NULL")->OnErrorButtonClick((int)m_nID);
}
