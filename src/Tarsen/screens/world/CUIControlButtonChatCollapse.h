// CUIControlButtonChatCollapse.h — the multiplayer chat's swap back from the large panel (21)
// to the small one (19), control 0 of panel 21: the swap of CUIControlButtonChatExpand, and
// the party gold and the speaker's portrait carried over to the small panel.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonChatCollapse : public CUIControlButton {
public:
    CUIControlButtonChatCollapse(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }
    void OnLButtonUp(LONG x, LONG y) override;
};
