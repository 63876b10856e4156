/*
 * Passes a pop-up button's click to the title screen, counting from 0 because control 0 is the
 * text area.
 */
#include "Tarsen/screens/start/CUIControlButtonStartPopup.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonStartPopup::OnLButtonClick(LONG x, LONG y)
{
    CScreenStart* pStart = ScreenOf<CScreenStart>();
    SN_ASSERT(pStart != nullptr, "pStart != NULL");
    pStart->OnPopupButtonClick((int)m_nID - 1);
}
