/*
 * A click hosts a saved game at once: TRUE asks HostSessionForLoad for the quick save, where the
 * load-game button passes FALSE. Neither the create pop-up nor m_bLoadGame is involved.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionQuickLoad.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionQuickLoad::CUIControlButtonConnectionQuickLoad(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(33508));
}

void CUIControlButtonConnectionQuickLoad::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    pConnection->HostSessionForLoad(TRUE);
}
