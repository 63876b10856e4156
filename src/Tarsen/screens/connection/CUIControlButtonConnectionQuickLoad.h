// CUIControlButtonConnectionQuickLoad.h — loads the quick save.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// A click hosts whatever the protocol is, unlike the load-game button, which may open a pop-up
// first.
class CUIControlButtonConnectionQuickLoad : public CUIControlButton {
public:
    CUIControlButtonConnectionQuickLoad(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
