// CUIControlButtonConnectionOptions.h — the connection screen's options button: it opens the options screen
// marked as opened from the connection screen, so that leaving it returns there.
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

class CUIControlButtonConnectionOptions : public CUIControlButtonScreenSwitch {
public:
    CUIControlButtonConnectionOptions(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
