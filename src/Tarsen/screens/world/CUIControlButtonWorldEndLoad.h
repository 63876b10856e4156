// CUIControlButtonWorldEndLoad.h — Load on the end-of-game panel (world screen panel 17,
// control 1): the panel closed, the load screen opened for this game's kind, the game ended.
#pragma once
#include "Tarsen/screens/world/CUIControlButtonWorldEnd.h"

constexpr DWORD CUICONTROLBUTTONWORLDENDLOAD_TEXT = 15590;

class CUIControlButtonWorldEndLoad : public CUIControlButtonWorldEnd {
public:
    CUIControlButtonWorldEndLoad(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

protected:
    // In a session every occupied character slot is claimed for this player and the
    // arbitration lock is set before the game goes.
    void LeaveGame(CTarsenSarnic& app, CScreenWorld& world, COrvGame& game) override;
};
