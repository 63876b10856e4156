/*
 * Passes the events of a scroll bar to the load screen, which keeps the list position and does the
 * scrolling. The screen is looked up on every event and must exist by then.
 */
#include "Tarsen/ui/CUIControlScrollBarLoadGames.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenLoad.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenLoad* ScrollBarLoadScreen()
{
    CScreenLoad* pLoad = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenLoad : nullptr;
    SN_ASSERT(pLoad != nullptr, "pLoad != NULL");
    return pLoad;
}

} // namespace

void CUIControlScrollBarLoadGames::OnThumbDrag()
{
    // Without a track length the screen receives a travel of 0.
    ScrollBarLoadScreen()->ThumbDrag(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarLoadGames::OnScrollUp()
{
    ScrollBarLoadScreen()->ScrollUp();
}

void CUIControlScrollBarLoadGames::OnScrollDown()
{
    ScrollBarLoadScreen()->ScrollDown();
}

void CUIControlScrollBarLoadGames::OnPageUp(DWORD nLines)
{
    ScrollBarLoadScreen()->PageUp(nLines);
}

void CUIControlScrollBarLoadGames::OnPageDown(DWORD nLines)
{
    ScrollBarLoadScreen()->PageDown(nLines);
}
