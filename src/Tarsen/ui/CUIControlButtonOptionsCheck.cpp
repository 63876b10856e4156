/*
 * A check box of the options screen: the toggle handles the click, then the screen gets the panel
 * and control ids.
 */
#include "Tarsen/ui/CUIControlButtonOptionsCheck.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonOptionsCheck);

namespace {

// A missing game object and a missing screen both give null and trip the assertion.
CScreenOptions* ButtonOptionsCheckScreen()
{
    CScreenOptions* pOptions = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenOptions : nullptr;
    SN_ASSERT(pOptions != nullptr, "pOptions != NULL");
    return pOptions;
}

} // namespace

CUIControlButtonOptionsCheck::CUIControlButtonOptionsCheck(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonOptionsCheck::OnLButtonClick(LONG x, LONG y)
{
    // The base runs first, so OnCheckClick comes after the toggle's own handling.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    ButtonOptionsCheckScreen()->OnCheckClick(m_pPanel->m_nID, m_nID);
}
