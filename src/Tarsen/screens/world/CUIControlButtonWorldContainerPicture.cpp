/*
 * Keeps the name of a picture and draws its first frame inside the control. Setting a name
 * invalidates the control, so the new picture appears at the next draw.
 */
#include "Tarsen/screens/world/CUIControlButtonWorldContainerPicture.h"

#include "Tarsen/ui/CIcon.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"

void CUIControlButtonWorldContainerPicture::SetPicture(const CResRef& picture)
{
    m_picture = picture;
    Invalidate();
}

BOOL CUIControlButtonWorldContainerPicture::Draw(const RECT& rClip)
{
    if (m_picture.IsEmpty())
        return TRUE;
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    // Without a locked surface nothing may be drawn; from here on every path reaches the unlock.
    if (pMode == nullptr || !pMode->LockBackSurface(rClip))
        return FALSE;
    RECT rControl;
    GetScreenRect(rControl);
    CVidCell cell(m_picture, Scale() == 2);
    cell.SequenceSet(0);
    cell.FrameSet(0);
    if (cell.m_cResCell.Demand() != nullptr) {
        POINT ptCenter{};
        cell.GetCurrentCenterPoint(ptCenter, TRUE);
        cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
        // The locked surface starts at the clip's corner, so positions are relative to it: a
        // control at 120 with a clip at 100 draws at 20 plus the cell's centre offset.
        const RECT rLock{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
        pMode->RenderCell(&cell, rControl.left - rClip.left + ptCenter.x, rControl.top - rClip.top + ptCenter.y, rLock,
                          TRUE, 0);
        cell.m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
    return TRUE;
}
