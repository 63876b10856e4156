/*
 * A radio button of the options screen: it selects itself, then reports the ids of panel and
 * control.
 */
#include "Tarsen/ui/CUIControlButtonOptionsRadio.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonOptionsRadio);

namespace {

CScreenOptions* ButtonOptionsRadioScreen()
{
    CScreenOptions* pOptions = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenOptions : nullptr;
    SN_ASSERT(pOptions != nullptr, "pOptions != NULL");
    return pOptions;
}

} // namespace

CUIControlButtonOptionsRadio::CUIControlButtonOptionsRadio(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonOptionsRadio::OnLButtonClick(LONG x, LONG y)
{
    // Sets the state instead of calling the toggle's click handler, so a click on a button already
    // on leaves it on. Other buttons are not touched here.
    SetSelected(TRUE);
    ButtonOptionsRadioScreen()->OnRadioClick(m_pPanel->m_nID, m_nID);
}
