#include "Tarsen/ui/CUIControlScrollBar.h"

void CUIControlScrollBar::OnPageUp(DWORD nLines)
{
    m_nTopLine = (LONG)nLines > m_nTopLine ? 0 : m_nTopLine - (LONG)nLines;
    Invalidate();
}

void CUIControlScrollBar::OnPageDown(DWORD nLines)
{
    m_nTopLine += (LONG)nLines;
    Invalidate();
}
