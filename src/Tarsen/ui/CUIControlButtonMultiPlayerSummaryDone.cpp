/*
 * Passes a left click to OnDoneButtonClick of the multiplayer screen, which does the work.
 */
#include "Tarsen/ui/CUIControlButtonMultiPlayerSummaryDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMultiPlayerSummaryDone::CUIControlButtonMultiPlayerSummaryDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    // Only checks that the screen exists when the button is built; no pointer is kept, so the
    // click looks the screen up again.
    SN_ASSERT(g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenMultiPlayer != nullptr, "pMultiPlayer != NULL");
}

void CUIControlButtonMultiPlayerSummaryDone::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    pScreen->OnDoneButtonClick();
}
