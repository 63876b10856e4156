/*
 * Each mouse handler tests m_bEnabled before passing the event to the base button, and an enabled
 * click ends in the creation screen's OnBiographyButton.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenBiography.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenBiography::CUIControlButtonCharGenBiography(CUIPanel* pPanel,
                                                                   const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(18003));
}

BOOL CUIControlButtonCharGenBiography::OnLButtonDown(LONG x, LONG y)
{
    // FALSE reports the press as not taken, and the base never sees it, so it can't start its
    // pressed state.
    return m_bEnabled ? CUIControlButton::OnLButtonDown(x, y) : FALSE;
}

void CUIControlButtonCharGenBiography::OnLButtonUp(LONG x, LONG y)
{
    if (m_bEnabled)
        CUIControlButton::OnLButtonUp(x, y);
}

BOOL CUIControlButtonCharGenBiography::OnLButtonDblClk(LONG x, LONG y)
{
    return m_bEnabled ? CUIControlButton::OnLButtonDblClk(x, y) : FALSE;
}

void CUIControlButtonCharGenBiography::OnLButtonClick(LONG x, LONG y)
{
    // Tested here too, because this handler can be called without passing through the gated press
    // and release above.
    if (!m_bEnabled)
        return;
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    pCreateChar->OnBiographyButton();
}
