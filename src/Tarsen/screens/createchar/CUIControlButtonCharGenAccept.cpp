/*
 * Captions the button and forwards its click to the creation screen's OnAccept. No argument is
 * passed: the choice between finishing and exporting is made by the screen, not here.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAccept.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenAccept::CUIControlButtonCharGenAccept(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENCREATECHAR_STRREF_ACCEPT));
}

void CUIControlButtonCharGenAccept::OnLButtonClick(LONG x, LONG y)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    pCreateChar->OnAccept();
}
