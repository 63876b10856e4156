/*
 * Passes the Done click of the character summary to the multiplayer screen's OnDoneButtonClick.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerSummaryDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonMultiPlayerSummaryDone::CUIControlButtonMultiPlayerSummaryDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    OwnScreenOf<CScreenMultiPlayer>("pMultiPlayer != NULL");
}

void CUIControlButtonMultiPlayerSummaryDone::OnLButtonClick(LONG x, LONG y)
{
    // The screen is looked up again at the click, since the constructor keeps nothing of its own
    // lookup.
    OwnScreenOf<CScreenMultiPlayer>("pMultiPlayer != NULL")->OnDoneButtonClick();
}
