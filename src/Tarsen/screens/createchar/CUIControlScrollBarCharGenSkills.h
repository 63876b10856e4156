// CUIControlScrollBarCharGenSkills.h — the scroll bar of creation pop-up 6's skill list (control
// 104): 16 rows, 10 counted as visible.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarCharGenSkills : public CUIControlScrollBar {
public:
    CUIControlScrollBarCharGenSkills(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
