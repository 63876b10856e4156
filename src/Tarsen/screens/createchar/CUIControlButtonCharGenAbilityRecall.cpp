/*
 * Forwards a click to the creation screen's OnAbilityRecall. The button holds no scores itself, so
 * what comes back depends wholly on the screen's state.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenAbilityRecall.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenAbilityRecall::CUIControlButtonCharGenAbilityRecall(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(17374));
}

void CUIControlButtonCharGenAbilityRecall::OnLButtonClick(LONG x, LONG y)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // With no creation screen found, the click changes nothing.
    if (pCreateChar != nullptr)
        pCreateChar->OnAbilityRecall();
}
