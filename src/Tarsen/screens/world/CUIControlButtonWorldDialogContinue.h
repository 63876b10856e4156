// CUIControlButtonWorldDialogContinue.h — the dialogue's continue button (world screen panel
// 9, control 0). A click advances the conversation unless the last dialogue input was less
// than 600 ms ago; either way the button goes inactive until the next state offers it.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

constexpr DWORD CUICONTROLBUTTONWORLDDIALOGCONTINUE_GUARD_MS = 600;

class CUIControlButtonWorldDialogContinue : public CUIControlButton {
public:
    CUIControlButtonWorldDialogContinue(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
