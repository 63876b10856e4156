// CUIControlButtonChatExpand.h — the multiplayer chat's swap from the small panel (19) to the
// large one (21), control 0 of panel 19: the message and chat displays move to the other
// panel with their lists and scroll positions, and the half-typed chat line goes with them.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonChatExpand : public CUIControlButton {
public:
    CUIControlButtonChatExpand(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }
    void OnLButtonUp(LONG x, LONG y) override;

    // The swap both directions share: acts only for a release inside the active button
    // (edges included) while the world screen's message display sits on nOwnPanel; TRUE when
    // it swapped. The world screen's panels are redrawn whatever happens.
    static BOOL SwapChatPanels(CUIControlButton& button, LONG x, LONG y, DWORD nOwnPanel, DWORD nOtherPanel);
};
