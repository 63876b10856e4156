#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonScreenSwitchOptions::CUIControlButtonScreenSwitchOptions(CUIPanel* pPanel,
                                                                         const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16311, 6);
}

void CUIControlButtonScreenSwitchOptions::OnLButtonClick(LONG x, LONG y)
{
    OpenOptions(0);
}

void CUIControlButtonScreenSwitchOptions::OpenOptions(BYTE bFromConnection)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenOptions* pOptions = ScreenOf<CScreenOptions>();
    SN_ASSERT(pOptions != NULL, "pOptions != NULL");
    pOptions->m_bFromConnection = bFromConnection;
    if (COrvGame* pGame = pApp->GetObjectGame())
        pGame->LoadOptions();
    if (CScreenBase* pActive = dynamic_cast<CScreenBase*>(pApp->GetActiveEngine()))
        pActive->SwitchTo(pOptions);
}
