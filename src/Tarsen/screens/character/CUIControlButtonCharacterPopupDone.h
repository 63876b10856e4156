// CUIControlButtonCharacterPopupDone.h — the done button of a record-screen pop-up; Enter does the same.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterPopupDone : public CUIControlButton {
public:
    CUIControlButtonCharacterPopupDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
