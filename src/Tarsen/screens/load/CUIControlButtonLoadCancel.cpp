/*
 * Labels the cancel button once, when the control is built, and passes a click on to CancelLoad of
 * the load screen; the button keeps no state of its own.
 */
#include "Tarsen/screens/load/CUIControlButtonLoadCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonLoadCancel::CUIControlButtonLoadCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENLOAD_STRREF_CANCEL));
}

void CUIControlButtonLoadCancel::OnLButtonClick(LONG x, LONG y)
{
    CScreenLoad* pLoad = ScreenOf<CScreenLoad>();
    SN_ASSERT(pLoad != nullptr, "pLoad != NULL");
    pLoad->CancelLoad();
}
