// CUIControlButtonWorldEnd.h — a button of the end-of-game panel (world screen panel 17): the
// click closes the panel and leaves the game the button's way, while there is a world screen
// and a game.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class COrvGame;
class CScreenWorld;
class CTarsenSarnic;

class CUIControlButtonWorldEnd : public CUIControlButton {
public:
    // The button shows the text of nText.
    CUIControlButtonWorldEnd(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, DWORD nText);
    void OnLButtonClick(LONG x, LONG y) override;

protected:
    // After the panel closed: the screen the player goes to, and the game's end.
    virtual void LeaveGame(CTarsenSarnic& app, CScreenWorld& world, COrvGame& game) = 0;
};
