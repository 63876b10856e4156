/*
 * Forwards every scroll action to the inventory screen, which owns the position in the ground
 * pile; nothing here moves the thumb. The page calls pass on the number of lines they were given.
 */
#include "Tarsen/screens/inventory/CUIControlScrollBarInventoryGround.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "sarnic/core/SnUtil.h"

void CUIControlScrollBarInventoryGround::OnThumbDrag()
{
    // A track with no length is reported as zero travel, whatever m_nThumbTravel holds.
    OwnScreenOf<CScreenInventory>("pScreen != NULL")
        ->GroundThumbDrag(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarInventoryGround::OnScrollUp()
{
    OwnScreenOf<CScreenInventory>("pScreen != NULL")->GroundLineUp();
}

void CUIControlScrollBarInventoryGround::OnScrollDown()
{
    OwnScreenOf<CScreenInventory>("pScreen != NULL")->GroundLineDown();
}

void CUIControlScrollBarInventoryGround::OnPageUp(DWORD nLines)
{
    OwnScreenOf<CScreenInventory>("pScreen != NULL")->GroundPageUp(nLines);
}

void CUIControlScrollBarInventoryGround::OnPageDown(DWORD nLines)
{
    OwnScreenOf<CScreenInventory>("pScreen != NULL")->GroundPageDown(nLines);
}
