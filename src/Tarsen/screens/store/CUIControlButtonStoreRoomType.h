// CUIControlButtonStoreRoomType.h — a room name of the rooms panel (controls 4-7, texts 14294-14297): chooses room kind id - 3.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonStoreRoomType : public CUIControlButtonToggle {
public:
    CUIControlButtonStoreRoomType(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
