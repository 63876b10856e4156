// CUIControlButtonRest.h — the side bar's rest button: the active screen asks whether to rest.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonRest : public CUIControlButton {
public:
    CUIControlButtonRest(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // CScreenBase::OnRestButton of the active screen.
    void OnLButtonClick(LONG x, LONG y) override;
};
