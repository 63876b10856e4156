#include "Tarsen/ui/CUIControlButtonItemPicture.h"

#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonItemPicture);

void CUIControlButtonItemPicture::SetPicture(const CResRef& picture)
{
    if (picture == m_picture)
        return;
    m_picture = picture;
    Invalidate();
}

BOOL CUIControlButtonItemPicture::Draw(const RECT& rClip)
{
    // A picture that cannot be had draws nothing; the icon cell's own loader says so.
    if (m_picture.IsEmpty())
        return TRUE;
    CUIManager* pManager = GetManager();
    const BOOL bDouble = pManager != nullptr && pManager->m_bDoubleSize;
    RECT rControl;
    GetScreenRect(rControl);
    const POINT pt{rControl.left, rControl.top};
    const SIZE size{rControl.right - rControl.left, rControl.bottom - rControl.top};
    CIcon::RenderIcon(&pt, &size, &rClip, &m_picture, bDouble, 0, 0, FALSE, 0, FALSE, 0);
    return TRUE;
}
