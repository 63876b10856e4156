/*
 * Turns a click on a row's button into a player index for the screen's kick confirmation.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerKick.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonMultiPlayerKick::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    // Subtracting the base makes the index zero-based: the third button gives 2.
    pScreen->ConfirmKickPlayer((int)(m_nID - CSCREENMULTIPLAYER_KICK));
}
