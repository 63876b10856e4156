/*
 * Captions itself at construction and on a click asks the connection screen to host a session for
 * a load; the rest of the work is left to that screen.
 */
#include "Tarsen/ui/CUIControlButtonConnectionQuickLoad.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenConnection.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionQuickLoad::CUIControlButtonConnectionQuickLoad(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(33508));
}

void CUIControlButtonConnectionQuickLoad::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenConnection : nullptr;
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    pConnection->HostSessionForLoad(TRUE);
}
