/*
 * Splits the control id into portrait and row, then lets the load screen draw: id 38 is index 13,
 * so portrait 1 of row 2.
 */
#include "Tarsen/screens/load/CUIControlButtonLoadPortrait.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

BOOL CUIControlButtonLoadPortrait::Draw(const RECT& rClip)
{
    CScreenLoad* pLoad = ScreenOf<CScreenLoad>();
    SN_ASSERT(pLoad != nullptr, "pLoad != NULL");
    RECT rControl;
    GetScreenRect(rControl);
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rControl, &rClip))
        return TRUE;
    const int nIndex = (int)m_nID - (int)CSCREENLOAD_PORTRAIT;
    // The picture starts at the control's own corner; only the clip shrinks, so a partial redraw
    // does not shift it.
    pLoad->DrawPortrait(nIndex % CGAMESLOT_PORTRAITS, nIndex / CGAMESLOT_PORTRAITS, POINT{rControl.left, rControl.top},
                        rDraw);
    return TRUE;
}
