#include "Tarsen/ui/CUIControlLabel.h"

void CUIControlLabel::SetText(const CString& sText)
{
    m_sText = sText;
    InvalidateRect();
}

void CUIControlLabel::SetForegroundColor(COLORREF rgbColor)
{
    if (rgbColor == m_rgbForegroundColor)
        return;
    m_rgbForegroundColor = rgbColor;
    InvalidateRect();
}
