/*
 * Scrolls the store screen's Store list. What happened travels as a number in the ScrollList call:
 * 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb moved. The store screen is fetched for
 * each event and must exist by then.
 */
#include "Tarsen/ui/CUIControlScrollBarStoreStoreItems.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarStoreStoreItems);

namespace {

CScreenStore* CUIControlScrollBarStoreStoreItemsScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

void CUIControlScrollBarStoreStoreItems::OnThumbDrag()
{
    // A bar without track length reports a travel of 0 with the thumb's position.
    CUIControlScrollBarStoreStoreItemsScreen()->ScrollList(CScreenStoreList::Store, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreStoreItems::OnScrollUp()
{
    CUIControlScrollBarStoreStoreItemsScreen()->ScrollList(CScreenStoreList::Store, 0, 0, 0);
}

void CUIControlScrollBarStoreStoreItems::OnScrollDown()
{
    CUIControlScrollBarStoreStoreItemsScreen()->ScrollList(CScreenStoreList::Store, 1, 0, 0);
}

void CUIControlScrollBarStoreStoreItems::OnPageUp(DWORD nLines)
{
    // The first value is the requested line count for a page and the thumb's position for a drag.
    CUIControlScrollBarStoreStoreItemsScreen()->ScrollList(CScreenStoreList::Store, 2, nLines, 0);
}

void CUIControlScrollBarStoreStoreItems::OnPageDown(DWORD nLines)
{
    CUIControlScrollBarStoreStoreItemsScreen()->ScrollList(CScreenStoreList::Store, 3, nLines, 0);
}
