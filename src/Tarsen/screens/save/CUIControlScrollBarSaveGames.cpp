/*
 * Forwards the scroll bar's events to the save screen, which does the scrolling; the bar supplies
 * the thumb position or the number of lines to page by.
 */
#include "Tarsen/screens/save/CUIControlScrollBarSaveGames.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "sarnic/core/SnUtil.h"

void CUIControlScrollBarSaveGames::OnThumbDrag()
{
    // A track of length 0 reports a travel of 0 in place of m_nThumbTravel.
    OwnScreenOf<CScreenSave>("pSave != NULL")->ThumbDrag(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarSaveGames::OnScrollUp()
{
    OwnScreenOf<CScreenSave>("pSave != NULL")->ScrollUp();
}

void CUIControlScrollBarSaveGames::OnScrollDown()
{
    OwnScreenOf<CScreenSave>("pSave != NULL")->ScrollDown();
}

void CUIControlScrollBarSaveGames::OnPageUp(DWORD nLines)
{
    OwnScreenOf<CScreenSave>("pSave != NULL")->PageUp(nLines);
}

void CUIControlScrollBarSaveGames::OnPageDown(DWORD nLines)
{
    OwnScreenOf<CScreenSave>("pSave != NULL")->PageDown(nLines);
}
