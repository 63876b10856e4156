/*
 * Toggle sharing the permission frames; its click hands the current selected state to the screen.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerListen.h"

#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"

CUIControlButtonMultiPlayerListen::CUIControlButtonMultiPlayerListen(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMultiPlayerToggle(pPanel, pControlInfo, CUICONTROLBUTTONMULTIPLAYERTOGGLE_PERMISSION_FRAMES)
{
}

void CUIControlButtonMultiPlayerListen::OnLButtonClick(LONG x, LONG y)
{
    // m_bSelected is passed as it stands, not flipped here; no screen means no effect.
    if (CScreenMultiPlayer* pScreen = MultiPlayerScreen())
        pScreen->OnListenClick(m_bSelected);
}
