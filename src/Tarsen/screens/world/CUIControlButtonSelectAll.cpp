/*
 * Sets the button's tooltip and its hot key text once at construction, and passes a click on to
 * the game's SelectAll. Without a game object the click does nothing.
 */
#include "Tarsen/screens/world/CUIControlButtonSelectAll.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"

namespace {

constexpr DWORD CUICONTROLBUTTONSELECTALL_TOOLTIP = 10485;
constexpr WORD CUICONTROLBUTTONSELECTALL_KEY = 37;

} // namespace

CUIControlButtonSelectAll::CUIControlButtonSelectAll(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetToolTip(CUICONTROLBUTTONSELECTALL_TOOLTIP, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    SetToolTipHotKey(CUICONTROLBUTTONSELECTALL_KEY, CUICONTROL_NO_KEY, CString());
}

void CUIControlButtonSelectAll::OnLButtonClick(LONG x, LONG y)
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->SelectAll(TRUE);
}
