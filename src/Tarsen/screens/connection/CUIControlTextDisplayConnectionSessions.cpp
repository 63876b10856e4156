/*
 * Serves two session lists with one click handler: OnItemSelected passes the chosen value to the
 * connection screen together with the pop-up that ListPopup names, and the derived list overrides
 * only that. A new list in another pop-up needs its own ListPopup.
 */
#include "Tarsen/screens/connection/CUIControlTextDisplayConnectionSessions.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlTextDisplayConnectionSessions::CUIControlTextDisplayConnectionSessions(CUIPanel* pPanel,
                                                                                 const UI_CONTROL_INFO* pControlInfo)
    : CUIControlTextDisplay(pPanel, pControlInfo)
{
    // Lines light up under the pointer and are chosen with a click.
    m_bWantsMouseMove = 1;
    // The panel is flagged along with the control, so that a panel with such a list takes mouse
    // moves too.
    if (m_pPanel != nullptr)
        m_pPanel->m_bHasMouseMove = 1;
}

void CUIControlTextDisplayConnectionSessions::OnItemSelected(LONG nValue)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    pConnection->OnSessionItemSelected(ListPopup(), nValue);
}

DWORD CUIControlTextDisplayConnectionSessions::ListPopup() const
{
    return CSCREENCONNECTION_SESSIONS_POPUP;
}

DWORD CUIControlTextDisplayConnectionAddressSessions::ListPopup() const
{
    return CSCREENCONNECTION_ADDRESS_POPUP;
}
