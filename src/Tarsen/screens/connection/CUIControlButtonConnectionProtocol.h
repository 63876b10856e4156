// CUIControlButtonConnectionProtocol.h — the protocol button of the main panel: its label names the chosen protocol; a click opens the protocol choice.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonConnectionProtocol : public CUIControlButton {
public:
    CUIControlButtonConnectionProtocol(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
