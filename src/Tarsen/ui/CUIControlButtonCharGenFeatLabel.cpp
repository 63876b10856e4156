/*
 * Asks the creation screen for a feat's help as soon as the left button goes down, without waiting
 * for a release as a normal button click does.
 */
#include "Tarsen/ui/CUIControlButtonCharGenFeatLabel.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCreateChar.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCreateChar* CharGenFeatLabelScreen()
{
    CScreenCreateChar* pCreateChar = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCreateChar : nullptr;
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    return pCreateChar;
}

} // namespace

CUIControlButtonCharGenFeatLabel::CUIControlButtonCharGenFeatLabel(CUIPanel* pPanel,
                                                                   const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenFeatLabel::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    OnPress();
    return TRUE;
}

void CUIControlButtonCharGenFeatLabel::OnPress()
{
    // Control 93 gives index 0 and control 95 gives 2. The cast comes before the subtraction, so a
    // number below 93 gives a negative index, not a huge unsigned one.
    if (CScreenCreateChar* pCreateChar = CharGenFeatLabelScreen())
        pCreateChar->ShowFeatHelp((int)m_nID - 93);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharGenFeatLabel);
