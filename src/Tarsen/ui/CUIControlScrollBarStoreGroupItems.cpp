/*
 * Scrolls the store screen's Group list. The handlers differ in the action number they give
 * ScrollList: 0 and 1 move by a line up and down, 2 and 3 by a page, 4 follows the thumb. The
 * store screen must exist when they run.
 */
#include "Tarsen/ui/CUIControlScrollBarStoreGroupItems.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarStoreGroupItems);

namespace {

CScreenStore* CUIControlScrollBarStoreGroupItemsScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

void CUIControlScrollBarStoreGroupItems::OnThumbDrag()
{
    // The last two arguments are position and travel here; a bar without track length sends a
    // travel of 0.
    CUIControlScrollBarStoreGroupItemsScreen()->ScrollList(CScreenStoreList::Group, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreGroupItems::OnScrollUp()
{
    CUIControlScrollBarStoreGroupItemsScreen()->ScrollList(CScreenStoreList::Group, 0, 0, 0);
}

void CUIControlScrollBarStoreGroupItems::OnScrollDown()
{
    CUIControlScrollBarStoreGroupItemsScreen()->ScrollList(CScreenStoreList::Group, 1, 0, 0);
}

void CUIControlScrollBarStoreGroupItems::OnPageUp(DWORD nLines)
{
    // The line count takes the place the thumb's position has in a drag.
    CUIControlScrollBarStoreGroupItemsScreen()->ScrollList(CScreenStoreList::Group, 2, nLines, 0);
}

void CUIControlScrollBarStoreGroupItems::OnPageDown(DWORD nLines)
{
    CUIControlScrollBarStoreGroupItemsScreen()->ScrollList(CScreenStoreList::Group, 3, nLines, 0);
}
