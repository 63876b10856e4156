/*
 * Lets the player pick a school or domain: the toggle reacts to the click, then the creation
 * screen is told the control id.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenKit.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenKit::CUIControlButtonCharGenKit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonCharGenKit::OnLButtonClick(LONG x, LONG y)
{
    // The toggle's own handling comes first, so the screen's handler runs after it and has the
    // last word.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->OnKitButton(m_nID);
}
