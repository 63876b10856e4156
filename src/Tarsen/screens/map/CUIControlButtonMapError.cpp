/*
 * Passes a left click on to the map screen with the button's own id, which is how
 * OnErrorButtonClick tells the buttons apart; without a map screen the click does nothing.
 */
#include "Tarsen/screens/map/CUIControlButtonMapError.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/map/CScreenMap.h"

CUIControlButtonMapError::CUIControlButtonMapError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
}

void CUIControlButtonMapError::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenMap* pScreen = ScreenOf<CScreenMap>())
        pScreen->OnErrorButtonClick((int)m_nID);
}
