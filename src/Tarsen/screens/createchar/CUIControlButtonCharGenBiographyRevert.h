// CUIControlButtonCharGenBiographyRevert.h — gives the biography edit the default biography of the creature's
// highest class (panel 51 control 6); while disabled it takes no press.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenBiographyRevert : public CUIControlButton {
public:
    CUIControlButtonCharGenBiographyRevert(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnLButtonClick(LONG x, LONG y) override;
};
