/*
 * Forwards a click to the single-player screen's OnPopupCancel; no slot is passed, as the screen
 * itself tracks its open pop-ups.
 */
#include "Tarsen/screens/singleplayer/CUIControlButtonSPSlotCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonSPSlotCancel::OnLButtonClick(LONG x, LONG y)
{
    CScreenSinglePlayer* pScreen = ScreenOf<CScreenSinglePlayer>();
    SN_ASSERT(pScreen != nullptr, "pSinglePlayer != NULL");
    pScreen->OnPopupCancel();
}
