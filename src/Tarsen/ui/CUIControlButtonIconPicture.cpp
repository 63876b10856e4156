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
    CUIManager* pManager = GetManager();
    const BOOL bDouble = pManager != nullptr && pManager->m_bDoubleSize;
    RECT rControl;
    GetScreenRect(rControl);
    const POINT pt{rControl.left, rControl.top};
    const SIZE size{rControl.right - rControl.left, rControl.bottom - rControl.top};
    CIcon::RenderIcon(&pt, &size, &rClip, &m_icon, bDouble, 0, 0, FALSE, 0, FALSE, 0);
    return TRUE;
}
