/*
 * Labels the cancel button when it is built and, on a click, hands control to the connection
 * screen's OnCancelButtonClick, which does the cancelling; the button keeps no state of its own.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionCancel::CUIControlButtonConnectionCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENCONNECTION_STRREF_CANCEL));
}

void CUIControlButtonConnectionCancel::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    pConnection->OnCancelButtonClick();
}
