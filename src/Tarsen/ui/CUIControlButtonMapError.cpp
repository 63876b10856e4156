/*
 * A left-button control that passes its id to the map screen's error handler.
 */
#include "Tarsen/ui/CUIControlButtonMapError.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenMap.h"
#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonMapError);

CUIControlButtonMapError::CUIControlButtonMapError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
}

void CUIControlButtonMapError::OnLButtonClick(LONG x, LONG y)
{
    // The id lets one handler tell the buttons apart; without a map screen the click is dropped.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenMap != nullptr)
        g_pTarsenSarnic->m_pScreenMap->OnErrorButtonClick((int)m_nID);
}
