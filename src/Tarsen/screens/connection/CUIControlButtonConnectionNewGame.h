// CUIControlButtonConnectionNewGame.h — starts a new game: hosted at once with the protocol none, else through the create-session pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonConnectionNewGame : public CUIControlButton {
public:
    CUIControlButtonConnectionNewGame(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
