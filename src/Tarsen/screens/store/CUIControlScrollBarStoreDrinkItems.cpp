/*
 * Turns the bar's gestures into ScrollList calls on the store screen's drink list, which does the
 * moving. The second argument tells the gesture: 0 up, 1 down, 2 page up, 3 page down, 4 thumb
 * drag.
 */
#include "Tarsen/screens/store/CUIControlScrollBarStoreDrinkItems.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "sarnic/core/SnUtil.h"

void CUIControlScrollBarStoreDrinkItems::OnThumbDrag()
{
    // A track of length 0 sends 0 as the travel, whatever m_nThumbTravel holds.
    OwnScreenOf<CScreenStore>("pStore != NULL")
        ->ScrollList(CScreenStoreList::Drink, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreDrinkItems::OnScrollUp()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Drink, 0, 0, 0);
}

void CUIControlScrollBarStoreDrinkItems::OnScrollDown()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Drink, 1, 0, 0);
}

void CUIControlScrollBarStoreDrinkItems::OnPageUp(DWORD nLines)
{
    // nLines is unsigned, so code 2 alone gives the direction.
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Drink, 2, nLines, 0);
}

void CUIControlScrollBarStoreDrinkItems::OnPageDown(DWORD nLines)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Drink, 3, nLines, 0);
}
