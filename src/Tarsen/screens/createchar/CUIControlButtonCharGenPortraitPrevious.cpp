/*
 * Steps the portrait back by asking the creation screen, which keeps the current portrait; the
 * button stores no position.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenPortraitPrevious.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenPortraitPrevious::CUIControlButtonCharGenPortraitPrevious(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharGenPortraitPrevious::OnLButtonClick(LONG, LONG)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // FALSE means backward; the button for the other direction calls the same method with TRUE.
    if (pCreateChar != nullptr)
        pCreateChar->OnPortraitStep(FALSE);
}
