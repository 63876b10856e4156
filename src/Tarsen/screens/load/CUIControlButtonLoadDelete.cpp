/*
 * Labels a row's delete button and turns its click into a row number for the load screen by
 * subtracting the first delete id: control 62 gives 62 - 60 = row 2.
 */
#include "Tarsen/screens/load/CUIControlButtonLoadDelete.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonLoadDelete::CUIControlButtonLoadDelete(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENLOAD_STRREF_DELETE));
}

void CUIControlButtonLoadDelete::OnLButtonClick(LONG x, LONG y)
{
    CScreenLoad* pLoad = ScreenOf<CScreenLoad>();
    SN_ASSERT(pLoad != nullptr, "pLoad != NULL");
    pLoad->OnDeleteButtonClick((int)m_nID - (int)CSCREENLOAD_DELETE);
}
