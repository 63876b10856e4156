/*
 * Turns the scroll bar's gestures into a new top row for the hated race list. Each handler works
 * out the row from the screen's m_nHatedRaceTop and passes it to ScrollHatedRaces, whose second
 * argument is TRUE for a thumb drag and FALSE for the arrows and pages.
 */
#include "Tarsen/screens/createchar/CUIControlScrollBarCharGenHatedRaces.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>
#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlScrollBarCharGenHatedRaces::CUIControlScrollBarCharGenHatedRaces(CUIPanel* pPanel,
                                                                           const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

void CUIControlScrollBarCharGenHatedRaces::OnThumbDrag()
{
    // The range is the number of races less the rows in view, 16 - 11 = 5, which is the last top
    // row that still fills the list.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollHatedRaces(
            CScreenCreateChar::GetTopFromThumb(GetThumbPosition(), m_nTrackLength == 0 ? 0 : m_nThumbTravel,
                                               CSCREENCREATECHAR_NUM_HATEDRACES - CSCREENCREATECHAR_HATED_RACE_ROWS,
                                               pCreateChar->m_nHatedRaceTop),
            TRUE);
}

void CUIControlScrollBarCharGenHatedRaces::OnScrollUp()
{
    // The row is handed over as computed: from top row 0 this passes -1.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollHatedRaces(pCreateChar->m_nHatedRaceTop - 1, FALSE);
}

void CUIControlScrollBarCharGenHatedRaces::OnScrollDown()
{
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollHatedRaces(pCreateChar->m_nHatedRaceTop + 1, FALSE);
}

void CUIControlScrollBarCharGenHatedRaces::OnPageUp(DWORD nLines)
{
    // nLines of 0 means a full view of 11 rows; other values are cut to the number of races. From
    // top row 4, nLines 0 asks for row -7 and nLines 3 for row 1. The cut is made on the unsigned
    // value, so a huge count cannot turn negative in the cast.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollHatedRaces(pCreateChar->m_nHatedRaceTop -
                                          (nLines == 0
                                               ? CSCREENCREATECHAR_HATED_RACE_ROWS
                                               : (int)std::min<DWORD>(nLines, CSCREENCREATECHAR_NUM_HATEDRACES)),
                                      FALSE);
}

void CUIControlScrollBarCharGenHatedRaces::OnPageDown(DWORD nLines)
{
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ScrollHatedRaces(pCreateChar->m_nHatedRaceTop +
                                          (nLines == 0
                                               ? CSCREENCREATECHAR_HATED_RACE_ROWS
                                               : (int)std::min<DWORD>(nLines, CSCREENCREATECHAR_NUM_HATEDRACES)),
                                      FALSE);
}
