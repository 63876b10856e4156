// CUIControlScrollBarStoreIdentifyItems.h — the scroll bar of the identify list (panel 4, control 7): moves the list's first row.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarStoreIdentifyItems : public CUIControlScrollBar {
public:
    CUIControlScrollBarStoreIdentifyItems(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlScrollBar(pPanel, pControlInfo) {}
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
