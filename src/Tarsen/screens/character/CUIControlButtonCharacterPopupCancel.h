// CUIControlButtonCharacterPopupCancel.h — the cancel button of a record-screen pop-up; Esc does the same.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterPopupCancel : public CUIControlButton {
public:
    CUIControlButtonCharacterPopupCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
