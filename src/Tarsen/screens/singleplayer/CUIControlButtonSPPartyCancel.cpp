/*
 * Hands a click to the single-player screen's OnPartyCancelClick, which carries out the quit
 * answer without first showing the question.
 */
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonSPPartyCancel::OnLButtonClick(LONG x, LONG y)
{
    CScreenSinglePlayer* pScreen = ScreenOf<CScreenSinglePlayer>();
    SN_ASSERT(pScreen != nullptr, "pSinglePlayer != NULL");
    pScreen->OnPartyCancelClick();
}
