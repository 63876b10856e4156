/*
 * Captions the done button and passes its click to the creation screen, whichever pop-up the
 * button sits in.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPopupDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenPopupDone::CUIControlButtonCharGenPopupDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(36789));
}

void CUIControlButtonCharGenPopupDone::OnLButtonClick(LONG x, LONG y)
{
    // No id or panel is passed on, so the screen itself must know which pop-up is being completed.
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    pCreateChar->OnPopupDone();
}
