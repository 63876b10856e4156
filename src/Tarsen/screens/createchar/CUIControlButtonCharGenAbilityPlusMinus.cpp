/*
 * A press first shows the ability's help, then goes to the auto-repeat base; the point itself
 * moves in OnAutoRepeat, which passes the control id to the creation screen.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityPlusMinus.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenAbilityPlusMinus::CUIControlButtonCharGenAbilityPlusMinus(CUIPanel* pPanel,
                                                                                 const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenAbilityPlusMinus::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // Two neighbouring buttons share one ability, so the offset from the first step button is
    // halved: offsets 4 and 5 both give ability 2.
    if (pCreateChar != nullptr)
        pCreateChar->ShowAbilityHelp((int)(m_nID - CSCREENCREATECHAR_FIRST_ABILITY_STEP) / 2);
    return CUIControlButtonAutoRepeat::OnLButtonDown(x, y);
}

BOOL CUIControlButtonCharGenAbilityPlusMinus::OnLButtonDblClk(LONG x, LONG y)
{
    // Handled as a full press, so quick clicking also refreshes the help and reaches the
    // auto-repeat base.
    return OnLButtonDown(x, y);
}

void CUIControlButtonCharGenAbilityPlusMinus::OnAutoRepeat()
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // The id goes over unchanged because it carries both the ability and the direction; halving it
    // here would lose the direction.
    if (pCreateChar != nullptr)
        pCreateChar->OnAbilityStep(m_nID);
}
