/*
 * Scrolls the skill list of the character screen from its scroll bar. Every handler looks the
 * screen up anew and skips its work when there is none, then passes ScrollSkills a top row
 * reckoned from the present one. The row goes out unchecked, so a step down from the last top asks
 * for one row more.
 */
#include "Tarsen/ui/CUIControlScrollBarCharacterSkills.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* ScrollBarCharacterSkillsScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlScrollBarCharacterSkills::CUIControlScrollBarCharacterSkills(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

void CUIControlScrollBarCharacterSkills::OnThumbDrag()
{
    // The last row that may be the top is the skill count less the visible rows. A bar without
    // track length passes a travel of 0.
    if (CScreenCharacter* pCharacter = ScrollBarCharacterSkillsScreen())
        pCharacter->ScrollSkills(CScreenCharacter::GetTopFromThumb(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel,
                                                             CSCREENCHARACTER_SKILLS, CSCREENCHARACTER_SKILLS - CSCREENCHARACTER_LIST_ROWS, pCharacter->GetTopSkill()));
}

void CUIControlScrollBarCharacterSkills::OnScrollUp()
{
    if (CScreenCharacter* pCharacter = ScrollBarCharacterSkillsScreen())
        pCharacter->ScrollSkills(pCharacter->GetTopSkill() - 1);
}

void CUIControlScrollBarCharacterSkills::OnScrollDown()
{
    if (CScreenCharacter* pCharacter = ScrollBarCharacterSkillsScreen())
        pCharacter->ScrollSkills(pCharacter->GetTopSkill() + 1);
}

void CUIControlScrollBarCharacterSkills::OnPageUp(DWORD nLines)
{
    // The count is cut to 8 while still unsigned, so a value above the int range cannot become
    // negative and scroll the other way.
    if (CScreenCharacter* pCharacter = ScrollBarCharacterSkillsScreen())
        pCharacter->ScrollSkills(pCharacter->GetTopSkill() - (int)std::min<DWORD>(nLines, 8));
}

void CUIControlScrollBarCharacterSkills::OnPageDown(DWORD nLines)
{
    if (CScreenCharacter* pCharacter = ScrollBarCharacterSkillsScreen())
        pCharacter->ScrollSkills(pCharacter->GetTopSkill() + (int)std::min<DWORD>(nLines, 8));
}

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarCharacterSkills);
