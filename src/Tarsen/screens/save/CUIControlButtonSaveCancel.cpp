/*
 * Labels the save screen's cancel button as it is built and passes a left click on to the screen's
 * OnCancel; the button keeps no state of its own.
 */
#include "Tarsen/screens/save/CUIControlButtonSaveCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSaveCancel::CUIControlButtonSaveCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENSAVE_STRREF_CANCEL));
}

void CUIControlButtonSaveCancel::OnLButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenSave>("pSave != NULL")->OnCancel();
}
