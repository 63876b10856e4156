/*
 * Labels the Cancel button with a fixed string and turns a click on it into OnPopupCancel on the
 * options screen.
 */
#include "Tarsen/screens/options/CUIControlButtonOptionsCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonOptionsCancel::CUIControlButtonOptionsCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13727));
}

void CUIControlButtonOptionsCancel::OnLButtonClick(LONG x, LONG y)
{
    // The button changes no option itself, and the click position plays no part.
    OwnScreenOf<CScreenOptions>("pOptions != NULL")->OnPopupCancel();
}
