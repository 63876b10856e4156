// CUIControlButtonCharGenAccept.h — the creation screen's accept (main panel control 8): hands the character to the game, or opens the export in mode 4.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenAccept : public CUIControlButton {
public:
    CUIControlButtonCharGenAccept(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
