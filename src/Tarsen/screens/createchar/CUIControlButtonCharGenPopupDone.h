// CUIControlButtonCharGenPopupDone.h — the done button of a creation pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenPopupDone : public CUIControlButton {
public:
    CUIControlButtonCharGenPopupDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
