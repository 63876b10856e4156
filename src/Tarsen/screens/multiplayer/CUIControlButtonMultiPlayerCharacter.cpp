/*
 * Draws the cell's text in its own colours and passes a click to the multiplayer screen as a
 * zero-based row index.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerCharacter.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMultiPlayerCharacter::CUIControlButtonMultiPlayerCharacter(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    m_font.SetColor(0xD2D2D2, 0x1E1E1E, TRUE);
}

void CUIControlButtonMultiPlayerCharacter::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    // Ids must run in row order from the base constant: with a base of 18, id 20 gives row 2.
    pScreen->OnCharacterCellClick((int)(m_nID - CSCREENMULTIPLAYER_CHARACTER));
}
