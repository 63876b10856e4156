/*
 * Sends a left click to the options screen's help handler, with the ids of panel and control.
 */
#include "Tarsen/ui/CUIControlButtonOptionsHelp.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonOptionsHelp);

namespace {

// Nothing is cached: the game object's current options screen is used at each click.
CScreenOptions* ButtonOptionsHelpScreen()
{
    CScreenOptions* pOptions = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenOptions : nullptr;
    SN_ASSERT(pOptions != nullptr, "pOptions != NULL");
    return pOptions;
}

} // namespace

CUIControlButtonOptionsHelp::CUIControlButtonOptionsHelp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
}

// Both ids are needed because a control id alone does not name the panel it belongs to.
void CUIControlButtonOptionsHelp::OnLButtonClick(LONG x, LONG y)
{
    ButtonOptionsHelpScreen()->OnHelpClick(m_pPanel->m_nID, m_nID);
}
