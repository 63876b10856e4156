// CUIControlButtonPartyAI.h — the side bar's party-AI switch: it flips whether the party members run their
// own scripts, and shows frame 1 of its sequence while they do, frame 0 while they do not.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

constexpr DWORD CUICONTROLBUTTONPARTYAI_ON = 15918; // tooltip and message while the AI runs
constexpr DWORD CUICONTROLBUTTONPARTYAI_OFF = 15917;
constexpr COLORREF CUICONTROLBUTTONPARTYAI_MESSAGE_COLOR = 0x0CFF3F;

class CUIControlButtonPartyAI : public CUIControlButton {
public:
    CUIControlButtonPartyAI(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // Only on the world, inventory and area-map screens: the flag flips, the tooltip follows and the world
    // screen's message window says so; elsewhere only a redraw.
    void OnLButtonClick(LONG x, LONG y) override;

protected:
    BOOL Draw(const RECT& rClip) override;
};
