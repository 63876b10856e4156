/*
 * Turns an accepted left press into one OnPress call, without waiting for release.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonHotArea.h"


BOOL CUIControlButtonHotArea::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    OnPress(x, y);
    return TRUE;
}
