// CUIControlButtonLoadPopup.h — an answer button of the load screen's question; its text is set when the question opens.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonLoadPopup : public CUIControlButton {
public:
    CUIControlButtonLoadPopup(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
