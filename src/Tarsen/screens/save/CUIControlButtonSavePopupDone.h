// CUIControlButtonSavePopupDone.h — accepts the name pop-up (text 11973 until the pop-up sets its own).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSavePopupDone : public CUIControlButton {
public:
    CUIControlButtonSavePopupDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
