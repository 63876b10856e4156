/*
 * A click starts character creation for no slot, swaps the string table's override to the default
 * pair and then leaves the connection screen for the creation screen.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionCreateCharacter.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionCreateCharacter::CUIControlButtonConnectionCreateCharacter(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(11825));
}

void CUIControlButtonConnectionCreateCharacter::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    // With no creation screen the click ends here, before the string override is touched, so the
    // connection screen stays as it was.
    if (pCreateChar == nullptr)
        return;
    pCreateChar->StartCreation(-1, CUICONTROLBUTTONCONNECTIONCREATECHARACTER_MODE);
    pApp->m_tlkTable.CloseOverride();
    pApp->m_tlkTable.OpenOverride("temp/default.toh", "temp/default.tot");
    pConnection->SwitchTo(pCreateChar);
}
