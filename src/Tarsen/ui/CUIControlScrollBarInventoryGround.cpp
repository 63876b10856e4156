/*
 * Passes the events of the ground list's scroll bar to the inventory screen, which does the
 * scrolling itself. The handlers use the looked-up screen at once, so it must exist whenever the
 * bar takes input.
 */
#include "Tarsen/ui/CUIControlScrollBarInventoryGround.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenInventory.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarInventoryGround);

namespace {

CScreenInventory* GroundBarScreen()
{
    CScreenInventory* pScreen = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenInventory : nullptr;
    SN_ASSERT(pScreen != nullptr, "pScreen != NULL");
    return pScreen;
}

} // namespace

void CUIControlScrollBarInventoryGround::OnThumbDrag()
{
    // The travel goes out as 0 when the bar has no track length, whatever m_nThumbTravel holds.
    GroundBarScreen()->GroundThumbDrag(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarInventoryGround::OnScrollUp()
{
    GroundBarScreen()->GroundLineUp();
}

void CUIControlScrollBarInventoryGround::OnScrollDown()
{
    GroundBarScreen()->GroundLineDown();
}

void CUIControlScrollBarInventoryGround::OnPageUp(DWORD nLines)
{
    GroundBarScreen()->GroundPageUp(nLines);
}

void CUIControlScrollBarInventoryGround::OnPageDown(DWORD nLines)
{
    GroundBarScreen()->GroundPageDown(nLines);
}
