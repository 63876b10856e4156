// CUIControlButtonStoreBottomBar.h — a main-panel button of the store's bottom bar (controls 1-4): shows the panel its position was given.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonStoreBottomBar : public CUIControlButtonToggle {
public:
    CUIControlButtonStoreBottomBar(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;

protected:
    // The icon of the panel the button opens, then the toggle's frame.
    BOOL Draw(const RECT& rClip) override;
};
