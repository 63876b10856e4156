/*
 * The label starts as string 15413, the same one the protocol choice with id 10 shows, and a click
 * opens the protocol pop-up while the lock of the screen's UI manager is held.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionProtocol.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionProtocol::CUIControlButtonConnectionProtocol(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(15413));
}

void CUIControlButtonConnectionProtocol::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    CCriticalSectionGuard guard(pConnection->m_cUIManager.m_csLock);
    pConnection->SummonPopup(CSCREENCONNECTION_PROTOCOL_POPUP);
}
