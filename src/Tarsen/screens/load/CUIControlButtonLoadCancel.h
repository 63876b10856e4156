// CUIControlButtonLoadCancel.h — leaves the load screen without loading (text 13727).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonLoadCancel : public CUIControlButton {
public:
    CUIControlButtonLoadCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
