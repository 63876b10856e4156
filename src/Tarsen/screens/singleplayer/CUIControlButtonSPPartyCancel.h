// CUIControlButtonSPPartyCancel.h — the pre-made parties' cancel: back to the title menu, no question.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSPPartyCancel : public CUIControlButton {
public:
    CUIControlButtonSPPartyCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
