// CUIControlScrollBarInventoryGround.h — the inventory screen's ground-pile scroll bar (66):
// its steps move the screen's first shown pile position, which sets the bar again.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarInventoryGround : public CUIControlScrollBar {
public:
    CUIControlScrollBarInventoryGround(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlScrollBar(pPanel, pControlInfo)
    {
    }
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
