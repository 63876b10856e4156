/*
 * Forwards a click to the creation screen's OnAbilityStore. The button passes no values, so the
 * screen must take the scores and pool from its own state.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityStore.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenAbilityStore::CUIControlButtonCharGenAbilityStore(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(17373));
}

void CUIControlButtonCharGenAbilityStore::OnLButtonClick(LONG x, LONG y)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // With no creation screen found, nothing is kept.
    if (pCreateChar != nullptr)
        pCreateChar->OnAbilityStore();
}
