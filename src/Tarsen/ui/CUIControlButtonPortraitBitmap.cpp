/*
 * Draws a portrait picture alone, without the button underneath. Draw asks ChoosePicture for a
 * name that is known to be usable, then loads that bitmap at the current scale and renders it; an
 * empty choice means nothing is drawn.
 */
#include "Tarsen/ui/CUIControlButtonPortraitBitmap.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr DWORD PORTRAITBITMAP_SMALL_PANEL = 19;
constexpr DWORD PORTRAITBITMAP_SMALL_CONTROL = 1;

// A bitmap held under that name and of a depth we draw; looked up quietly, since a missing portrait is
// ordinary data.
BOOL IsUsablePortrait(const CResRef& name)
{
    // This bitmap serves only the check and ends with the function; Draw loads its own.
    CVidBitmap bitmap;
    bitmap.m_cResBitmap.SetResRef(name, TRUE, FALSE);
    if (bitmap.GetRes() == nullptr)
        return FALSE;
    const int nBits = bitmap.GetBitCount(FALSE);
    return nBits == CVIDBITMAP_8BIT || nBits == CVIDBITMAP_24BIT;
}

} // namespace

CUIControlButtonPortraitBitmap::CUIControlButtonPortraitBitmap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonPortrait(pPanel, pControlInfo)
{
    // Set after the base constructor has run, so that its mask does not remain.
    m_nMouseButtons = 0;
}

CResRef CUIControlButtonPortraitBitmap::ChoosePicture()
{
    const CResRef& name = GetPortrait();
    // No name and "NONE" return before the fallback is considered, so neither brings up the
    // default picture.
    if (name.IsEmpty() || name == "NONE")
        return CResRef();
    if (IsUsablePortrait(name))
        return name;
    // Both ids must match: control 1 of another panel gets the large default.
    const BOOL bSmall =
        m_pPanel != nullptr && m_pPanel->m_nID == PORTRAITBITMAP_SMALL_PANEL && m_nID == PORTRAITBITMAP_SMALL_CONTROL;
    const CResRef fallback(bSmall ? CUICONTROLBUTTONPORTRAITBITMAP_SMALL : CUICONTROLBUTTONPORTRAITBITMAP_LARGE);
    // The default is tested like any other name, since it too may be absent.
    return IsUsablePortrait(fallback) ? fallback : CResRef();
}

BOOL CUIControlButtonPortraitBitmap::Draw(const RECT& rClip)
{
    const CResRef picture = ChoosePicture();
    if (picture.IsEmpty())
        return FALSE;
    RECT rControl;
    GetScreenRect(rControl);
    // rClip is cut to the control already: a larger picture is clamped to it.
    CVidBitmap bitmap(picture, Scale() == 2);
    // The picture starts at the control's corner even when rClip covers only part of it.
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated())
        bitmap.Render3d(rControl.left, rControl.top, rClip, 0, FALSE);
    else
        bitmap.Render((int)CVIDORV_SURFACE_BACK, rControl.left, rControl.top, rClip, 0, FALSE);
    return TRUE;
}
