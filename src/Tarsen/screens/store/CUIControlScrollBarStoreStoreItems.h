// CUIControlScrollBarStoreStoreItems.h — the scroll bar of the store list (panel 2, control 11): moves the list's first row.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarStoreStoreItems : public CUIControlScrollBar {
public:
    CUIControlScrollBarStoreStoreItems(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlScrollBar(pPanel, pControlInfo) {}
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
