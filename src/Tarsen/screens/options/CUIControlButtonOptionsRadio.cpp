/*
 * Selects the clicked radio button, then passes its panel id and control id to the options screen.
 */
#include "Tarsen/screens/options/CUIControlButtonOptionsRadio.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonOptionsRadio::CUIControlButtonOptionsRadio(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonOptionsRadio::OnLButtonClick(LONG x, LONG y)
{
    // Sets rather than flips, so clicking a selected button leaves it selected; OnRadioClick is
    // still called.
    SetSelected(TRUE);
    OwnScreenOf<CScreenOptions>("pOptions != NULL")->OnRadioClick(m_pPanel->m_nID, m_nID);
}
