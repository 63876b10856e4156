/*
 * A click clears the session, password flag and modem choice and sets the connection's release,
 * then asks the quit question. These choices are gone even if the player then answers cancel.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionExit.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionExit::CUIControlButtonConnectionExit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13731));
}

void CUIControlButtonConnectionExit::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    CNetwork& network = g_pSarnic->cNetwork;
    {
        // This guard ends with its block, so the lock is let go after the teardown and taken again
        // for the pop-up.
        CCriticalSectionGuard guard(pConnection->m_cUIManager.m_csLock);
        network.UnselectSession();
        network.m_bSessionPasswordSet = FALSE;
        network.UnselectModem();
        pConnection->SetReleaseConnection(1);
    }
    CCriticalSectionGuard guard(pConnection->m_cUIManager.m_csLock);
    pConnection->SetMessage(CSCREENCONNECTION_MESSAGE_QUIT_QUESTION, CSCREENCONNECTION_STRREF_QUIT_QUESTION,
                            CSCREENCONNECTION_STRREF_QUIT, CSCREENCONNECTION_STRREF_CANCEL);
    pConnection->SummonPopup(CSCREENCONNECTION_QUESTION_POPUP);
}
