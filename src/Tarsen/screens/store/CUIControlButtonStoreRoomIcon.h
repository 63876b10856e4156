// CUIControlButtonStoreRoomIcon.h — a room picture of the rooms panel (controls 0-3): chooses room kind id + 1.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonStoreRoomIcon : public CUIControlButtonToggle {
public:
    CUIControlButtonStoreRoomIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
