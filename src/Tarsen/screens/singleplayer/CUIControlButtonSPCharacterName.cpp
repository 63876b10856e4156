/*
 * Sets the name button's text colours and, on a click, gives the single-player screen the slot
 * number, which is the control's id less the first name button's: 18 gives slot 0, 23 gives slot
 * 5.
 */
#include "Tarsen/screens/singleplayer/CUIControlButtonSPCharacterName.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSPCharacterName::CUIControlButtonSPCharacterName(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    m_font.SetColor(0xD2D2D2, 0x1E1E1E, TRUE);
}

void CUIControlButtonSPCharacterName::OnLButtonClick(LONG x, LONG y)
{
    CScreenSinglePlayer* pScreen = ScreenOf<CScreenSinglePlayer>();
    SN_ASSERT(pScreen != nullptr, "pSinglePlayer != NULL");
    pScreen->OnCharacterNameClick((int)m_nID - (int)CSCREENSINGLEPLAYER_NAME);
}
