// CUIControlButtonWorldEndQuit.h — Quit on the end-of-game panel (world screen panel 17,
// control 2): the panel closed, the connection screen shown, a session closed at once, the
// game ended.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

constexpr DWORD CUICONTROLBUTTONWORLDENDQUIT_TEXT = 15417;

class CUIControlButtonWorldEndQuit : public CUIControlButton {
public:
    CUIControlButtonWorldEndQuit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
