/*
 * Turns a click on a message pop-up's button into a button number for the save screen.
 */
#include "Tarsen/screens/save/CUIControlButtonSaveError.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSaveError::CUIControlButtonSaveError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonSaveError::OnLButtonClick(LONG x, LONG y)
{
    // Numbers count from 0: the button with id 2 hands over 1.
    OwnScreenOf<CScreenSave>("pSave != NULL")->OnErrorButtonClick((int)m_nID - (int)CSCREENSAVE_MESSAGE_BUTTON);
}
