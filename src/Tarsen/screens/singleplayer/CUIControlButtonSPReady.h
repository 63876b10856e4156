// CUIControlButtonSPReady.h — the ready mark of a party slot (controls 0-5 of the party screen's main panel): a click flips
// it for slot id.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonSPReady : public CUIControlButtonToggle {
public:
    CUIControlButtonSPReady(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
