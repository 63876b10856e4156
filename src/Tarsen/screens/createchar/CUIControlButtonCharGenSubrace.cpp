/*
 * A click first toggles the button, then reports its control number to the creation screen.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenSubrace.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenSubrace::CUIControlButtonCharGenSubrace(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonCharGenSubrace::OnLButtonClick(LONG x, LONG y)
{
    // The base toggle runs first, so the button's own state is already up to date when the screen
    // handles the choice.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar == nullptr)
        return;
    pCreateChar->OnSubraceButton(m_nID);
}
