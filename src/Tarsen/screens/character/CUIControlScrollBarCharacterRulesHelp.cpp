/*
 * Moves the rules help's topic list from scroll bar events, reading the top row and row count from
 * the character screen at each event. Dragging and paging first check that the list is longer than
 * the view; single steps go straight to ScrollRulesHelp.
 */
#include "Tarsen/screens/character/CUIControlScrollBarCharacterRulesHelp.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD RULESHELPBAR_PAGE = 10;

// The test is strict: with eleven rows in view, 11 topics do not page and 12 do.
BOOL RulesHelpBarPages(const CScreenCharacter& character)
{
    return character.GetRulesHelpCount() > CSCREENCHARACTER_RULES_HELP_ROWS;
}

} // namespace

CUIControlScrollBarCharacterRulesHelp::CUIControlScrollBarCharacterRulesHelp(CUIPanel* pPanel,
                                                                             const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

void CUIControlScrollBarCharacterRulesHelp::OnThumbDrag()
{
    CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL");
    if (pCharacter == nullptr || !RulesHelpBarPages(*pCharacter))
        return;
    // The row count is passed along because it varies with the list shown, unlike the fixed counts
    // of the feat and skill lists. A track of length 0 counts as no travel.
    pCharacter->ScrollRulesHelp(CScreenCharacter::GetRulesHelpTopFromThumb(
        GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel, pCharacter->GetRulesHelpCount(),
        pCharacter->GetRulesHelpTop()));
}

void CUIControlScrollBarCharacterRulesHelp::OnScrollUp()
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollRulesHelp(pCharacter->GetRulesHelpTop() - 1);
}

void CUIControlScrollBarCharacterRulesHelp::OnScrollDown()
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ScrollRulesHelp(pCharacter->GetRulesHelpTop() + 1);
}

void CUIControlScrollBarCharacterRulesHelp::OnPageUp(DWORD nLines)
{
    CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL");
    // A count of 0 does nothing, and larger ones are cut to 10, one row fewer than the view: a
    // count of 25 from top 12 asks for top 2.
    if (pCharacter != nullptr && RulesHelpBarPages(*pCharacter) && nLines != 0)
        pCharacter->ScrollRulesHelp(pCharacter->GetRulesHelpTop() - (int)std::min(nLines, RULESHELPBAR_PAGE));
}

void CUIControlScrollBarCharacterRulesHelp::OnPageDown(DWORD nLines)
{
    CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL");
    if (pCharacter != nullptr && RulesHelpBarPages(*pCharacter) && nLines != 0)
        pCharacter->ScrollRulesHelp(pCharacter->GetRulesHelpTop() + (int)std::min(nLines, RULESHELPBAR_PAGE));
}
