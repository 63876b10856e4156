// CUIControlButtonOptionsCancel.h — a sub-panel's Cancel (text 13727).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Adds no fields: the label is set once at construction, and a click goes to OnPopupCancel.
class CUIControlButtonOptionsCancel : public CUIControlButton {
public:
    CUIControlButtonOptionsCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
