/*
 * Shows a slot's screenshot on either panel and, on the main panel, lets a click on it choose the
 * row.
 */
#include "Tarsen/screens/save/CUIControlButtonSaveScreenshot.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Rect.h"

void CUIControlButtonSaveScreenshot::OnLButtonClick(LONG x, LONG y)
{
    // On the name pop-up the slot is already chosen, so a click does nothing there.
    if (m_pPanel->m_nID == CSCREENSAVE_MAIN_PANEL)
        OwnScreenOf<CScreenSave>("pSave != NULL")->OnSlotClick((int)m_nID - (int)CSCREENSAVE_SCREENSHOT);
}

BOOL CUIControlButtonSaveScreenshot::Draw(const RECT& rClip)
{
    RECT rControl;
    GetScreenRect(rControl);
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rControl, &rClip))
        return TRUE;
    CScreenSave* pSave = OwnScreenOf<CScreenSave>("pSave != NULL");
    // Draw adds the top row itself: id 2 with top row 3 shows slot 4, while a click passes visible
    // row 1.
    const int nGameSlot = m_pPanel->m_nID == CSCREENSAVE_MAIN_PANEL
                              ? (int)pSave->GetTopRow() + (int)m_nID - (int)CSCREENSAVE_SCREENSHOT
                              : pSave->GetSelectedSlot();
    pSave->DrawScreenshot(nGameSlot, POINT{rControl.left, rControl.top}, rDraw);
    return TRUE;
}
