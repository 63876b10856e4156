// CUIControlButtonConnectionCreateSession.h — the create button of the create-session pop-up: a saved game or a new one, as the main panel chose.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonConnectionCreateSession : public CUIControlButton {
public:
    CUIControlButtonConnectionCreateSession(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
