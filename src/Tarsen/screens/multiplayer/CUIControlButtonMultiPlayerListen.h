// CUIControlButtonMultiPlayerListen.h — the permissions pop-up's allow-joining toggle (61).
#pragma once
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerToggle.h"

// Builds on the shared toggle for its frames and screen lookup, adding just its constructor and
// its own click handling.
class CUIControlButtonMultiPlayerListen : public CUIControlButtonMultiPlayerToggle {
public:
    CUIControlButtonMultiPlayerListen(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
