/*
 * Captions the custom portrait button from the string table and hands its click to the creation
 * screen, which does the work; the button keeps no state of its own.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenCustomPortrait.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenCustomPortrait::CUIControlButtonCharGenCustomPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(17545));
}

void CUIControlButtonCharGenCustomPortrait::OnLButtonClick(LONG, LONG)
{
    // The screen is looked up on each click; without one the click is dropped after the assert.
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->OnCustomPortraitButton();
}
