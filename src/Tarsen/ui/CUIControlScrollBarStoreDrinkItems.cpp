/*
 * Scrolls the store screen's Drink list. All handlers end in one ScrollList call, told apart by an
 * action number: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb. The store screen must
 * exist when they run.
 */
#include "Tarsen/ui/CUIControlScrollBarStoreDrinkItems.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarStoreDrinkItems);

namespace {

CScreenStore* CUIControlScrollBarStoreDrinkItemsScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

void CUIControlScrollBarStoreDrinkItems::OnThumbDrag()
{
    // For action 4 the two values are the thumb's position and its travel, the latter 0 for a bar
    // without track length.
    CUIControlScrollBarStoreDrinkItemsScreen()->ScrollList(CScreenStoreList::Drink, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreDrinkItems::OnScrollUp()
{
    CUIControlScrollBarStoreDrinkItemsScreen()->ScrollList(CScreenStoreList::Drink, 0, 0, 0);
}

void CUIControlScrollBarStoreDrinkItems::OnScrollDown()
{
    CUIControlScrollBarStoreDrinkItemsScreen()->ScrollList(CScreenStoreList::Drink, 1, 0, 0);
}

void CUIControlScrollBarStoreDrinkItems::OnPageUp(DWORD nLines)
{
    // For paging, the first value is the line count, passed on without a limit.
    CUIControlScrollBarStoreDrinkItemsScreen()->ScrollList(CScreenStoreList::Drink, 2, nLines, 0);
}

void CUIControlScrollBarStoreDrinkItems::OnPageDown(DWORD nLines)
{
    CUIControlScrollBarStoreDrinkItemsScreen()->ScrollList(CScreenStoreList::Drink, 3, nLines, 0);
}
