/*
 * Labels the name pop-up's cancel button and forwards its click to the save screen's
 * OnPopupCancel, which is a separate path from the OnCancel that leaves the whole screen.
 */
#include "Tarsen/screens/save/CUIControlButtonSavePopupCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSavePopupCancel::CUIControlButtonSavePopupCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENSAVE_STRREF_CANCEL));
}

void CUIControlButtonSavePopupCancel::OnLButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenSave>("pSave != NULL")->OnPopupCancel();
}
