/*
 * Labels the done button when it is built and, on a click, calls the connection screen's
 * OnDoneButtonClick; what done means for the open pop-up is decided there, not here.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionDone::CUIControlButtonConnectionDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENCONNECTION_STRREF_DONE));
}

void CUIControlButtonConnectionDone::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    pConnection->OnDoneButtonClick();
}
