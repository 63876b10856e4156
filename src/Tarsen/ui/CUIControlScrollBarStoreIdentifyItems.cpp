/*
 * Scrolls the store screen's Identify list. Each event becomes a ScrollList call with an action
 * number: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb drag. The screen is looked up
 * every time and must exist by then.
 */
#include "Tarsen/ui/CUIControlScrollBarStoreIdentifyItems.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarStoreIdentifyItems);

namespace {

CScreenStore* CUIControlScrollBarStoreIdentifyItemsScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

void CUIControlScrollBarStoreIdentifyItems::OnThumbDrag()
{
    // Only this action uses both values: the thumb's position, and its travel or 0 when the bar
    // has no track length.
    CUIControlScrollBarStoreIdentifyItemsScreen()->ScrollList(CScreenStoreList::Identify, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreIdentifyItems::OnScrollUp()
{
    CUIControlScrollBarStoreIdentifyItemsScreen()->ScrollList(CScreenStoreList::Identify, 0, 0, 0);
}

void CUIControlScrollBarStoreIdentifyItems::OnScrollDown()
{
    CUIControlScrollBarStoreIdentifyItemsScreen()->ScrollList(CScreenStoreList::Identify, 1, 0, 0);
}

void CUIControlScrollBarStoreIdentifyItems::OnPageUp(DWORD nLines)
{
    // Paging sends its line count as the first value and 0 as the second.
    CUIControlScrollBarStoreIdentifyItemsScreen()->ScrollList(CScreenStoreList::Identify, 2, nLines, 0);
}

void CUIControlScrollBarStoreIdentifyItems::OnPageDown(DWORD nLines)
{
    CUIControlScrollBarStoreIdentifyItemsScreen()->ScrollList(CScreenStoreList::Identify, 3, nLines, 0);
}
