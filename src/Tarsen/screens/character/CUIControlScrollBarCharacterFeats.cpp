/*
 * Turns scroll bar events into a new top row for the feat list. Each handler reads the current top
 * from the character screen and asks it to scroll; the bar keeps no position of its own here.
 */
#include "Tarsen/screens/character/CUIControlScrollBarCharacterFeats.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlScrollBarCharacterFeats::CUIControlScrollBarCharacterFeats(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

void CUIControlScrollBarCharacterFeats::OnThumbDrag()
{
    // A track of length 0 passes a travel of 0, whatever m_nThumbTravel holds. The last top row is
    // the row count less the rows in view: 75 - 9 = 66.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollFeats(CScreenCharacter::GetTopFromThumb(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel,
                                                             CSCREENCHARACTER_FEATS, CSCREENCHARACTER_FEATS - CSCREENCHARACTER_LIST_ROWS, pCharacter->GetTopFeat()));
}

void CUIControlScrollBarCharacterFeats::OnScrollUp()
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollFeats(pCharacter->GetTopFeat() - 1);
}

void CUIControlScrollBarCharacterFeats::OnScrollDown()
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollFeats(pCharacter->GetTopFeat() + 1);
}

void CUIControlScrollBarCharacterFeats::OnPageUp(DWORD nLines)
{
    // A page is at most 8 rows, one fewer than the 9 in view, so one row stays visible. The
    // minimum is taken unsigned, before the cast, so a huge count cannot turn negative.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollFeats(pCharacter->GetTopFeat() - (int)std::min<DWORD>(nLines, 8));
}

void CUIControlScrollBarCharacterFeats::OnPageDown(DWORD nLines)
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollFeats(pCharacter->GetTopFeat() + (int)std::min<DWORD>(nLines, 8));
}
