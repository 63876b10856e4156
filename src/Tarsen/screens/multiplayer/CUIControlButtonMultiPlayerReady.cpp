/*
 * Sets up the ready mark's four frames and passes its click to the multiplayer screen as a row
 * number.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerReady.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMultiPlayerReady::CUIControlButtonMultiPlayerReady(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
    m_nSelectedFrame = 0;
    m_nUnselectedFrame = 1;
    m_nPressedFrame = 2;
    m_nDisabledFrame = 3;
}

void CUIControlButtonMultiPlayerReady::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    // The base toggle's click handling is not called, so the mark follows the row's flag and not
    // the click itself.
    pScreen->OnReadyClick((int)(m_nID - CSCREENMULTIPLAYER_READY));
}
