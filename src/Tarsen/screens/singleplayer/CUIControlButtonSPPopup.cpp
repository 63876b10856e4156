/*
 * Passes a click to the single-player screen as a button index counted from 0, so control 1 is
 * button 0.
 */
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPopup.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonSPPopup::OnLButtonClick(LONG x, LONG y)
{
    CScreenSinglePlayer* pScreen = ScreenOf<CScreenSinglePlayer>();
    SN_ASSERT(pScreen != nullptr, "pSinglePlayer != NULL");
    pScreen->OnPopupButtonClick((int)m_nID - 1);
}
