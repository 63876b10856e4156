/*
 * Raises or lowers a feat's rank through the creation screen. A press first shows the row's help,
 * then goes to the auto-repeat base, which calls back into OnAutoRepeat for the steps.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenFeatPlusMinus.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenFeatPlusMinus::CUIControlButtonCharGenFeatPlusMinus(CUIPanel* pPanel,
                                                                           const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenFeatPlusMinus::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    // Two controls share a row: 14 and 15 both give 0, 16 and 17 give 1, and 35 gives 10.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ShowFeatHelp((int)(m_nID - 14) / 2);
    return CUIControlButtonAutoRepeat::OnLButtonDown(x, y);
}

// The second press of a quick pair arrives as a double click; treating it as a press keeps fast
// clicking from losing steps.
BOOL CUIControlButtonCharGenFeatPlusMinus::OnLButtonDblClk(LONG x, LONG y)
{
    return OnLButtonDown(x, y);
}

void CUIControlButtonCharGenFeatPlusMinus::OnAutoRepeat()
{
    // The id goes through unchanged, as it carries both the row and the direction.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->OnFeatStep(m_nID);
}
