/*
 * Captions the button and forwards its click to the creation screen's OnCancelCreation. The button
 * doesn't look at the creation step; leaving at once or asking first is the screen's decision.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenCancel::CUIControlButtonCharGenCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENCREATECHAR_STRREF_CANCEL));
}

void CUIControlButtonCharGenCancel::OnLButtonClick(LONG x, LONG y)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    pCreateChar->OnCancelCreation();
}
