/*
 * Ends the permissions pop-up by passing the click to the screen's OnDoneButtonClick, the same
 * entry the summary's Done uses; without a screen nothing happens.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerPermissionsDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonMultiPlayerPermissionsDone::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    pScreen->OnDoneButtonClick();
}
