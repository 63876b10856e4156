/*
 * A click checks the cache, marks the connection screen as loading a game and then either opens
 * the create pop-up or hosts at once, by the protocol.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionLoadGame.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionLoadGame::CUIControlButtonConnectionLoadGame(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13729));
}

void CUIControlButtonConnectionLoadGame::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    if (!pConnection->CheckCacheForNetwork())
        return;
    pConnection->SetCreateButtonText(CSCREENCONNECTION_STRREF_CREATE_LOAD);
    // Set before the pop-up opens, because the create button reads this flag on its own click to
    // pick the saved game.
    pConnection->m_bLoadGame = 1;
    if (pConnection->m_nProtocol != 0) {
        CCriticalSectionGuard guard(pConnection->m_cUIManager.m_csLock);
        pConnection->SummonPopup(CSCREENCONNECTION_CREATE_POPUP);
        return;
    }
    pConnection->HostSessionForLoad(FALSE);
}
