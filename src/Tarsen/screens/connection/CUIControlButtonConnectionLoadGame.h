// CUIControlButtonConnectionLoadGame.h — loads a saved game: hosted at once with the protocol none, else through the create-session pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonConnectionLoadGame : public CUIControlButton {
public:
    CUIControlButtonConnectionLoadGame(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
