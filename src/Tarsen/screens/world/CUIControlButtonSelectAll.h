// CUIControlButtonSelectAll.h — the world screen's select-all button.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSelectAll : public CUIControlButton {
public:
    CUIControlButtonSelectAll(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // COrvGame::SelectAll (1).
    void OnLButtonClick(LONG x, LONG y) override;
};
