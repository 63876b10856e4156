// CUIControlScrollBar.h — the scroll bar of a list; the mouse wheel pages it.
#pragma once
#include "Tarsen/ui/CUIControlBase.h"

class CUIControlScrollBar : public CUIControlBase {
public:
    CUIControlScrollBar(CUIPanel* pPanel, DWORD nId) : CUIControlBase(pPanel, nId) {}

    // Scroll the list it serves by that many lines; the first line shown never goes below 0.
    virtual void OnPageUp(DWORD nLines);
    virtual void OnPageDown(DWORD nLines);

    LONG m_nTopLine = 0;
};
