/*
 * Passes the question's answer to the load screen, counted from 0: control 1 deletes the save,
 * control 2 only closes.
 */
#include "Tarsen/screens/load/CUIControlButtonLoadPopup.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "sarnic/core/SnUtil.h"


void CUIControlButtonLoadPopup::OnLButtonClick(LONG x, LONG y)
{
    CScreenLoad* pLoad = ScreenOf<CScreenLoad>();
    SN_ASSERT(pLoad != nullptr, "pLoad != NULL");
    pLoad->OnPopupButtonClick((int)m_nID - 1);
}
