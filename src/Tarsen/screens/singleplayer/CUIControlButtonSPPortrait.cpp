/*
 * Asks the single-player screen to show the character of the clicked slot, which is the control's
 * id counted from the first portrait's.
 */
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPortrait.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonSPPortrait::OnLButtonClick(LONG x, LONG y)
{
    CScreenSinglePlayer* pScreen = ScreenOf<CScreenSinglePlayer>();
    SN_ASSERT(pScreen != nullptr, "pSinglePlayer != NULL");
    pScreen->ViewCharacter((int)m_nID - (int)CSCREENSINGLEPLAYER_PORTRAIT);
}
