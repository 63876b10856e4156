// CUIControlScrollBarStoreGroupItems.h — the scroll bar of the customer's list (panel 2, control 12): moves the list's first row.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarStoreGroupItems : public CUIControlScrollBar {
public:
    CUIControlScrollBarStoreGroupItems(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlScrollBar(pPanel, pControlInfo) {}
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
