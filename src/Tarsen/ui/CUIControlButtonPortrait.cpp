/*
 * Draws a named portrait on top of the button art. SetPortrait stores the name and asks for a
 * redraw; Draw loads the bitmap anew each time, swaps in the default when it cannot be used, and
 * renders through the 3D or the surface path.
 */
#include "Tarsen/ui/CUIControlButtonPortrait.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "platform/Rect.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Portraits of these depths are drawn; any other is taken as missing.
BOOL IsDrawablePortrait(CVidBitmap& bitmap)
{
    if (bitmap.GetRes() == nullptr)
        return FALSE;
    const int nBits = bitmap.GetBitCount(FALSE);
    return nBits == 8 || nBits == 24;
}

} // namespace

void CUIControlButtonPortrait::SetPortrait(const CResRef& portrait)
{
    // Setting the same name again costs no redraw.
    if (portrait == m_portrait)
        return;
    m_portrait = portrait;
    Invalidate();
}

BOOL CUIControlButtonPortrait::Draw(const RECT& rClip)
{
    if (!CUIControlButton::Draw(rClip))
        return FALSE;
    if (m_portrait.IsEmpty())
        return TRUE;
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    const LONG nSide = bDouble ? 2 * CUICONTROLBUTTONPORTRAIT_SIDE : CUICONTROLBUTTONPORTRAIT_SIDE;
    RECT rControl;
    GetScreenRect(rControl);
    // The box never passes the control's edge: a control 40 wide at x 100 ends at 140, not 142.
    const RECT rBox{rControl.left, rControl.top, std::min(rControl.right, rControl.left + nSide),
                    std::min(rControl.bottom, rControl.top + nSide)};
    RECT rDraw;
    // Nothing inside the clip is no failure, so the result is still TRUE.
    if (!IntersectRect(&rDraw, &rBox, &rClip))
        return TRUE;
    CVidBitmap bitmap(m_portrait, bDouble);
    if (!IsDrawablePortrait(bitmap))
        bitmap.SetResRef(CResRef(CUICONTROLBUTTONPORTRAIT_MISSING), bDouble);
    // Both paths place the picture at the control's corner and cut it with rDraw, so a partial
    // redraw does not shift it.
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated())
        bitmap.Render3d(rControl.left, rControl.top, rDraw, 0, FALSE);
    else
        bitmap.Render((int)CVIDORV_SURFACE_BACK, rControl.left, rControl.top, rDraw, 0, FALSE);
    return TRUE;
}
