/*
 * Reports a clicked class toggle to the creation screen by its control id.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenClass.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonCharGenClass::OnLButtonClick(LONG x, LONG y)
{
    // The toggle base runs first, so OnClassButton is called after the base's own click handling.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->OnClassButton(m_nID);
}
