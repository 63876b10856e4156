/*
 * Labels a row's save button and turns its click into a visible row number for the save screen.
 */
#include "Tarsen/screens/save/CUIControlButtonSaveSlot.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSaveSlot::CUIControlButtonSaveSlot(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENSAVE_STRREF_SAVE));
}

void CUIControlButtonSaveSlot::OnLButtonClick(LONG x, LONG y)
{
    // Counted from 0 at the first save button: CSCREENSAVE_SAVE + 1 gives 1.
    OwnScreenOf<CScreenSave>("pSave != NULL")->OnSlotClick((int)m_nID - (int)CSCREENSAVE_SAVE);
}
