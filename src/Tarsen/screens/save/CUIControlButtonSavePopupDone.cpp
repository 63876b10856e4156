/*
 * Gives the name pop-up's accept button its first label and forwards a click to the save screen's
 * OnPopupDone; what accepting means is decided there, not in the button.
 */
#include "Tarsen/screens/save/CUIControlButtonSavePopupDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSavePopupDone::CUIControlButtonSavePopupDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENSAVE_STRREF_DONE));
}

void CUIControlButtonSavePopupDone::OnLButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenSave>("pSave != NULL")->OnPopupDone();
}
