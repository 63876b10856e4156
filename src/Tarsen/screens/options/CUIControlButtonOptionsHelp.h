// CUIControlButtonOptionsHelp.h — an option's name label on a sub-panel: a click shows its help text.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonOptionsHelp : public CUIControlButton {
public:
    CUIControlButtonOptionsHelp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
