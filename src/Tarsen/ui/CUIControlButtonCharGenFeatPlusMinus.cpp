/*
 * Steps a feat up or down through the creation screen, once at the press and repeatedly while
 * held, and shows that feat's help at the press only.
 */
#include "Tarsen/ui/CUIControlButtonCharGenFeatPlusMinus.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCreateChar.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCreateChar* CharGenFeatPlusMinusScreen()
{
    CScreenCreateChar* pCreateChar = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCreateChar : nullptr;
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    return pCreateChar;
}

} // namespace

CUIControlButtonCharGenFeatPlusMinus::CUIControlButtonCharGenFeatPlusMinus(CUIPanel* pPanel,
                                                                           const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenFeatPlusMinus::OnLButtonDown(LONG x, LONG y)
{
    // The same test is made again in the parent, but it is needed here first, or an inactive
    // button would still change the help.
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    // Two neighbouring controls share a feat: 14 and 15 give 0, 16 and 17 give 1. The parent call
    // below already makes the first step, so the help comes before it.
    if (CScreenCreateChar* pCreateChar = CharGenFeatPlusMinusScreen())
        pCreateChar->ShowFeatHelp((int)(m_nID - 14) / 2);
    return CUIControlButtonAutoRepeat::OnLButtonDown(x, y);
}

BOOL CUIControlButtonCharGenFeatPlusMinus::OnLButtonDblClk(LONG x, LONG y)
{
    return OnLButtonDown(x, y);
}

void CUIControlButtonCharGenFeatPlusMinus::OnAutoRepeat()
{
    if (CScreenCreateChar* pCreateChar = CharGenFeatPlusMinusScreen())
        pCreateChar->OnFeatStep(m_nID);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharGenFeatPlusMinus);
