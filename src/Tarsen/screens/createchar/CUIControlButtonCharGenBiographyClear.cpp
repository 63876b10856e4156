/*
 * Each mouse handler is gated on m_bEnabled, and an enabled click asks the creation screen to
 * clear the biography. The button never touches the edit's text itself.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBiographyClear.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenBiographyClear::CUIControlButtonCharGenBiographyClear(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(18622));
}

BOOL CUIControlButtonCharGenBiographyClear::OnLButtonDown(LONG x, LONG y)
{
    return m_bEnabled ? CUIControlButton::OnLButtonDown(x, y) : FALSE;
}

void CUIControlButtonCharGenBiographyClear::OnLButtonUp(LONG x, LONG y)
{
    if (m_bEnabled)
        CUIControlButton::OnLButtonUp(x, y);
}

BOOL CUIControlButtonCharGenBiographyClear::OnLButtonDblClk(LONG x, LONG y)
{
    // The second press of a double click needs its own gate, since it arrives here and not in
    // OnLButtonDown.
    return m_bEnabled ? CUIControlButton::OnLButtonDblClk(x, y) : FALSE;
}

void CUIControlButtonCharGenBiographyClear::OnLButtonClick(LONG, LONG)
{
    if (!m_bEnabled)
        return;
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // The owning panel's id goes along, so the screen is told which panel the request came from.
    if (pCreateChar != nullptr)
        pCreateChar->OnBiographyClear(m_pPanel->m_nID);
}
