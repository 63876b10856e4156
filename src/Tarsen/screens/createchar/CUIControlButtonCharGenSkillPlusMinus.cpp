/*
 * Raises or lowers a skill's rank through the creation screen. A press first shows the row's help,
 * then goes to the auto-repeat base, which calls back into OnAutoRepeat for the steps.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenSkillPlusMinus.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenSkillPlusMinus::CUIControlButtonCharGenSkillPlusMinus(CUIPanel* pPanel,
                                                                             const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenSkillPlusMinus::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    // Both buttons of a row give the same number: 14 and 15 give 0, 20 and 21 give 3, and 35 gives
    // 10.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ShowSkillHelp((int)(m_nID - 14) / 2);
    return CUIControlButtonAutoRepeat::OnLButtonDown(x, y);
}

// The second press of a quick pair arrives as a double click; treating it as a press keeps fast
// clicking from losing steps.
BOOL CUIControlButtonCharGenSkillPlusMinus::OnLButtonDblClk(LONG x, LONG y)
{
    return OnLButtonDown(x, y);
}

void CUIControlButtonCharGenSkillPlusMinus::OnAutoRepeat()
{
    // Help is not asked for again here, so repeats while held only step the rank.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->OnSkillStep(m_nID);
}
