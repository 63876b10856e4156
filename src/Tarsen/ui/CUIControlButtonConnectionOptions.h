// CUIControlButtonConnectionOptions.h — opens the options screen.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// A button that has the game load its options and then switches from the connection screen to the
// options screen.
class CUIControlButtonConnectionOptions : public CUIControlButton {
public:
    CUIControlButtonConnectionOptions(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
