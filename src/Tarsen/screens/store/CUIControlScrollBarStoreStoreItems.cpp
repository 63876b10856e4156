/*
 * Reports the bar's gestures to the store screen through ScrollList, which works on the store's
 * own list here. Single steps use codes 0 and 1 with no amount, pages use 2 and 3 with nLines, and
 * a drag uses 4 with the thumb's position and travel.
 */
#include "Tarsen/screens/store/CUIControlScrollBarStoreStoreItems.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "sarnic/core/SnUtil.h"

void CUIControlScrollBarStoreStoreItems::OnThumbDrag()
{
    // A zero-length track gives a travel of 0, so ScrollList sees that case as such.
    OwnScreenOf<CScreenStore>("pStore != NULL")
        ->ScrollList(CScreenStoreList::Store, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreStoreItems::OnScrollUp()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Store, 0, 0, 0);
}

void CUIControlScrollBarStoreStoreItems::OnScrollDown()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Store, 1, 0, 0);
}

void CUIControlScrollBarStoreStoreItems::OnPageUp(DWORD nLines)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Store, 2, nLines, 0);
}

void CUIControlScrollBarStoreStoreItems::OnPageDown(DWORD nLines)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Store, 3, nLines, 0);
}
