/*
 * Keeps an icon name and draws that icon; setting the same name again returns early and causes no
 * redraw.
 */
#include "Tarsen/ui/CUIControlButtonIconPicture.h"

#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIManager.h"

void CUIControlButtonIconPicture::SetIcon(const CResRef& icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    Invalidate();
}

BOOL CUIControlButtonIconPicture::Draw(const RECT& rClip)
{
    if (m_icon.IsEmpty())
        return TRUE;
    DrawIcon(rClip, m_icon, 0);
    return TRUE;
}
