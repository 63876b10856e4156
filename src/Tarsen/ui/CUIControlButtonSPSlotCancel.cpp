/*
 * Passes a left click to OnPopupCancel of the single-player screen, looked up at the moment of the
 * click.
 */
#include "Tarsen/ui/CUIControlButtonSPSlotCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenSinglePlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonSPSlotCancel::OnLButtonClick(LONG x, LONG y)
{
    CScreenSinglePlayer* pScreen = ScreenOf<CScreenSinglePlayer>();
    SN_ASSERT(pScreen != nullptr, "pSinglePlayer != NULL");
    pScreen->OnPopupCancel();
}
