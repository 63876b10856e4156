/*
 * Reports a left click on one of its buttons to the options screen, by control id.
 */
#include "Tarsen/ui/CUIControlButtonOptionsError.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonOptionsError);

namespace {

// Looked up at each click rather than stored, so the button holds no pointer to the screen.
CScreenOptions* ButtonOptionsErrorScreen()
{
    CScreenOptions* pOptions = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenOptions : nullptr;
    SN_ASSERT(pOptions != nullptr, "pOptions != NULL");
    return pOptions;
}

} // namespace

CUIControlButtonOptionsError::CUIControlButtonOptionsError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonOptionsError::OnLButtonClick(LONG x, LONG y)
{
    // Only the control id is passed, so the screen must tell these buttons apart without the
    // panel.
    ButtonOptionsErrorScreen()->OnErrorButtonClick((int)m_nID);
}
