// CUIControlButtonSPPartyDone.h — the pre-made parties' done: the party is imported and the game starts.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSPPartyDone : public CUIControlButton {
public:
    CUIControlButtonSPPartyDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
