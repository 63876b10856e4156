/*
 * Passes the bar's gestures to the store screen as ScrollList calls for the group list; the bar
 * itself changes no row. Codes 0 and 1 step up and down, 2 and 3 page up and down by nLines, and 4
 * follows the thumb.
 */
#include "Tarsen/screens/store/CUIControlScrollBarStoreGroupItems.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "sarnic/core/SnUtil.h"

void CUIControlScrollBarStoreGroupItems::OnThumbDrag()
{
    // Position and travel go together, so the thumb's place can be read as a fraction; without a
    // track the travel is 0.
    OwnScreenOf<CScreenStore>("pStore != NULL")
        ->ScrollList(CScreenStoreList::Group, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreGroupItems::OnScrollUp()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Group, 0, 0, 0);
}

void CUIControlScrollBarStoreGroupItems::OnScrollDown()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Group, 1, 0, 0);
}

void CUIControlScrollBarStoreGroupItems::OnPageUp(DWORD nLines)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Group, 2, nLines, 0);
}

void CUIControlScrollBarStoreGroupItems::OnPageDown(DWORD nLines)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Group, 3, nLines, 0);
}
