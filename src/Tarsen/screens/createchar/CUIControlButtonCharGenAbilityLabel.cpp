/*
 * Acts on the press itself, not on a finished click: the handler turns its control id into an
 * ability index and hands that to the creation screen.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityLabel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenAbilityLabel::CUIControlButtonCharGenAbilityLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenAbilityLabel::OnLButtonDown(LONG x, LONG y)
{
    // An inactive control or one not set for the left button leaves the press unhandled.
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // Ids 30 to 35 become indexes 0 to 5, so control 32 asks for ability 2.
    if (pCreateChar != nullptr)
        pCreateChar->ShowAbilityHelp((int)m_nID - 30);
    return TRUE;
}
