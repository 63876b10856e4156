/*
 * A click checks the cache for network play and, if that succeeds, opens the question pop-up with
 * join and cancel as its buttons. The joining itself is not done here but is left to the answer.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionJoinGame.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionJoinGame::CUIControlButtonConnectionJoinGame(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13964));
}

void CUIControlButtonConnectionJoinGame::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    // A failed check ends the click before the lock is taken, with the message unchanged.
    if (!pConnection->CheckCacheForNetwork())
        return;
    CCriticalSectionGuard guard(pConnection->m_cUIManager.m_csLock);
    pConnection->SetMessage(CSCREENCONNECTION_MESSAGE_JOIN_QUESTION, CSCREENCONNECTION_STRREF_JOIN_QUESTION,
                            CSCREENCONNECTION_STRREF_JOIN, CSCREENCONNECTION_STRREF_CANCEL);
    pConnection->SummonPopup(CSCREENCONNECTION_QUESTION_POPUP);
}
