// CUIControlButtonStartMenu.h — one of the four title-menu buttons (controls 0-3 of panel 0 of
// "START"); what a click does depends on the button and the screen's menu mode.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStartMenu : public CUIControlButton {
public:
    CUIControlButtonStartMenu(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }
    // The menu table; asserts "FALSE" for another button or mode.
    void OnLButtonClick(LONG x, LONG y) override;
};
