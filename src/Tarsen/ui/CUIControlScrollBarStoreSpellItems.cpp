/*
 * Scrolls the store screen's Spell list. The events share one entry point, ScrollList, and are
 * told apart by its second argument: 0 and 1 for a line up and down, 2 and 3 for a page, 4 for the
 * thumb. The store screen must exist when they run.
 */
#include "Tarsen/ui/CUIControlScrollBarStoreSpellItems.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarStoreSpellItems);

namespace {

CScreenStore* CUIControlScrollBarStoreSpellItemsScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

void CUIControlScrollBarStoreSpellItems::OnThumbDrag()
{
    // Position and travel go together; the travel is 0 when the bar has no track length.
    CUIControlScrollBarStoreSpellItemsScreen()->ScrollList(CScreenStoreList::Spell, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreSpellItems::OnScrollUp()
{
    CUIControlScrollBarStoreSpellItemsScreen()->ScrollList(CScreenStoreList::Spell, 0, 0, 0);
}

void CUIControlScrollBarStoreSpellItems::OnScrollDown()
{
    CUIControlScrollBarStoreSpellItemsScreen()->ScrollList(CScreenStoreList::Spell, 1, 0, 0);
}

void CUIControlScrollBarStoreSpellItems::OnPageUp(DWORD nLines)
{
    // The page size is not limited here; ScrollList gets the count as it came.
    CUIControlScrollBarStoreSpellItemsScreen()->ScrollList(CScreenStoreList::Spell, 2, nLines, 0);
}

void CUIControlScrollBarStoreSpellItems::OnPageDown(DWORD nLines)
{
    CUIControlScrollBarStoreSpellItemsScreen()->ScrollList(CScreenStoreList::Spell, 3, nLines, 0);
}
