/*
 * Relays the bar's gestures to ScrollList on the store screen, naming the spell list and a gesture
 * code: 0 up, 1 down, 2 page up, 3 page down, 4 thumb drag. The codes must match what ScrollList
 * expects.
 */
#include "Tarsen/screens/store/CUIControlScrollBarStoreSpellItems.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "sarnic/core/SnUtil.h"

void CUIControlScrollBarStoreSpellItems::OnThumbDrag()
{
    // The travel is the range for the thumb position; it is forced to 0 when the track has no
    // length.
    OwnScreenOf<CScreenStore>("pStore != NULL")
        ->ScrollList(CScreenStoreList::Spell, 4, GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarStoreSpellItems::OnScrollUp()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Spell, 0, 0, 0);
}

void CUIControlScrollBarStoreSpellItems::OnScrollDown()
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Spell, 1, 0, 0);
}

void CUIControlScrollBarStoreSpellItems::OnPageUp(DWORD nLines)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Spell, 2, nLines, 0);
}

void CUIControlScrollBarStoreSpellItems::OnPageDown(DWORD nLines)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->ScrollList(CScreenStoreList::Spell, 3, nLines, 0);
}
