/*
 * Steps the portrait forward by asking the creation screen, which keeps the current portrait; the
 * button stores no position.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPortraitNext.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenPortraitNext::CUIControlButtonCharGenPortraitNext(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharGenPortraitNext::OnLButtonClick(LONG, LONG)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // TRUE means forward; the button for the other direction calls the same method with FALSE.
    if (pCreateChar != nullptr)
        pCreateChar->OnPortraitStep(TRUE);
}
