/*
 * Turns a click into a choice number and passes it to the connection screen, which knows the open
 * question.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionMessage.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionMessage::CUIControlButtonConnectionMessage(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonConnectionMessage::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    // The number counts from 0: the button with id 1 reports 0, id 2 reports 1.
    pConnection->OnMessageButtonClick((int)m_nID - 1);
}
