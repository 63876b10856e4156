/*
 * Forwards the bar's gestures to the store screen, where ScrollList moves the identify list. The
 * gesture codes are 0 for up, 1 for down, 2 and 3 for a page up or down, and 4 for the thumb, the
 * one gesture that uses the last argument.
 */
#include "Tarsen/screens/store/CUIControlScrollBarStoreIdentifyItems.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "sarnic/core/SnUtil.h"

void CUIControlScrollBarStoreIdentifyItems::OnThumbDrag()
{
    // With no track length the travel is sent as 0 instead of m_nThumbTravel.
    OwnScreenOf<CScreenStore>("pStore != NULL")
        ->ScrollList(CScreenStoreList::Identify, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreIdentifyItems::OnScrollUp()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Identify, 0, 0, 0);
}

void CUIControlScrollBarStoreIdentifyItems::OnScrollDown()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Identify, 1, 0, 0);
}

void CUIControlScrollBarStoreIdentifyItems::OnPageUp(DWORD nLines)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Identify, 2, nLines, 0);
}

void CUIControlScrollBarStoreIdentifyItems::OnPageDown(DWORD nLines)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Identify, 3, nLines, 0);
}
