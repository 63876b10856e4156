/*
 * Labels the Done button with a fixed string and turns a click on it into OnPopupDone on the
 * options screen.
 */
#include "Tarsen/screens/options/CUIControlButtonOptionsDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonOptionsDone::CUIControlButtonOptionsDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(11973));
}

void CUIControlButtonOptionsDone::OnLButtonClick(LONG x, LONG y)
{
    // The button stores no option itself, and the click position plays no part.
    OwnScreenOf<CScreenOptions>("pOptions != NULL")->OnPopupDone();
}
