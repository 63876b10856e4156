// CUIControlButtonCharGenPopupCancel.h — the cancel button of a creation pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenPopupCancel : public CUIControlButton {
public:
    CUIControlButtonCharGenPopupCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
