// CUIControlButtonSPQuit.h — the party screen's quit button: the question whether to leave for the title menu.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSPQuit : public CUIControlButton {
public:
    CUIControlButtonSPQuit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
