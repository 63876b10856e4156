/*
 * Passes the events of a scroll bar to the save screen, which decides how far its list moves. The
 * screen is looked up for every event and used at once, so it must exist while the bar takes
 * input.
 */
#include "Tarsen/ui/CUIControlScrollBarSaveGames.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenSave.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarSaveGames);

namespace {

CScreenSave* ScrollBarSaveGamesScreen()
{
    CScreenSave* pSave = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenSave : nullptr;
    SN_ASSERT(pSave != nullptr, "pSave != NULL");
    return pSave;
}

} // namespace

void CUIControlScrollBarSaveGames::OnThumbDrag()
{
    // A travel of 0 tells the screen that the bar has no track length.
    ScrollBarSaveGamesScreen()->ThumbDrag(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarSaveGames::OnScrollUp()
{
    ScrollBarSaveGamesScreen()->ScrollUp();
}

void CUIControlScrollBarSaveGames::OnScrollDown()
{
    ScrollBarSaveGamesScreen()->ScrollDown();
}

void CUIControlScrollBarSaveGames::OnPageUp(DWORD nLines)
{
    ScrollBarSaveGamesScreen()->PageUp(nLines);
}

void CUIControlScrollBarSaveGames::OnPageDown(DWORD nLines)
{
    ScrollBarSaveGamesScreen()->PageDown(nLines);
}
