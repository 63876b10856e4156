/*
 * Turns a click on a player cell into a row number for the multiplayer screen, and gives the cell
 * its font colours when it is built.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerPlayer.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMultiPlayerPlayer::CUIControlButtonMultiPlayerPlayer(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SN_ASSERT(m_nID >= CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER0 && m_nID <= CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER5,
              "FALSE");
    m_font.SetColor(0xD2D2D2, 0x1E1E1E, TRUE);
}

void CUIControlButtonMultiPlayerPlayer::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    // The ids must run without a gap for this: controls 12-17 give rows 0-5, so control 14 opens
    // row 2.
    pScreen->OnPlayerCellClick((int)(m_nID - CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER0));
}
