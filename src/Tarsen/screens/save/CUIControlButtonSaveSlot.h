// CUIControlButtonSaveSlot.h — the save button of a row (text 15589): the row's name pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSaveSlot : public CUIControlButton {
public:
    CUIControlButtonSaveSlot(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
