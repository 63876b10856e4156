// CUIControlButtonSaveScreenshot.h — a screenshot on the save screen: of visible row id - 1 on the main panel, where
// a click acts as the row's save button, or of the selected slot on the name pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSaveScreenshot : public CUIControlButton {
public:
    CUIControlButtonSaveScreenshot(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;

protected:
    BOOL Draw(const RECT& rClip) override;
};
