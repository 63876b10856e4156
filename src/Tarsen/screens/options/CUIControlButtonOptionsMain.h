// CUIControlButtonOptionsMain.h — a button of the options screen's main face (panels 2 and 13) or a sub-panel's opener of the next one; its text is fetched by its panel and id.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonOptionsMain : public CUIControlButton {
public:
    CUIControlButtonOptionsMain(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
    // The text of a main-face or opener button.
    static DWORD GetTextOf(DWORD nPanelId, DWORD nControlId);
};
