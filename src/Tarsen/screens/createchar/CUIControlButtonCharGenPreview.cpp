#include "Tarsen/screens/createchar/CUIControlButtonCharGenPreview.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIManager.h"

CUIControlButtonCharGenPreview::CUIControlButtonCharGenPreview(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    m_nMouseButtons = 0;
}

BOOL CUIControlButtonCharGenPreview::Draw(const RECT& rClip)
{
    // The button's own frame first: it covers the figure's last step.
    if (!CUIControlButton::Draw(rClip))
        return FALSE;
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    if (pCreateChar != nullptr) {
        RECT rControl;
        GetScreenRect(rControl);
        pCreateChar->RenderPreview(rControl, rClip, GetManager() != nullptr && GetManager()->m_bDoubleSize);
    }
    // The next frame draws the next step of the figure.
    Invalidate();
    return TRUE;
}
