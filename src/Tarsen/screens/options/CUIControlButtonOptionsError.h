// CUIControlButtonOptionsError.h — a button of an options question: button index = control id.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonOptionsError : public CUIControlButton {
public:
    CUIControlButtonOptionsError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
