// CUIControlButtonOptionsDone.h — a sub-panel's Done (text 11973).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Adds no fields: the label is set once at construction, and a click goes to OnPopupDone.
class CUIControlButtonOptionsDone : public CUIControlButton {
public:
    CUIControlButtonOptionsDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
