// CUIControlButtonCharacterExport.h — the main panel's export button: opens the character-file export.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterExport : public CUIControlButton {
public:
    CUIControlButtonCharacterExport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
