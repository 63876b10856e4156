/*
 * A click hosts a session by the connection screen's m_bLoadGame: 1, which the load-game button
 * sets before it opens the create pop-up, leads to a saved game, and any other value to a new
 * game.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionCreateSession.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionCreateSession::CUIControlButtonConnectionCreateSession(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENCONNECTION_STRREF_CREATE_NEW));
}

void CUIControlButtonConnectionCreateSession::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    if (pConnection->m_bLoadGame == 1)
        pConnection->HostSessionForLoad(FALSE);
    else
        pConnection->HostSessionForNewGame();
}
