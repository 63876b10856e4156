#include "Tarsen/screens/journal/CUIControlTextDisplayJournal.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/journal/CScreenJournal.h"

BOOL CUIControlTextDisplayJournal::OnRButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !IsInside(x, y))
        return FALSE;
    CUIControlTextDisplay::OnItemClick(x, y);
    return TRUE;
}

void CUIControlTextDisplayJournal::OnItemSelected(LONG nValue)
{
    CScreenJournal* pScreen = ScreenOf<CScreenJournal>();
    // The date's, the text's and the empty line's value: lines of no entry have none.
    if (pScreen != nullptr && nValue >= 0)
        pScreen->OpenEntryNote(nValue);
}
