/*
 * Turns the scroll bar's gestures into a new top row for the creation screen's skill list. The row
 * lives in the screen as m_nTopSkill; each handler reads it there and passes the new one to
 * ScrollSkills.
 */
#include "Tarsen/screens/createchar/CUIControlScrollBarCharGenSkills.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>
#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlScrollBarCharGenSkills::CUIControlScrollBarCharGenSkills(CUIPanel* pPanel,
                                                                   const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

void CUIControlScrollBarCharGenSkills::OnThumbDrag()
{
    // A bar without track length passes a thumb travel of 0, together with the current top row.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollSkills(
            CScreenCreateChar::GetTopFromThumb(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel,
                                               CSCREENCREATECHAR_NUM_SKILLS, pCreateChar->m_nTopSkill));
}

void CUIControlScrollBarCharGenSkills::OnScrollUp()
{
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollSkills(std::max(pCreateChar->m_nTopSkill - 1, 0));
}

void CUIControlScrollBarCharGenSkills::OnScrollDown()
{
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollSkills(pCreateChar->m_nTopSkill + 1);
}

void CUIControlScrollBarCharGenSkills::OnPageUp(DWORD nLines)
{
    // At most nine rows a page, so one of the ten visible rows stays in sight. Top row 12 with
    // nLines 9 gives 3; top row 4 gives -5, raised to 0. The cut comes before the cast to int, so
    // a large nLines stays positive.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollSkills(std::max(pCreateChar->m_nTopSkill - (int)std::min<DWORD>(nLines, 9), 0));
}

void CUIControlScrollBarCharGenSkills::OnPageDown(DWORD nLines)
{
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollSkills(pCreateChar->m_nTopSkill + (int)std::min<DWORD>(nLines, 9));
}
