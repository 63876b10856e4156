// CUIControlButtonCharGenBack.h — one creation step back (main panel control 11); opens no pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenBack : public CUIControlButton {
public:
    CUIControlButtonCharGenBack(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
