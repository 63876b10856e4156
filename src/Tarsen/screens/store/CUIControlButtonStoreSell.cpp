/*
 * Captions the button and hands a left click to the store screen, which does the selling.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreSell.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreSell::CUIControlButtonStoreSell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13704));
}

void CUIControlButtonStoreSell::OnLButtonClick(LONG x, LONG y)
{
    // Nothing is passed along: what gets sold depends on the store's own selection.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnSellItems();
}
