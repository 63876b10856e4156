/*
 * A saved game's screenshot on the load screen: the control's id gives the slot, a double click
 * loads it and drawing is left to the screen.
 */
#include "Tarsen/ui/CUIControlButtonLoadScreenshot.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenLoad.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenLoad* ScreenshotLoadScreen()
{
    CScreenLoad* pLoad = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenLoad : nullptr;
    SN_ASSERT(pLoad != nullptr, "pLoad != NULL");
    return pLoad;
}

} // namespace

BOOL CUIControlButtonLoadScreenshot::OnLButtonDblClk(LONG x, LONG y)
{
    if (!m_bActive)
        return FALSE;
    // The slot counts from the first screenshot control, whose id gives slot 0.
    ScreenshotLoadScreen()->LoadGameSlot((int)m_nID - (int)CSCREENLOAD_SCREENSHOT);
    return TRUE;
}

BOOL CUIControlButtonLoadScreenshot::Draw(const RECT& rClip)
{
    RECT rControl;
    GetScreenRect(rControl);
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rControl, &rClip))
        return TRUE;
    // The corner is the whole control's, not the clipped part's, so a partial redraw keeps the
    // picture in place.
    ScreenshotLoadScreen()->DrawScreenshot((int)m_nID - (int)CSCREENLOAD_SCREENSHOT, POINT{rControl.left, rControl.top},
                                           rDraw);
    return TRUE;
}
