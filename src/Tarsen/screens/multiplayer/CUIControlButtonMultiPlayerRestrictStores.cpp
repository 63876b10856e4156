/*
 * Lets the restrict-stores toggle take its click and then tells the multiplayer screen.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerRestrictStores.h"

#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"

CUIControlButtonMultiPlayerRestrictStores::CUIControlButtonMultiPlayerRestrictStores(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMultiPlayerToggle(pPanel, pControlInfo, CUICONTROLBUTTONMULTIPLAYERTOGGLE_PERMISSION_FRAMES)
{
}

void CUIControlButtonMultiPlayerRestrictStores::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = MultiPlayerScreen();
    if (pScreen == nullptr)
        return;
    // The screen is told last, once the toggle has handled the click; with no screen the toggle
    // stays as it was.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    pScreen->OnRestrictStoresClick();
}
