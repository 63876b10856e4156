// CUIControlButtonSPPartyModify.h — the pre-made parties' modify: the party is imported for changes.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSPPartyModify : public CUIControlButton {
public:
    CUIControlButtonSPPartyModify(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
