// CUIControlButtonWorldEndQuit.h — Quit on the end-of-game panel (world screen panel 17,
// control 2): the panel closed, the connection screen shown, a session closed at once, the
// game ended.
#pragma once
#include "Tarsen/screens/world/CUIControlButtonWorldEnd.h"

constexpr DWORD CUICONTROLBUTTONWORLDENDQUIT_TEXT = 15417;

class CUIControlButtonWorldEndQuit : public CUIControlButtonWorldEnd {
public:
    CUIControlButtonWorldEndQuit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

protected:
    void LeaveGame(CTarsenSarnic& app, CScreenWorld& world, COrvGame& game) override;
};
