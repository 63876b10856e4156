// CUIControlButtonCharGenBiographyClear.h — empties the biography edit (panel 51 control 5); while disabled it
// takes no press.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenBiographyClear : public CUIControlButton {
public:
    CUIControlButtonCharGenBiographyClear(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnLButtonClick(LONG x, LONG y) override;
};
