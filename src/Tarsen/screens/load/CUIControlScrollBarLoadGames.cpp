/*
 * Forwards the bar's steps, pages and thumb drags to the load screen, which owns the top row; the
 * bar itself does not move the list.
 */
#include "Tarsen/screens/load/CUIControlScrollBarLoadGames.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "sarnic/core/SnUtil.h"

void CUIControlScrollBarLoadGames::OnThumbDrag()
{
    // With no track the length is passed as 0, which leaves the top row alone; otherwise the
    // thumb's travel is the scale.
    OwnScreenOf<CScreenLoad>("pLoad != NULL")->ThumbDrag(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel);
}

void CUIControlScrollBarLoadGames::OnScrollUp()
{
    OwnScreenOf<CScreenLoad>("pLoad != NULL")->ScrollUp();
}

void CUIControlScrollBarLoadGames::OnScrollDown()
{
    OwnScreenOf<CScreenLoad>("pLoad != NULL")->ScrollDown();
}

void CUIControlScrollBarLoadGames::OnPageUp(DWORD nLines)
{
    OwnScreenOf<CScreenLoad>("pLoad != NULL")->PageUp(nLines);
}

void CUIControlScrollBarLoadGames::OnPageDown(DWORD nLines)
{
    OwnScreenOf<CScreenLoad>("pLoad != NULL")->PageDown(nLines);
}
