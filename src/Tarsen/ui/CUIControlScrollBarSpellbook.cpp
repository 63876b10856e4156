/*
 * Passes the events of a scroll bar to the spellbook screen, which scrolls its list of known
 * spells. The screen is fetched on every event and used directly, so it must exist while the bar
 * takes input.
 */
#include "Tarsen/ui/CUIControlScrollBarSpellbook.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenSpellbook.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarSpellbook);

namespace {

CScreenSpellbook* ScrollBarSpellbookScreen()
{
    CScreenSpellbook* pSpellbook = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenSpellbook : nullptr;
    SN_ASSERT(pSpellbook != nullptr, "pSpellbook != NULL");
    return pSpellbook;
}

} // namespace

void CUIControlScrollBarSpellbook::OnThumbDrag()
{
    // The thumb's position goes with its travel, sent as 0 when the bar has no track length.
    ScrollBarSpellbookScreen()->DragKnownThumb(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarSpellbook::OnScrollUp()
{
    ScrollBarSpellbookScreen()->ScrollKnownUp();
}

void CUIControlScrollBarSpellbook::OnScrollDown()
{
    ScrollBarSpellbookScreen()->ScrollKnownDown();
}

void CUIControlScrollBarSpellbook::OnPageUp(DWORD nLines)
{
    ScrollBarSpellbookScreen()->PageKnownUp(nLines);
}

void CUIControlScrollBarSpellbook::OnPageDown(DWORD nLines)
{
    ScrollBarSpellbookScreen()->PageKnownDown(nLines);
}
