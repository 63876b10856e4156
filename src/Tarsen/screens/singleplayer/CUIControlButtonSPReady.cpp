/*
 * Runs the base toggle's own click first, then reports the slot to the single-player screen, with
 * the first ready button as slot 0.
 */
#include "Tarsen/screens/singleplayer/CUIControlButtonSPReady.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonSPReady::OnLButtonClick(LONG x, LONG y)
{
    CScreenSinglePlayer* pScreen = ScreenOf<CScreenSinglePlayer>();
    SN_ASSERT(pScreen != nullptr, "pSinglePlayer != NULL");
    CUIControlButtonToggle::OnLButtonClick(x, y);
    pScreen->OnReadyClick((int)m_nID - (int)CSCREENSINGLEPLAYER_READY);
}
