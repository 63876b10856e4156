// CUIControlButtonConnectionJoinGame.h — asks whether to join a game another player hosts.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonConnectionJoinGame : public CUIControlButton {
public:
    CUIControlButtonConnectionJoinGame(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
