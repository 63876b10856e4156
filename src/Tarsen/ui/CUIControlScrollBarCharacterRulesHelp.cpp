/*
 * Scrolls the rules help text of the character screen from its scroll bar. The handlers fetch the
 * screen, derive a new top row from the current one and pass it to ScrollRulesHelp, doing nothing
 * without a screen. Dragging and paging also need more rows than the screen shows; the arrow
 * handlers pass their step on without that test.
 */
#include "Tarsen/ui/CUIControlScrollBarCharacterRulesHelp.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD RULESHELPBAR_PAGE = 10;

CScreenCharacter* RulesHelpBarScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

// A text that just fills the rows counts as fitting, so a count equal to
// CSCREENCHARACTER_RULES_HELP_ROWS gives FALSE.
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
    CScreenCharacter* pCharacter = RulesHelpBarScreen();
    if (pCharacter == nullptr || !RulesHelpBarPages(*pCharacter))
        return;
    // The travel is replaced by 0 when the bar has no track length.
    pCharacter->ScrollRulesHelp(CScreenCharacter::GetRulesHelpTopFromThumb(
        GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel, pCharacter->GetRulesHelpCount(),
        pCharacter->GetRulesHelpTop()));
}

void CUIControlScrollBarCharacterRulesHelp::OnScrollUp()
{
    if (CScreenCharacter* pCharacter = RulesHelpBarScreen())
        pCharacter->ScrollRulesHelp(pCharacter->GetRulesHelpTop() - 1);
}

void CUIControlScrollBarCharacterRulesHelp::OnScrollDown()
{
    if (CScreenCharacter* pCharacter = RulesHelpBarScreen())
        pCharacter->ScrollRulesHelp(pCharacter->GetRulesHelpTop() + 1);
}

void CUIControlScrollBarCharacterRulesHelp::OnPageUp(DWORD nLines)
{
    CScreenCharacter* pCharacter = RulesHelpBarScreen();
    // A request for 0 lines makes no call at all. The count is limited before the cast to int, so
    // 25 lines move the top by 10 and a huge count cannot turn negative.
    if (pCharacter != nullptr && RulesHelpBarPages(*pCharacter) && nLines != 0)
        pCharacter->ScrollRulesHelp(pCharacter->GetRulesHelpTop() - (int)std::min(nLines, RULESHELPBAR_PAGE));
}

void CUIControlScrollBarCharacterRulesHelp::OnPageDown(DWORD nLines)
{
    CScreenCharacter* pCharacter = RulesHelpBarScreen();
    if (pCharacter != nullptr && RulesHelpBarPages(*pCharacter) && nLines != 0)
        pCharacter->ScrollRulesHelp(pCharacter->GetRulesHelpTop() + (int)std::min(nLines, RULESHELPBAR_PAGE));
}

CREATEGAMECONTROL_REGISTER(CUIControlScrollBarCharacterRulesHelp);
