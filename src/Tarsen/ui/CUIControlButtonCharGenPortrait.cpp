/*
 * Draws a portrait bitmap, or a fallback when the wanted one cannot be used. SetPortrait only
 * stores the reference and asks for a redraw; the bitmap is opened and tested at each draw.
 * GetDrawnPortrait decides which reference to show, and Draw places it, clips it and picks the 3D
 * or the surface path.
 */
#include "Tarsen/ui/CUIControlButtonCharGenPortrait.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr DWORD CHARGENPORTRAIT_CUSTOM_PANEL = 18;
constexpr DWORD CHARGENPORTRAIT_SMALL_CONTROL = 1;

// Portraits of these depths are drawn; any other is taken as missing.
BOOL IsDrawable(CVidBitmap& bitmap)
{
    // The resource is tested first, so the depth is asked only of a bitmap that has loaded.
    if (bitmap.GetRes() == nullptr)
        return FALSE;
    const int nBits = bitmap.GetBitCount(FALSE);
    return nBits == 8 || nBits == 24;
}

} // namespace

void CUIControlButtonCharGenPortrait::SetPortrait(const CResRef& portrait)
{
    if (portrait == m_portrait)
        return;
    m_portrait = portrait;
    Invalidate();
}

CResRef CUIControlButtonCharGenPortrait::GetFallback() const
{
    const BOOL bSmall = m_pPanel != nullptr && m_pPanel->m_nID == CHARGENPORTRAIT_CUSTOM_PANEL &&
                        m_nID == CHARGENPORTRAIT_SMALL_CONTROL;
    return CResRef(bSmall ? "noportsm" : "noportlg");
}

CResRef CUIControlButtonCharGenPortrait::GetDrawnPortrait(BOOL bDoubleSize)
{
    if (m_portrait.IsEmpty() || m_portrait == CResRef("NONE"))
        return CResRef();
    CVidBitmap bitmap(m_portrait, bDoubleSize);
    return IsDrawable(bitmap) ? m_portrait : GetFallback();
}

BOOL CUIControlButtonCharGenPortrait::Draw(const RECT& rClip)
{
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    const CResRef drawn = GetDrawnPortrait(bDouble);
    if (drawn.IsEmpty())
        return TRUE;
    CVidBitmap bitmap(drawn, bDouble);
    // GetDrawnPortrait returns the fallback untested, so the chosen bitmap is checked again here;
    // if it is unusable too, nothing is drawn.
    if (!IsDrawable(bitmap))
        return TRUE;
    RECT rControl;
    GetScreenRect(rControl);
    LONG x = rControl.left, y = rControl.top;
    if (CentresBitmap()) {
        SIZE size{0, 0};
        // The bitmap must be smaller in both directions to be centred; otherwise it stays at the
        // corner. A 60 wide bitmap in a 100 wide control moves right by 20.
        if (bitmap.GetImageDimensions(size, FALSE) && size.cx < rControl.right - rControl.left &&
            size.cy < rControl.bottom - rControl.top) {
            x += (rControl.right - rControl.left - size.cx) / 2;
            y += (rControl.bottom - rControl.top - size.cy) / 2;
        }
    }
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rControl, &rClip))
        return TRUE;
    BOOL bDrawn;
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated())
        bDrawn = bitmap.Render3d(x, y, rDraw, 0, FALSE);
    else
        bDrawn = bitmap.Render((int)CVIDORV_SURFACE_BACK, x, y, rDraw, 0, FALSE);
    // A failed render is asserted, but the control still reports itself as drawn.
    SN_ASSERT(bDrawn, "FALSE");
    return TRUE;
}
