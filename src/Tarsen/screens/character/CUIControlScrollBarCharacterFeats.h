// CUIControlScrollBarCharacterFeats.h — the scroll bar of the level-up's feat list (pop-up 56, control 104): 75 rows, 9 in view.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarCharacterFeats : public CUIControlScrollBar {
public:
    CUIControlScrollBarCharacterFeats(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
