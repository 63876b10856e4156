/*
 * A click goes to the application's OpenOptions with the value 1; the click handling of the
 * screen-switch base class is not called, only its construction is used.
 */
#include "Tarsen/screens/connection/CUIControlButtonConnectionOptions.h"

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonConnectionOptions::CUIControlButtonConnectionOptions(CUIPanel* pPanel,
                                                                     const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetText(FetchString(13905));
}

void CUIControlButtonConnectionOptions::OnLButtonClick(LONG x, LONG y)
{
    SN_ASSERT(g_pTarsenSarnic != NULL, "pOptions != NULL");
    g_pTarsenSarnic->OpenOptions(1);
}
