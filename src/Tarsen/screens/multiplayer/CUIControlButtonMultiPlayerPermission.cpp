/*
 * One class serves several permission toggles, telling the screen which was clicked and its state.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerPermission.h"

#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"

CUIControlButtonMultiPlayerPermission::CUIControlButtonMultiPlayerPermission(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMultiPlayerToggle(pPanel, pControlInfo, CUICONTROLBUTTONMULTIPLAYERTOGGLE_PERMISSION_FRAMES)
{
}

void CUIControlButtonMultiPlayerPermission::OnLButtonClick(LONG x, LONG y)
{
    // The id picks the permission; m_bSelected is sent unflipped, and a null screen drops the
    // click.
    if (CScreenMultiPlayer* pScreen = MultiPlayerScreen())
        pScreen->OnPermissionClick(m_nID, m_bSelected);
}
