/*
 * Labels a row's load button and turns its click into a row number for LoadGameSlot by subtracting
 * the first load id: control 57 gives 57 - 55 = row 2.
 */
#include "Tarsen/screens/load/CUIControlButtonLoadLoad.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonLoadLoad::CUIControlButtonLoadLoad(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENLOAD_STRREF_LOAD));
}

void CUIControlButtonLoadLoad::OnLButtonClick(LONG x, LONG y)
{
    CScreenLoad* pLoad = ScreenOf<CScreenLoad>();
    SN_ASSERT(pLoad != nullptr, "pLoad != NULL");
    pLoad->LoadGameSlot((int)m_nID - (int)CSCREENLOAD_LOAD);
}
