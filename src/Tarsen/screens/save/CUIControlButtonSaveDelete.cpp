/*
 * Labels a row's delete button and turns its click into a row number for the save screen.
 */
#include "Tarsen/screens/save/CUIControlButtonSaveDelete.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSaveDelete::CUIControlButtonSaveDelete(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENSAVE_STRREF_DELETE));
}

void CUIControlButtonSaveDelete::OnLButtonClick(LONG x, LONG y)
{
    // The offset from the first delete button is the row, so CSCREENSAVE_DELETE + 2 gives 2.
    OwnScreenOf<CScreenSave>("pSave != NULL")->OnDeleteClick((int)m_nID - (int)CSCREENSAVE_DELETE);
}
