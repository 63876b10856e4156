/*
 * Scrolls the skill list of the level-up from scroll bar events. The character screen owns the top
 * row; each handler reads it, works out the wanted row and hands that to ScrollSkills.
 */
#include "Tarsen/screens/character/CUIControlScrollBarCharacterSkills.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlScrollBarCharacterSkills::CUIControlScrollBarCharacterSkills(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

void CUIControlScrollBarCharacterSkills::OnThumbDrag()
{
    // The highest top row is the row count less the rows in view: 16 - 9 = 7. A track of length 0
    // is passed as no travel.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollSkills(CScreenCharacter::GetTopFromThumb(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel,
                                                             CSCREENCHARACTER_SKILLS, CSCREENCHARACTER_SKILLS - CSCREENCHARACTER_LIST_ROWS, pCharacter->GetTopSkill()));
}

void CUIControlScrollBarCharacterSkills::OnScrollUp()
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollSkills(pCharacter->GetTopSkill() - 1);
}

void CUIControlScrollBarCharacterSkills::OnScrollDown()
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollSkills(pCharacter->GetTopSkill() + 1);
}

void CUIControlScrollBarCharacterSkills::OnPageUp(DWORD nLines)
{
    // A page moves at most 8 rows, which keeps one of the 9 visible rows in view. From top 3 a
    // count of 20 asks for -5, so the value passed can be negative.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollSkills(pCharacter->GetTopSkill() - (int)std::min<DWORD>(nLines, 8));
}

void CUIControlScrollBarCharacterSkills::OnPageDown(DWORD nLines)
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollSkills(pCharacter->GetTopSkill() + (int)std::min<DWORD>(nLines, 8));
}
