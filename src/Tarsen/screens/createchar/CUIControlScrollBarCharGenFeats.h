// CUIControlScrollBarCharGenFeats.h — the scroll bar of creation pop-up 55's feat list (control
// 104): 75 rows, 10 counted as visible.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarCharGenFeats : public CUIControlScrollBar {
public:
    CUIControlScrollBarCharGenFeats(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
