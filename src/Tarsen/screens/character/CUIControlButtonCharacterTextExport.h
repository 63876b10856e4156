// CUIControlButtonCharacterTextExport.h — the main panel's text-export button (control 51): writes the shown member's sheet as a text file.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterTextExport : public CUIControlButton {
public:
    CUIControlButtonCharacterTextExport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
