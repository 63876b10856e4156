// CUIControlButtonCharGenCancel.h — cancels the creation at step 0, else asks whether to start over (main panel control 15).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenCancel : public CUIControlButton {
public:
    CUIControlButtonCharGenCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
