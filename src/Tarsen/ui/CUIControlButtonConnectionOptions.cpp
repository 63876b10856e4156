/*
 * A captioned button that leads from the connection screen to the options screen. The click reads
 * the options first and then has the connection screen make the switch.
 */
#include "Tarsen/ui/CUIControlButtonConnectionOptions.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenConnection.h"
#include "Tarsen/screens/CScreenOptions.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionOptions::CUIControlButtonConnectionOptions(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13905));
}

void CUIControlButtonConnectionOptions::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenConnection : nullptr;
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // Loaded before the switch, so the options screen is entered with the options already read.
    if (COrvGame* pGame = pApp->GetObjectGame())
        pGame->LoadOptions();
    if (pApp->m_pScreenOptions != nullptr)
        pConnection->SwitchTo(pApp->m_pScreenOptions);
}
