/*
 * Captions the button and hands a left click to the store screen, which knows the spells selected
 * and buys them.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreBuySpell.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreBuySpell::CUIControlButtonStoreBuySpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13703));
}

void CUIControlButtonStoreBuySpell::OnLButtonClick(LONG x, LONG y)
{
    // No row or spell is passed: the button relies wholly on the store's own selection.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnBuySpells();
}
