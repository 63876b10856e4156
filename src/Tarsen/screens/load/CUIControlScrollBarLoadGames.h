// CUIControlScrollBarLoadGames.h — the load screen's list scroll bar: its steps move the
// screen's top row, which sets the bar again.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarLoadGames : public CUIControlScrollBar {
public:
    CUIControlScrollBarLoadGames(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlScrollBar(pPanel, pControlInfo)
    {
    }
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
