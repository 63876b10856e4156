// CUIControlScrollBarCharGenHatedRaces.h — the scroll bar of creation pop-up 15's hated races
// (control 1): 16 races, 11 in view.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarCharGenHatedRaces : public CUIControlScrollBar {
public:
    CUIControlScrollBarCharGenHatedRaces(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
