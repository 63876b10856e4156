// CUIControlScrollBarCharacterHatedRaces.h — the scroll bar of the level-up's hated-race list (pop-up 16, control 1): 16 races, 11 in view.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarCharacterHatedRaces : public CUIControlScrollBar {
public:
    CUIControlScrollBarCharacterHatedRaces(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
