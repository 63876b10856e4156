// CUIControlButtonCharGenImport.h — opens the import pop-up 20 (main panel control 13).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenImport : public CUIControlButton {
public:
    CUIControlButtonCharGenImport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
