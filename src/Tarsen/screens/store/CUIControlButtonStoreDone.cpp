/*
 * Captions the button and turns a left click into a request to leave the store screen.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreDone::CUIControlButtonStoreDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(11973));
}

void CUIControlButtonStoreDone::OnLButtonClick(LONG x, LONG y)
{
    // The button tests nothing itself; whether and where the player goes is up to Leave.
    OwnScreenOf<CScreenStore>("pStore != NULL")->Leave(TRUE);
}
