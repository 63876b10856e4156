/*
 * Gives the side bar's rest button its tooltip and hot key, and passes its click to whichever
 * screen is active.
 */
#include "Tarsen/ui/CUIControlButtonRest.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenBase.h"

namespace {

constexpr DWORD CUICONTROLBUTTONREST_TOOLTIP = 11942;
constexpr WORD CUICONTROLBUTTONREST_KEY = 29;

} // namespace

CUIControlButtonRest::CUIControlButtonRest(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetToolTip(CUICONTROLBUTTONREST_TOOLTIP, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    SetToolTipHotKey(CUICONTROLBUTTONREST_KEY, CUICONTROL_NO_KEY, CString());
}

void CUIControlButtonRest::OnLButtonClick(LONG x, LONG y)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    // The cast gives null when no engine is active or the active one is not a CScreenBase; the
    // click is then ignored.
    if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()))
        pScreen->OnRestButton();
}
