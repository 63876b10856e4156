/*
 * Maps the screenshot controls 1 to 5 to rows 0 to 4, for drawing and for loading by double click;
 * the load screen adds its top row to find the save.
 */
#include "Tarsen/screens/load/CUIControlButtonLoadScreenshot.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

BOOL CUIControlButtonLoadScreenshot::OnLButtonDblClk(LONG x, LONG y)
{
    // An inactive control reports the double click as not handled and loads nothing.
    if (!m_bActive)
        return FALSE;
    OwnScreenOf<CScreenLoad>("pLoad != NULL")->LoadGameSlot((int)m_nID - (int)CSCREENLOAD_SCREENSHOT);
    return TRUE;
}

BOOL CUIControlButtonLoadScreenshot::Draw(const RECT& rClip)
{
    RECT rControl;
    GetScreenRect(rControl);
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rControl, &rClip))
        return TRUE;
    OwnScreenOf<CScreenLoad>("pLoad != NULL")
        ->DrawScreenshot((int)m_nID - (int)CSCREENLOAD_SCREENSHOT, POINT{rControl.left, rControl.top}, rDraw);
    return TRUE;
}
