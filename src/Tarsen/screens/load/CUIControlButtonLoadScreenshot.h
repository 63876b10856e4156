// CUIControlButtonLoadScreenshot.h — a row's screenshot on the load screen; a double click loads the row.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonLoadScreenshot : public CUIControlButton {
public:
    CUIControlButtonLoadScreenshot(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    // A double click loads the row (control id - 1).
    BOOL OnLButtonDblClk(LONG x, LONG y) override;

protected:
    // The row's screenshot, drawn by the load screen inside the control.
    BOOL Draw(const RECT& rClip) override;
};
