// CUIControlButtonSaveCancel.h — leaves the save screen for the options screen (text 13727), as Esc does.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSaveCancel : public CUIControlButton {
public:
    CUIControlButtonSaveCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
