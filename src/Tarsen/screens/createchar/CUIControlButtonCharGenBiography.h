// CUIControlButtonCharGenBiography.h — opens the biography pop-up 51 (main panel control 16);
// while disabled it neither opens it nor takes the pressed look.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenBiography : public CUIControlButton {
public:
    CUIControlButtonCharGenBiography(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnLButtonClick(LONG x, LONG y) override;
};
