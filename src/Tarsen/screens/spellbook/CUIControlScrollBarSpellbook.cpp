/*
 * Turns the scroll bar's events into calls on the spellbook screen, which owns the list position;
 * the overrides move nothing themselves.
 */
#include "Tarsen/screens/spellbook/CUIControlScrollBarSpellbook.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "sarnic/core/SnUtil.h"

void CUIControlScrollBarSpellbook::OnThumbDrag()
{
    // The screen gets the thumb's position together with its travel; a track of length zero is
    // reported as travel 0, whatever m_nThumbTravel holds.
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")
        ->DragKnownThumb(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarSpellbook::OnScrollUp()
{
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->ScrollKnownUp();
}

void CUIControlScrollBarSpellbook::OnScrollDown()
{
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->ScrollKnownDown();
}

void CUIControlScrollBarSpellbook::OnPageUp(DWORD nLines)
{
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->PageKnownUp(nLines);
}

void CUIControlScrollBarSpellbook::OnPageDown(DWORD nLines)
{
    OwnScreenOf<CScreenSpellbook>("pSpellbook != NULL")->PageKnownDown(nLines);
}
