// CUIControlButtonConnectionMessage.h — a button of the message pop-ups; the pop-up sets its text.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonConnectionMessage : public CUIControlButton {
public:
    CUIControlButtonConnectionMessage(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
