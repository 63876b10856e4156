/*
 * Forwards a click to the creation screen's OnAbilityReset and feeds double clicks back in as
 * presses. The button keeps no scores or pool of its own.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityReset.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenAbilityReset::CUIControlButtonCharGenAbilityReset(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(1379));
}

BOOL CUIControlButtonCharGenAbilityReset::OnLButtonDblClk(LONG x, LONG y)
{
    // A second click of a double click is another press.
    return OnLButtonDown(x, y);
}

// The screen is looked up at each click, not stored at construction, so the button holds no
// pointer to it.
void CUIControlButtonCharGenAbilityReset::OnLButtonClick(LONG x, LONG y)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->OnAbilityReset();
}
