/*
 * Scrolls the hated-race list from scroll bar events. The top row lives in the character screen as
 * nTopHatedRace; each handler works out a new one from it and passes it to ScrollHatedRaces.
 */
#include "Tarsen/screens/character/CUIControlScrollBarCharacterHatedRaces.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlScrollBarCharacterHatedRaces::CUIControlScrollBarCharacterHatedRaces(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

void CUIControlScrollBarCharacterHatedRaces::OnThumbDrag()
{
    // A track of length 0 is passed as no travel; the current top goes along as the last argument.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollHatedRaces(CScreenCharacter::GetHatedRaceTopFromThumb(
            GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel, pCharacter->nTopHatedRace));
}

void CUIControlScrollBarCharacterHatedRaces::OnScrollUp()
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollHatedRaces(pCharacter->nTopHatedRace - 1);
}

void CUIControlScrollBarCharacterHatedRaces::OnScrollDown()
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollHatedRaces(pCharacter->nTopHatedRace + 1);
}

void CUIControlScrollBarCharacterHatedRaces::OnPageUp(DWORD nLines)
{
    // A count of 0 means a full view of 11 rows; other counts are capped at 16. From top 5, a
    // count of 0 asks for -6, so the request can lie outside the list.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollHatedRaces(pCharacter->nTopHatedRace - (nLines == 0 ? 11 : (int)std::min<DWORD>(nLines, 16)));
}

void CUIControlScrollBarCharacterHatedRaces::OnPageDown(DWORD nLines)
{
    // Mirrors OnPageUp: from top 0, a count of 0 asks for row 11 and a count of 3 for row 3.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollHatedRaces(pCharacter->nTopHatedRace + (nLines == 0 ? 11 : (int)std::min<DWORD>(nLines, 16)));
}
