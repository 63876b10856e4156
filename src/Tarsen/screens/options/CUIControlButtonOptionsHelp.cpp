/*
 * Passes a click on an option's label to the options screen, identified by panel id and control
 * id.
 */
#include "Tarsen/screens/options/CUIControlButtonOptionsHelp.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonOptionsHelp::CUIControlButtonOptionsHelp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonOptionsHelp::OnLButtonClick(LONG x, LONG y)
{
    // The label neither looks up the help text nor changes the option itself.
    OwnScreenOf<CScreenOptions>("pOptions != NULL")->OnHelpClick(m_pPanel->m_nID, m_nID);
}
