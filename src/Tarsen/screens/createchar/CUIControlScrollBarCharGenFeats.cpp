/*
 * Turns the scroll bar's gestures into a new top row for the creation screen's feat list. The bar
 * keeps no row itself: each handler reads m_nTopFeat from the screen and gives the wanted row to
 * ScrollFeats.
 */
#include "Tarsen/screens/createchar/CUIControlScrollBarCharGenFeats.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>
#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlScrollBarCharGenFeats::CUIControlScrollBarCharGenFeats(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

void CUIControlScrollBarCharGenFeats::OnThumbDrag()
{
    // A bar without track length passes a thumb travel of 0. The current top row goes along as the
    // last argument.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollFeats(
            CScreenCreateChar::GetTopFromThumb(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel,
                                               CSCREENCREATECHAR_NUM_FEATS, pCreateChar->m_nTopFeat));
}

void CUIControlScrollBarCharGenFeats::OnScrollUp()
{
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollFeats(std::max(pCreateChar->m_nTopFeat - 1, 0));
}

void CUIControlScrollBarCharGenFeats::OnScrollDown()
{
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollFeats(pCreateChar->m_nTopFeat + 1);
}

void CUIControlScrollBarCharGenFeats::OnPageUp(DWORD nLines)
{
    // A page moves nine rows at most, one less than the rows counted as visible. With top row 5
    // and nLines 20 this gives 5 - 9 = -4, raised to 0.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollFeats(std::max(pCreateChar->m_nTopFeat - (int)std::min<DWORD>(nLines, 9), 0));
}

void CUIControlScrollBarCharGenFeats::OnPageDown(DWORD nLines)
{
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollFeats(pCreateChar->m_nTopFeat + (int)std::min<DWORD>(nLines, 9));
}
