// CUIControlScrollBarCharacterSkills.h — the scroll bar of the level-up's skill list (pop-up 55, control 104): 16 rows, 9 in view.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarCharacterSkills : public CUIControlScrollBar {
public:
    CUIControlScrollBarCharacterSkills(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
