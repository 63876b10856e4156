/*
 * One class serves both portrait lists: the control number decides whether the clicked entry's
 * value goes to the large or the small portrait, and another number trips the assertion.
 */
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenPortraits.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

void CUIControlTextDisplayCharGenPortraits::OnItemSelected(LONG nValue)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar == nullptr)
        return;
    if (m_nID == 2)
        pCreateChar->SelectLargePortrait((int)nValue);
    else if (m_nID == 4)
        pCreateChar->SelectSmallPortrait((int)nValue);
    else
        SN_ASSERT(FALSE, "FALSE");
}
