// CUIControlScrollBarStoreDrinkItems.h — the scroll bar of the tavern's drinks (panel 8, control 5), eight rows: moves the list's first row.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarStoreDrinkItems : public CUIControlScrollBar {
public:
    CUIControlScrollBarStoreDrinkItems(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlScrollBar(pPanel, pControlInfo) {}
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
